// A picture being drawn: an ARGB cairo surface and its context, saved as PNG
// (straight alpha) or as baseline JPEG.
#pragma once
#include <cairo.h>

#include <string>

namespace content {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Both return false (and print why) when the file cannot be written.
  bool savePng(const std::string& path);
  bool saveJpeg(const std::string& path, int quality = 86);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Reads a PNG or JPEG back (for the contact sheets); null on failure.
cairo_surface_t* loadPicture(const std::string& path);

}  // namespace content
