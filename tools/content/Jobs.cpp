/*
 * Turns drawing callbacks into deferred jobs. Queuing a picture only records a closure; the canvas
 * is created, drawn and saved when the job is run with an Output, which supplies the destination
 * folder at that moment.
 */
#include "Jobs.h"

#include <filesystem>

#include "Canvas.h"

namespace content {

namespace {
std::string inFolder(const std::string& full) {
  std::filesystem::path dir = std::filesystem::path(full).parent_path();
  std::error_code ec;
  // The error code is dropped, so a folder that really could not be made shows up later as a
  // failed save.
  std::filesystem::create_directories(dir, ec);  // a racing worker may have made it
  return full;
}
}  // namespace

std::string Output::file(const std::string& relative) const { return inFolder(root + relative); }

std::string Output::iconFile(const std::string& relative) const {
  return inFolder(icons + relative);
}

void Jobs::png(const std::string& path, int w, int h, const std::string& sheets, Draw draw) {
  // Captured by value, since the closure runs after this call has returned.
  jobs_.push_back({path, sheets, [path, w, h, draw](const Output& out) {
                     Canvas c(w, h);
                     draw(c.cr(), w, h);
                     return c.savePng(out.file(path));
                   }});
}

void Jobs::jpg(const std::string& path, int w, int h, const std::string& sheets, Draw draw) {
  jobs_.push_back({path, sheets, [path, w, h, draw](const Output& out) {
                     Canvas c(w, h);
                     draw(c.cr(), w, h);
                     return c.saveJpeg(out.file(path));
                   }});
}

}  // namespace content
