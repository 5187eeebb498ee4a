// A line or block of text from a TrueType file, drawn as a sprite of its
// rendered pixels.
//
// Content size is the dimensions when given, else the text's own extent;
// the text is wrapped at the dimensions' width and aligned inside them.
// Text colour is rendered into the pixels; the node's colour and opacity
// tint it like any sprite's. The picture is rendered again whenever text,
// font size, dimensions, alignment or text colour change.
#pragma once
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/platform/FontRasterizer.h"

namespace engine {

class Label : public Sprite {
 public:
  // fontFile is looked up through FileUtils. A font that cannot be found or
  // opened, or that draws nothing of a text with letters (a damaged file),
  // is logged and the fallback font drawn instead; null (with a log line)
  // when that fails too. Anchor (0.5, 0.5).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return style_.size; }
  void setDimensions(float width, float height);
  Size getDimensions() const { return Size(float(style_.boxWidth), float(style_.boxHeight)); }
  void setHorizontalAlignment(TextHAlignment a);
  void setVerticalAlignment(TextVAlignment a);
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
  TextVAlignment getVerticalAlignment() const { return style_.vAlign; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return style_.color; }
  const std::string& getFontPath() const { return fontPath_; }

  // The font every label falls back to, looked up through FileUtils; ""
  // (the default) for none.
  static void setFallbackFont(const std::string& fontFile);

 protected:
  Label() = default;
  bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                   const Size& dimensions, TextHAlignment h, TextVAlignment v);
  bool refresh();                     // renders the text again; false when the font fails
  bool useFallback(const char* why);  // false when there is none to use

  std::string text_;
  std::string fontPath_;
  TextStyle style_;
};

}  // namespace engine
