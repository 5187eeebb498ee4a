#include "platform/desktop/ContentRoot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/platform/FileUtils.h"

#ifndef PLATTERY_BUILD_TREE
#define PLATTERY_BUILD_TREE ""
#endif
#ifndef PLATTERY_RESOURCE_ROOT
#define PLATTERY_RESOURCE_ROOT "resources/"
#endif

namespace desktop {
namespace {
// The first file the game loads: a folder without it holds no content.
const char* const kMarker = "images/loading/loading.plist";

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool holdsContent(const std::string& dir) {
  return !dir.empty() && engine::FileUtils::isRegularFile(dir + kMarker);
}

// $XDG_DATA_HOME (or ~/.local/share), then each of $XDG_DATA_DIRS (or
// /usr/local/share and /usr/share); relative entries are ignored, as the
// XDG rules ask.
std::vector<std::string> xdgDataFolders(const ContentPlaces& p) {
  std::vector<std::string> out;
  std::string home = p.xdgDataHome;
  if (home.empty() && !p.home.empty()) home = withSlash(p.home) + ".local/share";
  if (!home.empty()) out.push_back(home);
  std::stringstream dirs(p.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : p.xdgDataDirs);
  for (std::string dir; std::getline(dirs, dir, ':');) out.push_back(dir);
  std::vector<std::string> absolute;
  for (const std::string& dir : out)
    if (!dir.empty() && dir[0] == '/') absolute.push_back(withSlash(dir) + "plattery/");
  return absolute;
}
}  // namespace

ContentPlaces contentPlacesOfThisProcess() {
  ContentPlaces p;
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) p.executable.assign(exe, size_t(n));
  p.buildTree = PLATTERY_BUILD_TREE;
  p.sourceRoot = PLATTERY_RESOURCE_ROOT;
  p.xdgDataHome = env("XDG_DATA_HOME");
  p.home = env("HOME");
  p.xdgDataDirs = env("XDG_DATA_DIRS");
  return p;
}

std::string installedContentRoot(const ContentPlaces& p) {
  // /proc/self/exe has no links left in it, so folding "bin/.." is safe.
  return std::filesystem::path(folderOf(p.executable) + "../share/plattery/")
      .lexically_normal()
      .string();
}

std::string findContentRoot(const ContentPlaces& p) {
  std::string bin = folderOf(p.executable);
  if (!bin.empty() && holdsContent(installedContentRoot(p))) return installedContentRoot(p);
  // A program in its own build tree plays the source tree's content, never
  // an installed copy that may be older.
  std::string tree = withSlash(p.buildTree);
  if (!tree.empty() && bin.compare(0, tree.size(), tree) == 0 &&
      holdsContent(withSlash(p.sourceRoot)))
    return withSlash(p.sourceRoot);
  for (const std::string& dir : xdgDataFolders(p))
    if (holdsContent(dir)) return dir;
  return "";
}

}  // namespace desktop
