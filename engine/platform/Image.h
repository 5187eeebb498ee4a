// RGBA8 pixels in memory, rows top to bottom (not premultiplied unless
// `premultiplied` says so).
//
// Files: PNG (any colour type, read through libpng) and JPEG (libjpeg).
// Saving picks the format by extension: ".png" (isToRGB drops alpha) or
// ".jpg"/".jpeg" (never alpha). PNGs are written for speed (PngWriter:
// libdeflate level 1, no row filter). Premultiplied pixels are saved straight when the file
// keeps alpha; without alpha they are kept as they are (the picture over
// black). A file is written to a temporary name and renamed into place, so
// a failed save never leaves half a picture behind.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Image {
 public:
  bool initWithImageFile(const std::string& path);  // PNG or JPEG; false with a log line
  // From PNG or JPEG bytes in memory; `what` names the source in log lines.
  bool initWithImageData(const uint8_t* data, size_t size, const std::string& what);
  bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied = false);
  bool initWithSize(int width, int height);  // transparent black; false for a bad size
  // PNG (by extension ".png"; isToRGB drops alpha) or JPEG (".jpg"/".jpeg").
  // False (with a log line) when the file cannot be written.
  bool saveToFile(const std::string& path, bool isToRGB = true) const;
  // The bytes saveToFile would write for a file of that name, in memory.
  // Safe on any thread (no logging on success, no GL); false when the name
  // has no picture extension or encoding fails.
  bool encode(const std::string& name, std::string& bytes, bool isToRGB = true) const;

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const uint8_t* getData() const { return pixels_.data(); }
  uint8_t* getData() { return pixels_.data(); }
  size_t getDataLen() const { return pixels_.size(); }
  bool isPremultipliedAlpha() const { return premultiplied_; }
  void setPremultipliedAlpha(bool v) { premultiplied_ = v; }

 private:
  bool savePng(const std::string& path, bool rgb) const;
  bool saveJpeg(const std::string& path) const;
  bool writePng(FILE* file, bool rgb) const;
  bool writeJpeg(FILE* file) const;
  std::vector<uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool premultiplied_ = false;
};

}  // namespace engine
