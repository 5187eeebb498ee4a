#include "FavoriteStorageFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/platform/Image.h"

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The last 12 bytes of every PNG: an empty IEND chunk and its CRC.
const unsigned char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

enum class Kind { None, Png, Jpeg };

// The type by its first bytes, and whether the last bytes close it.
Kind completeKind(std::ifstream& in) {
  unsigned char head[8] = {}, tail[12] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return Kind::None;
  in.seekg(-std::streamoff(sizeof tail), std::ios::end);
  if (!in.read(reinterpret_cast<char*>(tail), sizeof tail)) return Kind::None;
  if (std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0)
    return std::memcmp(tail, kPngEnd, sizeof kPngEnd) == 0 ? Kind::Png : Kind::None;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
    return tail[10] == 0xFF && tail[11] == 0xD9 ? Kind::Jpeg : Kind::None;
  return Kind::None;
}

uint32_t bigEndian(const unsigned char* b) {
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

}  // namespace

bool FavoriteStorageFile::isComplete(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return completeKind(in) != Kind::None;
}

bool FavoriteStorageFile::readSize(const std::string& path, engine::Size* size) {
  std::ifstream in(path, std::ios::binary);
  const Kind kind = completeKind(in);
  if (kind == Kind::Jpeg) {
    // JPEG thumbnails are not the game's own; decoding one is rare enough.
    engine::Image image;
    if (!image.initWithImageFile(path)) return false;
    *size = engine::Size(float(image.getWidth()), float(image.getHeight()));
    return true;
  }
  if (kind != Kind::Png) return false;
  unsigned char ihdr[16] = {};  // length, "IHDR", width, height
  in.clear();
  in.seekg(8);
  if (!in.read(reinterpret_cast<char*>(ihdr), sizeof ihdr) || std::memcmp(ihdr + 4, "IHDR", 4) != 0)
    return false;
  const uint32_t w = bigEndian(ihdr + 8), h = bigEndian(ihdr + 12);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  *size = engine::Size(float(w), float(h));
  return true;
}
