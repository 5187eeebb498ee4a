// Cheap checks on a favourite's picture file that read a few bytes instead
// of decoding it: the gallery asks them of every favourite when it opens.
#pragma once
#include <string>

#include "engine/base/Math.h"

class FavoriteStorageFile {
 public:
  // The picture's size in pixels from its header (never decoding it);
  // false when the file is not a complete picture: a PNG that reaches its
  // end chunk or a JPEG that reaches its end marker, not cut short by a
  // crash or a full disk.
  static bool readSize(const std::string& path, engine::Size* size);

  // A size no larger than the game writes for that file: a full picture of
  // the eat screen's canvas, or its thumbnail. Larger files are not the
  // game's, and decoding them could take the memory of the whole device.
  enum class Role { Picture, Thumbnail };
  static bool fits(const engine::Size& size, Role role);
};
