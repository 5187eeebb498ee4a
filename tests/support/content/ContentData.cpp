#include "ContentData.h"

#include <gtest/gtest.h>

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

}  // namespace contenttest
