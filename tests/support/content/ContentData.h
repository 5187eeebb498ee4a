// The content tests' data: the list of every name the game loads
// (names.txt) and the game's own start-up search paths.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace contenttest {

struct Name {
  std::string name;   // as the game passes it to the engine
  std::string path;   // file it must resolve to, under resources/
  int width, height;  // fixed picture size, or 0 when none is fixed
};

std::vector<Name> loadNames();
std::vector<std::string> loadSearchPaths();
std::string resourceRoot();  // ends with '/'

// Points the engine's file lookup at resources/ with the game's search paths.
void useGameSearchPaths();

bool endsWith(const std::string& s, const std::string& tail);
std::string readFile(const std::string& path);
// An MP3 decoded whole (gapless), its first channel as floats; ok false
// when it does not decode to its end.
struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // first channel
};
Decoded decodeMp3(const std::string& path);

// A picture under resources/, decoded; a failure to decode fails the test.
std::unique_ptr<engine::Image> picture(const std::string& rel);

}  // namespace contenttest
