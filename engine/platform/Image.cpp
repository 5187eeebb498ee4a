/*
 * Loads, holds and saves RGBA8 pictures. File and memory loads meet in initWithImageData(), which
 * picks the decoder by the first bytes and replaces the members only after a full decode, so a
 * failed load leaves the old picture in place. Saving picks the encoder by extension. writePng()
 * and writeJpeg() write to a FILE, so the same code serves saveToFile(), through a temporary file
 * and a rename, and encode(), through a memory stream.
 */
#include "engine/platform/Image.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/platform/PngWriter.h"

namespace engine {
namespace {

constexpr int kJpegQuality = 90;
// Caps one picture at 16384 * 16384 * 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The dot is kept: "shots/A.PNG" gives ".png". A dot in a directory name does not count, so
// "a.b/pic" gives "".
std::string lowerExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

// ---- libjpeg glue: errors jump back instead of exiting the process.

struct JpegError {
  // Must stay the first member: libjpeg knows just this part, and the callbacks cast its address
  // back to JpegError.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this does not return. The text is stored before the jump, which lands in
// the setjmp of the decoder or encoder that is running.
void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  longjmp(err->jump, 1);
}

// A warning while reading means damaged data (a file cut short reads on as
// grey): the first one is kept, and the decoder refuses the picture.
void jpegKeepWarning(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  // The empty first byte marks "nothing kept yet", so both users clear it before they start.
  if (!err->message[0]) (*cinfo->err->format_message)(cinfo, err->message);
}

bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& px, int& w, int& h,
                std::string& error) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegKeepWarning;
  err.message[0] = '\0';
  // Set before the first libjpeg call that can fail. The jump skips no destructors: `px` and
  // `error` belong to the caller, and the locals are plain C structs.
  if (setjmp(err.jump)) {
    error = err.message;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Goes between these two calls: reading the header sets a default colour space, and starting the
  // decoder fixes the choice. The alpha byte comes out as 255.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  // The size is the file's own claim, so it is checked before memory is taken for it.
  if (cinfo.output_width > unsigned(kMaxSide) || cinfo.output_height > unsigned(kMaxSide)) {
    error = "picture too large";
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  w = int(cinfo.output_width);
  h = int(cinfo.output_height);
  px.resize(size_t(w) * h * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    // jpeg_read_scanlines() advances output_scanline, so the target is worked out anew each turn:
    // at width 100, row 3 starts at byte 1200.
    JSAMPROW row = px.data() + size_t(cinfo.output_scanline) * w * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // Damaged data can decode to the end with nothing but warnings. `px` is filled then, but false
  // makes the caller drop it.
  if (err.mgr.num_warnings == 0) return true;
  error = err.message;
  return false;
}

// Uses libpng's simplified API, which returns failures with a text in `image.message`, so no
// setjmp is needed here.
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& px, int& w, int& h,
               std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = image.message;
    return false;
  }
  if (image.width > unsigned(kMaxSide) || image.height > unsigned(kMaxSide)) {
    // After a successful begin the image holds libpng's read state, which must be freed when
    // leaving before the finish call.
    png_image_free(&image);
    error = "picture too large";
    return false;
  }
  // Set before PNG_IMAGE_SIZE, which depends on it. libpng converts other colour types and depths
  // to 8-bit RGBA; the row stride of 0 below means tightly packed rows.
  image.format = PNG_FORMAT_RGBA;
  px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  w = int(image.width);
  h = int(image.height);
  return true;
}

// ---- encoders: rows of RGBA in, file out. C-style on purpose: libpng and
// libjpeg report errors with longjmp, which must not skip destructors.

bool writeJpegRows(FILE* file, JSAMPROW* rows, int w, int h, std::string& error) {
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegKeepWarning;
  err.message[0] = '\0';
  // The row table lives in writeJpeg(), outside the reach of the jump, so it is still released.
  if (setjmp(err.jump)) {
    error = err.message;
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;  // alpha is ignored
  // The defaults depend on the input colour space set above and include quality tables, so the
  // quality must follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  jpeg_write_scanlines(&cinfo, rows, JDIMENSION(h));
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Writes through `write` into a temporary file beside `path`, then renames.
template <typename Write>
bool writeAtomically(const std::string& path, Write&& write) {
  // Beside the target, so the rename stays within one file system. Saves to the same path share
  // this name and must not run at the same time.
  std::string tmp = path + ".part";
  FILE* file = std::fopen(tmp.c_str(), "wb");
  if (!file) {
    log("Image: cannot open %s for writing", path.c_str());
    return false;
  }
  bool ok = write(file);
  // The call stands left of `&&` in these lines so that it runs even after a failure; the file is
  // closed in every case. A full disk may show up only at flush or close.
  ok = (std::fflush(file) == 0) && ok;
  ok = (std::ferror(file) == 0) && ok;
  ok = (std::fclose(file) == 0) && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    log("Image: writing %s failed", path.c_str());
  }
  return ok;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) {
    log("Image: cannot read %s", path.c_str());
    return false;
  }
  return initWithImageData(bytes.data(), bytes.size(), path);
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& what) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  std::string error;
  bool ok = false;
  // The content decides, not the name: a JPEG called "a.png" still loads. The size tests keep
  // short data from being read past its end.
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) {
    ok = decodePng(data, size, px, w, h, error);
  } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    ok = decodeJpeg(data, size, px, w, h, error);
  } else {
    error = size == 0 ? "the file is empty" : "neither PNG nor JPEG";
  }
  if (!ok || w <= 0 || h <= 0) {
    log("Image: cannot decode %s: %s", what.c_str(), error.empty() ? "empty" : error.c_str());
    return false;
  }
  // From here on nothing can fail, so pixels, size and flag change together.
  pixels_ = std::move(px);
  width_ = w;
  height_ = h;
  premultiplied_ = false;
  return true;
}

