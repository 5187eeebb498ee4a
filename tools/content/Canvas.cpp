/*
 * Holds a drawing surface in memory with its cairo context, and moves pictures between such
 * surfaces and files. A Canvas is drawn on through its context and then written as PNG, which
 * keeps transparency, or as JPEG, which flattens it over white. Loading is separate from the
 * class: loadPicture picks the decoder by file name and hands back a new surface that the caller
 * must destroy.
 */
#include "Canvas.h"

#include <jpeglib.h>

#include <cstdio>
#include <vector>

namespace content {

// The context is made from the surface, so surface_ must be declared before cr_ in the class, as
// members are initialised in that order. A new ARGB32 surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::savePng(const std::string& path) {
  // Finishes any pending drawing before the pixels are read.
  cairo_surface_flush(surface_);
  cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "content: cannot write %s: %s\n", path.c_str(),
                 cairo_status_to_string(st));
    return false;
  }
  return true;
}

bool Canvas::saveJpeg(const std::string& path, int quality) {
  cairo_surface_flush(surface_);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return false;
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(width_);
  cinfo.image_height = JDIMENSION(height_);
  // The colour space must be set before jpeg_set_defaults, which bases its choices on it, and the
  // quality after, because the defaults would overwrite it.
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<unsigned char> row(size_t(width_) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows are found by the stride, which is in bytes and may be larger than four times the width.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
    for (int x = 0; x < width_; ++x) {
      // Backgrounds are opaque; any stray alpha is composited over white.
      uint32_t p = src[x];
      unsigned a = p >> 24;
      // Cairo stores colours already multiplied by alpha, so adding the missing alpha to each
      // channel is the whole blend over white. Half-transparent red with alpha 128 and red 128
      // gets 127 added and becomes (255, 127, 127). No channel exceeds alpha, so the sum stays
      // within 255.
      unsigned add = 255 - a;
      row[size_t(x) * 3 + 0] = (unsigned char)(((p >> 16) & 255) + add);
      row[size_t(x) * 3 + 1] = (unsigned char)(((p >> 8) & 255) + add);
      row[size_t(x) * 3 + 2] = (unsigned char)((p & 255) + add);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Closing writes out what is still buffered, so a full disk may show up only here.
  return std::fclose(f) == 0;
}

static cairo_surface_t* loadJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Set after the header is read, which fills in a default, and before decompression starts, which
  // fixes the output format.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  int w = int(cinfo.output_width), h = int(cinfo.output_height);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> row(size_t(w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = int(cinfo.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    uint32_t* dst = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      dst[x] = 0xff000000u | (uint32_t(row[size_t(x) * 3]) << 16) |
               (uint32_t(row[size_t(x) * 3 + 1]) << 8) | row[size_t(x) * 3 + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  // Tells cairo that the pixels were changed behind its back, so it does not use stale cached
  // content.
  cairo_surface_mark_dirty(s);
  return s;
}

cairo_surface_t* loadPicture(const std::string& path) {
  // Matches lower-case ".jpg" with at least one character before it; other names, including ".JPG"
  // and ".jpeg", are read as PNG.
  bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  if (jpeg) return loadJpeg(path);
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed read through the status of a surface object, not a null pointer, so it
  // is turned into null here.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

}  // namespace content
