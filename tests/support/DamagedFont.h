// A damaged font for tests: the font file with its glyph outlines (the
// 'glyf' table) zeroed. It opens, measures text and renders it without an
// error, but every glyph is empty.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string withoutOutlines(std::string font) {
  auto be = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(font[at + i]);
    return v;
  };
  if (font.size() < 12) return font;
  const uint32_t tables = be(4, 2);
  for (uint32_t t = 0; t < tables && 12 + 16 * size_t(t + 1) <= font.size(); ++t) {
    const size_t record = 12 + 16 * size_t(t);
    if (font.compare(record, 4, "glyf") != 0) continue;
    const size_t offset = be(record + 8, 4), length = be(record + 12, 4);
    if (offset + length <= font.size()) std::fill_n(font.begin() + long(offset), length, '\0');
  }
  return font;
}

}  // namespace testing_support
