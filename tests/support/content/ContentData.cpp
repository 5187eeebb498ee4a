/*
 * Reads the content tests' name list, points the engine's file lookup at the source tree's
 * resources, and decodes pictures and MP3 files for inspection. The list is read with plain
 * streams, while useGameSearchPaths changes the shared FileUtils instance and so has to run before
 * a test looks up a bare name. The paths come from AppDelegate itself, so the tests look where the
 * game does.
 */
#include "ContentData.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AppDelegate.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace contenttest {

namespace {
std::vector<std::string> dataLines(const std::string& file) {
  std::ifstream in(std::string(PLATTERY_CONTENT_DATA) + "/" + file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}
}  // namespace

std::vector<Name> loadNames() {
  std::vector<Name> names;
  for (const std::string& line : dataLines("names.txt")) {
    std::stringstream s(line);
    Name n{};
    std::string size;
    std::getline(s, n.name, '\t');
    std::getline(s, n.path, '\t');
    std::getline(s, size, '\t');
    // A "-" leaves both at the 0 set by Name n{}, meaning no fixed size. "640x960" fills both,
    // while "640x" matches one number only and turns both into -1.
    if (size != "-" && std::sscanf(size.c_str(), "%dx%d", &n.width, &n.height) != 2)
      n.width = n.height = -1;  // malformed: makes the size test fail loudly
    names.push_back(n);
  }
  return names;
}

std::vector<std::string> loadSearchPaths() { return AppDelegate::searchPaths(); }

std::string resourceRoot() { return std::string(PLATTERY_SOURCE_DIR) + "/resources/"; }

void useGameSearchPaths() {
  engine::FileUtils* fu = engine::FileUtils::getInstance();
  fu->setResourceRoot(resourceRoot());
  fu->setSearchPaths(loadSearchPaths());
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The length test comes first because the unsigned subtraction would wrap for a tail longer than
  // s.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::unique_ptr<engine::Image> picture(const std::string& rel) {
  auto img = std::make_unique<engine::Image>();
  EXPECT_TRUE(img->initWithImageFile(resourceRoot() + rel)) << rel;
  return img;
}

Decoded decodeMp3(const std::string& path) {
  Decoded d;
  mpg123_init();
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return d;
  // Gapless decoding honours the encoder delay and padding the file records.
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(h);
  for (long rate : {22050L, 44100L, 48000L})
    mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(h, path.c_str()) == MPG123_OK) {
    int enc = 0;
    mpg123_getformat(h, &d.rate, &d.channels, &enc);
    std::vector<float> buf(8192);
    size_t got = 0;
    int rc;
    do {  // the last read returns MPG123_DONE together with the final samples
      rc = mpg123_read(h, reinterpret_cast<unsigned char*>(buf.data()), buf.size() * 4, &got);
      // Samples are interleaved, so a stereo read of 16 bytes holds 4 floats, of which 0 and 2 are
      // kept. The minimum step of 1 keeps the loop moving should channels still be 0.
      for (size_t i = 0; i < got / 4; i += size_t(std::max(1, d.channels)))
        d.samples.push_back(buf[i]);
    } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
    // A decoding error also ends the loop and leaves the earlier samples in place, so only
    // MPG123_DONE counts as success.
    d.ok = rc == MPG123_DONE && !d.samples.empty();
    mpg123_close(h);
  }
  mpg123_delete(h);
  return d;
}

}  // namespace contenttest
