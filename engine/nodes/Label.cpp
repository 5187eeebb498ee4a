/*
 * Renders text to an image, makes a texture of it and shows that through the sprite base. Creation
 * resolves the font path and fills the style, then calls refresh; the setters store their new
 * value and call refresh again. When a font is missing or fails to draw, useFallback replaces the
 * label's font path, and the replacement stays for later renders.
 */
#include "engine/nodes/Label.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  auto* label = new Label();
  if (!label->initWithTTF(text, fontFile, fontSize, dimensions, h, v)) {
    // The label is autoreleased only after it has been set up, so a failed one can be deleted
    // directly.
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

namespace {
// One name serves every label and is built on first use. Changing it does not redraw labels that
// already exist.
std::string& fallbackFont() {
  static std::string name;
  return name;
}
}  // namespace

void Label::setFallbackFont(const std::string& fontFile) { fallbackFont() = fontFile; }

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  init();
  fontPath_ = FileUtils::getInstance()->fullPathForFilename(fontFile);
  if (fontPath_.empty()) {
    log("Label: font not found: %s", fontFile.c_str());
    if (!useFallback("not found")) return false;
  }
  text_ = text;
  style_.size = fontSize;
  // Sides are rounded to whole pixels and never negative: 99.6 becomes 100 and -3 becomes 0.
  style_.boxWidth = std::max(0, int(std::lround(dimensions.width)));
  style_.boxHeight = std::max(0, int(std::lround(dimensions.height)));
  style_.hAlign = h;
  style_.vAlign = v;
  return refresh();
}

bool Label::useFallback(const char* why) {
  const std::string path =
      fallbackFont().empty() ? "" : FileUtils::getInstance()->fullPathForFilename(fallbackFont());
  // A fallback equal to the current font is refused, because that font has just failed.
  if (path.empty() || path == fontPath_) return false;
  log("Label: font %s %s; drawing with %s", fontPath_.empty() ? "(none)" : fontPath_.c_str(), why,
      path.c_str());
  fontPath_ = path;
  return true;
}

bool Label::refresh() {
  Image image;
  if (!FontRasterizer::render(fontPath_, text_, style_, image)) {
    // The notice must still say something: draw with the fallback font.
    if (!useFallback("cannot draw the text")) return false;
    // A second failure returns before the texture is touched, so the previous picture stays.
    if (!FontRasterizer::render(fontPath_, text_, style_, image)) return false;
  }
  Size box(float(style_.boxWidth), float(style_.boxHeight));
  // An image of zero width counts as success: the old picture is dropped, but the box is still
  // passed on.
  if (image.getWidth() == 0) {
    setTexture(static_cast<Texture2D*>(nullptr));
    setTextureRect(Rect(0, 0, 0, 0), box, Vec2::ZERO);
    return true;
  }
  Texture2D* texture = Texture2D::createWithImage(image);
  if (!texture) return false;
  setTexture(texture);
  setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setFontSize(float size) {
  if (size == style_.size) return;
  style_.size = size;
  refresh();
}

void Label::setDimensions(float width, float height) {
  style_.boxWidth = std::max(0, int(std::lround(width)));
  style_.boxHeight = std::max(0, int(std::lround(height)));
  refresh();
}

void Label::setHorizontalAlignment(TextHAlignment a) { setAlignment(a, style_.vAlign); }
void Label::setVerticalAlignment(TextVAlignment a) { setAlignment(style_.hAlign, a); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  // Both alignments are compared together, so changing the two at once costs a single render.
  if (h == style_.hAlign && v == style_.vAlign) return;
  style_.hAlign = h;
  style_.vAlign = v;
  refresh();
}

void Label::setTextColor(const Color4B& color) {
  if (color == style_.color) return;
  style_.color = color;
  refresh();
}

}  // namespace engine