// `rgba` must hold width * height * 4 bytes and must not point into this image, whose pixels
// initWithSize() clears first. That call also resets the flag, so it is set afterwards.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
  if (!rgba || !initWithSize(width, height)) return false;
  std::memcpy(pixels_.data(), rgba, pixels_.size());
  premultiplied_ = premultiplied;
  return true;
}

bool Image::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    log("Image: bad size %dx%d", width, height);
    return false;
  }
  // assign() zeroes old contents too when an image is reused; 2 x 3 gives 24 bytes. A refused size
  // leaves the image as it was.
  pixels_.assign(size_t(width) * height * 4, 0);
  width_ = width;
  height_ = height;
  premultiplied_ = false;
  return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
  if (pixels_.empty()) {
    log("Image: nothing to save to %s", path.c_str());
    return false;
  }
  std::string ext = lowerExtension(path);
  if (ext == ".png") return savePng(path, isToRGB);
  if (ext == ".jpg" || ext == ".jpeg") return saveJpeg(path);
  log("Image: unknown picture format for %s", path.c_str());
  return false;
}

bool Image::writePng(FILE* file, bool rgb) const {
  std::vector<uint8_t> bytes;
  // A file that keeps alpha holds straight colours.
  PngRows rows = rgb ? PngRows::Rgb : premultiplied_ ? PngRows::RgbaStraightened : PngRows::Rgba;
  if (!encodePng(pixels_.data(), width_, height_, rows, bytes)) {
    log("Image: cannot encode a %dx%d PNG", width_, height_);
    return false;
  }
  // A short write counts as failure, on which writeAtomically() removes the temporary file.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool Image::writeJpeg(FILE* file) const {
  std::vector<JSAMPROW> rows(static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    // libjpeg's row type is not const, but the encoder just reads the rows.
    rows[size_t(y)] = const_cast<JSAMPROW>(pixels_.data() + size_t(y) * width_ * 4);
  }
  std::string error;
  bool ok = writeJpegRows(file, rows.data(), width_, height_, error);
  if (!error.empty()) log("Image: JPEG encoder: %s", error.c_str());
  return ok;
}

bool Image::savePng(const std::string& path, bool rgb) const {
  return writeAtomically(path, [&](FILE* f) { return writePng(f, rgb); });
}

bool Image::saveJpeg(const std::string& path) const {
  return writeAtomically(path, [&](FILE* f) { return writeJpeg(f); });
}

bool Image::encode(const std::string& name, std::string& bytes, bool isToRGB) const {
  const std::string ext = lowerExtension(name);
  const bool png = ext == ".png", jpeg = ext == ".jpg" || ext == ".jpeg";
  if (pixels_.empty() || (!png && !jpeg)) return false;
  char* buffer = nullptr;
  size_t size = 0;
  FILE* memory = open_memstream(&buffer, &size);
  if (!memory) return false;
  bool ok = png ? writePng(memory, isToRGB) : writeJpeg(memory);
  // `buffer` and `size` are valid only once the stream is flushed or closed, so the close comes
  // before the copy.
  ok = std::fclose(memory) == 0 && ok;
  if (ok) bytes.assign(buffer, size);
  // The stream's buffer belongs to the caller and comes from malloc, so it is freed on failure as
  // well.
  std::free(buffer);
  return ok;
}

}  // namespace engine
