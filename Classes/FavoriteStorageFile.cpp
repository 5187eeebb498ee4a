#include "FavoriteStorageFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "FavoriteManager.h"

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

// Width and height from a JPEG's frame header, walking its segments.
bool jpegSize(std::ifstream& in, uint32_t* w, uint32_t* h) {
  in.clear();
  in.seekg(2);  // past the start marker
  for (;;) {
    unsigned char m[2];
    if (!in.read(reinterpret_cast<char*>(m), 2) || m[0] != 0xFF) return false;
    const unsigned marker = m[1];
    if (marker == 0xFF) {  // fill byte
      in.seekg(-1, std::ios::cur);
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return false;
    const unsigned length = (unsigned(len[0]) << 8) | len[1];
    if (length < 2) return false;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      unsigned char f[5];  // precision, height, width
      if (length < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return false;
      *h = (uint32_t(f[1]) << 8) | f[2];
      *w = (uint32_t(f[3]) << 8) | f[4];
      return true;
    }
    in.seekg(length - 2, std::ios::cur);
  }
}

}  // namespace

bool FavoriteStorageFile::fits(const engine::Size& size, Role role) {
  float w = float(FavoriteManager::kPictureWidth), h = float(FavoriteManager::kPictureHeight);
  if (role == Role::Thumbnail) {
    // As the save computes it: each side scaled in single precision, truncated.
    w = float(int(w * FavoriteManager::kThumbnailScale));
    h = float(int(h * FavoriteManager::kThumbnailScale));
  }
  return size.width <= w && size.height <= h;
}

bool FavoriteStorageFile::readSize(const std::string& path, engine::Size* size) {
  std::ifstream in(path, std::ios::binary);
  const Kind kind = completeKind(in);
  uint32_t w = 0, h = 0;
  if (kind == Kind::Jpeg) {
    if (!jpegSize(in, &w, &h)) return false;
  } else if (kind == Kind::Png) {
    unsigned char ihdr[16] = {};  // length, "IHDR", width, height
    in.clear();
    in.seekg(8);
    if (!in.read(reinterpret_cast<char*>(ihdr), sizeof ihdr) ||
        std::memcmp(ihdr + 4, "IHDR", 4) != 0)
      return false;
    w = bigEndian(ihdr + 8);
    h = bigEndian(ihdr + 12);
  } else {
    return false;
  }
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
  *size = engine::Size(float(w), float(h));
  return true;
}
