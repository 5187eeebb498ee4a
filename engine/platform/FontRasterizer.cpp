/*
 * Draws text in three steps: fontFor opens or reuses a font, layoutLines splits the text into
 * lines that fit the box, and blitLine stamps each rendered line into the output image. Measuring
 * and drawing must use the same TTF_Font, or lines fitted to the box could come out wider than it.
 * The open fonts sit in one shared map without a lock, so calls must not overlap between threads.
 */
#include "engine/platform/FontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

namespace engine {
namespace {

std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
  // Never destroyed, so fonts still open at exit stay reachable.
  static auto* open = new std::map<std::pair<std::string, int>, TTF_Font*>();
  return *open;
}

// SDL_ttf is started by the first font that needs it. A failure is not stored, so the next call
// for the same path and size tries again.
TTF_Font* fontFor(const std::string& path, int size) {
  auto key = std::make_pair(path, size);
  auto it = fonts().find(key);
  if (it != fonts().end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log("FontRasterizer: SDL_ttf does not start: %s", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    log("FontRasterizer: cannot open font %s: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  fonts()[key] = font;
  return font;
}

int widthOf(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence starting with `lead`.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Breaks a word wider than the box between characters.
void breakWord(TTF_Font* font, const std::string& word, int maxWidth,
               std::vector<std::string>& lines, std::string& current) {
  for (size_t i = 0; i < word.size();) {
    // A sequence cut off by the end of the word is shortened to the bytes left: the lead 0xE2 asks
    // for 3, but with 2 left n is 2.
    size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = current + word.substr(i, n);
    // A line must hold something before it is pushed, so a single character wider than the box
    // gets a line of its own with no empty line before it.
    if (!current.empty() && widthOf(font, next) > maxWidth) {
      lines.push_back(current);
      current = word.substr(i, n);
    } else {
      current = next;
    }
    i += n;
  }
}

// Greedy: a word joins the current line if the result still fits, else it starts a new one. The
// last line is pushed even when empty, so a blank paragraph keeps its height.
void wrapParagraph(TTF_Font* font, const std::string& text, int maxWidth,
                   std::vector<std::string>& lines) {
  std::string current;
  size_t start = 0;
  while (start <= text.size()) {
    size_t space = text.find(' ', start);
    std::string word =
        text.substr(start, space == std::string::npos ? std::string::npos : space - start);
    // Runs of spaces inside a line survive, since they yield empty words that are joined like
    // others. Spaces at the start of a paragraph are dropped, because an empty current takes the
    // word alone.
    std::string candidate = current.empty() ? word : current + " " + word;
    if (widthOf(font, candidate) <= maxWidth) {
      current = candidate;
    } else if (widthOf(font, word) <= maxWidth) {
      lines.push_back(current);
      current = word;
    } else {
      // The long word begins on the rest of this line; breakWord leaves its tail in current, so
      // the next word can follow it.
      if (!current.empty()) current += " ";
      breakWord(font, word, maxWidth, lines, current);
    }
    if (space == std::string::npos) break;
    start = space + 1;
  }
  lines.push_back(current);
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
    if (maxWidth > 0) {
      wrapParagraph(font, paragraph, maxWidth, lines);
    } else {
      lines.push_back(paragraph);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Copies the coverage of one rendered line into the RGBA image at (x, y).
void blitLine(SDL_Surface* line, int x, int y, const TextStyle& style, Image& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  const int w = out.getWidth(), h = out.getHeight();
  for (int row = 0; row < rgba->h; ++row) {
    int oy = y + row;
    if (oy < 0 || oy >= h) continue;
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      int ox = x + col;
      if (ox < 0 || ox >= w) continue;
      uint8_t* dst = out.getData() + (size_t(oy) * w + ox) * 4;
      // Coverage scaled by the colour's alpha and rounded down: 128 * 128 / 255 gives 64.
      unsigned a = src[col * 4 + 3] * style.color.a / 255u;
      if (a <= dst[3]) continue;  // overlapping glyph edges keep the stronger
      dst[0] = style.color.r;
      dst[1] = style.color.g;
      dst[2] = style.color.b;
      dst[3] = uint8_t(a);
    }
  }
  SDL_FreeSurface(rgba);
}

bool hasLetters(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return true;
  return false;
}

bool hasInk(const Image& image) {
  const uint8_t* data = image.getData();
  for (size_t i = 3; data && i < image.getDataLen(); i += 4)
    if (data[i]) return true;
  return false;
}

}  // namespace

bool FontRasterizer::render(const std::string& fontPath, const std::string& text,
                            const TextStyle& style, Image& out) {
  int size = std::max(1, int(std::lround(style.size)));
  TTF_Font* font = fontFor(fontPath, size);
  if (!font) return false;
  std::vector<std::string> lines = layoutLines(font, text, style.boxWidth);
  int skip = TTF_FontLineSkip(font);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, widthOf(font, l));
  // Empty text still lays out as one empty line, so its height has to be set to 0 here.
  int textH = text.empty() ? 0 : int(lines.size()) * skip;
  int w = style.boxWidth > 0 ? style.boxWidth : textW;
  int h = style.boxHeight > 0 ? style.boxHeight : textH;
  if (w <= 0 || h <= 0) {
    out = Image();
    return true;
  }
  if (!out.initWithSize(w, h)) return false;
  int top = 0;
  // Text taller than the box gives a negative top: (40 - 60) / 2 is -10, and blitLine skips the
  // rows that fall outside.
  if (style.vAlign == TextVAlignment::CENTER) top = (h - textH) / 2;
  if (style.vAlign == TextVAlignment::BOTTOM) top = h - textH;
  const SDL_Color white = {255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (!line) {
      log("FontRasterizer: cannot render \"%s\": %s", lines[i].c_str(), TTF_GetError());
      return false;
    }
    int x = 0;
    if (style.hAlign == TextHAlignment::CENTER) x = (w - line->w) / 2;
    if (style.hAlign == TextHAlignment::RIGHT) x = w - line->w;
    blitLine(line, x, top + int(i) * skip, style, out);
    SDL_FreeSurface(line);
  }
  // A colour with alpha 0 leaves no ink whatever the font, so it must not count as a failure.
  if (hasLetters(text) && !hasInk(out) && style.color.a > 0) {
    log("FontRasterizer: font %s draws nothing of \"%s\"", fontPath.c_str(), text.c_str());
    return false;
  }
  return true;
}

// SDL_ttf itself stays started; the next render opens its font anew.
void FontRasterizer::closeAll() {
  for (auto& entry : fonts()) TTF_CloseFont(entry.second);
  fonts().clear();
}

}  // namespace engine
