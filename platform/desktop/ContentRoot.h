// Where the desktop program finds its pictures, sounds and fonts: beside the
// prefix it is installed in, in the source tree when it runs from its build
// tree, else in the XDG data directories.
#pragma once
#include <string>

namespace desktop {

struct ContentPlaces {
  std::string executable;   // the running program's own path
  std::string buildTree;    // the build folder it was compiled in
  std::string sourceRoot;   // the source tree's resources folder
  std::string xdgDataHome;  // $XDG_DATA_HOME, may be empty
  std::string home;         // $HOME, may be empty
  std::string xdgDataDirs;  // $XDG_DATA_DIRS, may be empty
};

// The places of this process, from /proc/self/exe and the environment.
ContentPlaces contentPlacesOfThisProcess();

// The first folder (ending with '/') that holds the game's content, or ""
// when none does.
std::string findContentRoot(const ContentPlaces& places);

// Where an install under the program's prefix puts the content.
std::string installedContentRoot(const ContentPlaces& places);

}  // namespace desktop
