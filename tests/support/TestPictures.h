// Small pictures for widget tests: PNG files of one colour written into a
// fresh temporary directory that is put first in the search paths, so bare
// names ("dec_zoom_box.png") resolve to them. Undone on destruction.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "support/Harness.h"

class TestPictures {
 public:
  TestPictures() {
    dir_ = testing_support::Harness::makeTempDir("plattery-pictures");
    auto* fu = engine::FileUtils::getInstance();
    saved_ = fu->getSearchPaths();
    std::vector<std::string> paths{dir_};
    paths.insert(paths.end(), saved_.begin(), saved_.end());
    fu->setSearchPaths(paths);
  }
  ~TestPictures() {
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
    testing_support::Harness::removeTree(dir_);
  }
  TestPictures(const TestPictures&) = delete;
  TestPictures& operator=(const TestPictures&) = delete;

  // Writes NAME (PNG or JPEG by extension) of w × h in one colour; returns
  // the full path, or "" when it could not be written.
  std::string make(const std::string& name, int w, int h,
                   engine::Color4B c = engine::Color4B(255, 255, 255, 255)) {
    engine::Image image;
    if (!image.initWithSize(w, h)) return "";
    uint8_t* p = image.getData();
    for (int i = 0; i < w * h; ++i, p += 4) {
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
    std::string path = dir_ + name;
    return image.saveToFile(path, false) ? path : "";
  }
  // Writes NAME with the given bytes (a stand-in sound file, say).
  std::string write(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + name;
    return engine::FileUtils::writeStringToFile(bytes, path) ? path : "";
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::vector<std::string> saved_;
};
