#include "engine/platform/PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kLevel = 1;
constexpr size_t kHead = 8 + 25 + 8;  // signature, IHDR, IDAT's length and type
constexpr size_t kTail = 4 + 12;      // IDAT's CRC, IEND

void put32(uint8_t* at, uint32_t v) {
  at[0] = uint8_t(v >> 24);
  at[1] = uint8_t(v >> 16);
  at[2] = uint8_t(v >> 8);
  at[3] = uint8_t(v);
}

// A chunk whose data already sits after its length and type at `at`.
void seal(uint8_t* at, const char type[4], size_t size) {
  put32(at, uint32_t(size));
  std::memcpy(at + 4, type, 4);
  put32(at + 8 + size, libdeflate_crc32(0, at + 4, size + 4));
}

// One row behind its filter byte (0: none).
void packRow(const uint8_t* src, int width, PngRows rows, uint8_t* dst) {
  *dst++ = 0;
  if (rows == PngRows::Rgba) {
    std::memcpy(dst, src, size_t(width) * 4);
    return;
  }
  for (int x = 0; x < width; ++x, src += 4) {
    if (rows == PngRows::Rgb) {
      std::memcpy(dst, src, 3);
      dst += 3;
      continue;
    }
    unsigned a = src[3];
    for (int k = 0; k < 3; ++k)
      dst[k] = a == 0 || a == 255 ? src[k] : uint8_t(std::min(255u, (src[k] * 255u + a / 2) / a));
    dst[3] = uint8_t(a);
    dst += 4;
  }
}

}  // namespace

bool encodePng(const uint8_t* rgba, int width, int height, PngRows rows,
               std::vector<uint8_t>& out) {
  if (!rgba || width <= 0 || height <= 0) return false;
  const bool rgb = rows == PngRows::Rgb;
  const size_t row = size_t(width) * (rgb ? 3 : 4) + 1;
  if (row * size_t(height) > 0x7FFFFFFFu) return false;
  std::vector<uint8_t> raw(row * size_t(height));
  for (int y = 0; y < height; ++y)
    packRow(rgba + size_t(y) * size_t(width) * 4, width, rows, &raw[row * size_t(y)]);

  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLevel);
  if (!compressor) return false;
  // Compressed straight into the IDAT chunk's place.
  out.resize(kHead + libdeflate_zlib_compress_bound(compressor, raw.size()) + kTail);
  size_t packed = libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data() + kHead,
                                           out.size() - kHead - kTail);
  libdeflate_free_compressor(compressor);
  if (packed == 0) return false;

  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::memcpy(out.data(), kSignature, 8);
  uint8_t* header = out.data() + 8;
  put32(header + 8, uint32_t(width));
  put32(header + 12, uint32_t(height));
  header[16] = 8;                            // bits per channel
  header[17] = rgb ? 2 : 6;                  // truecolour, without alpha or with it
  header[18] = header[19] = header[20] = 0;  // deflate, no filter method, no interlace
  seal(header, "IHDR", 13);
  seal(out.data() + 33, "IDAT", packed);
  uint8_t* end = out.data() + kHead + packed + 4;
  seal(end, "IEND", 0);
  out.resize(kHead + packed + kTail);
  return true;
}

}  // namespace engine
