/*
 * Writes an RGBA8 image to a PNG file through libpng, row by row. Both public functions share one
 * writer; a negative level leaves libpng's own compression and filter choices in place.
 */
#include "libpng_defaults.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace bench {

namespace {

bool save(const engine::Image& image, const std::string& path, bool alpha, int level) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so a failure in the calls below frees both
  // structs, closes the file and returns false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  if (level >= 0) {
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_set_IHDR(png, info, png_uint_32(image.getWidth()), png_uint_32(image.getHeight()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // Source rows keep four bytes per pixel, so without alpha libpng must skip each fourth byte.
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.getHeight(); ++y)
    png_write_row(png, image.getData() + size_t(y) * image.getWidth() * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a write error can still surface here.
  return std::fclose(f) == 0;
}

}  // namespace

bool saveWithLibpngDefaults(const engine::Image& image, const std::string& path, bool alpha) {
  return save(image, path, alpha, -1);
}

bool saveWithZlibLevel(const engine::Image& image, const std::string& path, bool alpha, int level) {
  return save(image, path, alpha, level);
}

}  // namespace bench
