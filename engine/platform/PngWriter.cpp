#include "engine/platform/PngWriter.h"

#include <libdeflate.h>

#include <cstring>

namespace engine {
namespace {

constexpr int kLevel = 1;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  out.insert(out.end(), b, b + 4);
}

// Length, type, data, then the CRC of type and data.
void chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put32(out, uint32_t(size));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  put32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

}  // namespace

bool encodePng(const uint8_t* rgba, int width, int height, bool rgb, std::vector<uint8_t>& out) {
  if (!rgba || width <= 0 || height <= 0) return false;
  const size_t channels = rgb ? 3 : 4, row = size_t(width) * channels + 1;
  if (row * size_t(height) > 0x7FFFFFFFu) return false;
  // Each row starts with its filter byte: 0, none.
  std::vector<uint8_t> raw(row * size_t(height));
  for (int y = 0; y < height; ++y) {
    uint8_t* dst = &raw[row * size_t(y)];
    const uint8_t* src = rgba + size_t(y) * size_t(width) * 4;
    *dst++ = 0;
    if (!rgb) {
      std::memcpy(dst, src, size_t(width) * 4);
      continue;
    }
    for (int x = 0; x < width; ++x, dst += 3, src += 4) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLevel);
  if (!compressor) return false;
  std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(compressor, raw.size()));
  size_t packedSize =
      libdeflate_zlib_compress(compressor, raw.data(), raw.size(), packed.data(), packed.size());
  libdeflate_free_compressor(compressor);
  if (packedSize == 0) return false;

  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.assign(kSignature, kSignature + 8);
  uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
    header[4 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
  }
  header[8] = 8;              // bits per channel
  header[9] = rgb ? 2 : 6;    // truecolour, with alpha or without
  chunk(out, "IHDR", header, sizeof header);  // compression, filter, interlace: 0
  chunk(out, "IDAT", packed.data(), packedSize);
  chunk(out, "IEND", nullptr, 0);
  return true;
}

}  // namespace engine
