// Cheap checks on a favourite's picture file that read a few bytes instead
// of decoding it: the gallery asks them of every favourite when it opens.
#pragma once
#include <string>

#include "engine/base/Math.h"

class FavoriteStorageFile {
 public:
  // The file is a PNG that reaches its end chunk, or a JPEG that reaches
  // its end marker: not cut short by a crash or a full disk.
  static bool isComplete(const std::string& path);
  // The picture's size in pixels from its header; false when the file is
  // not a complete picture.
  static bool readSize(const std::string& path, engine::Size* size);
};
