// Label: a widget that sets UTF-8 text in its rectangle.
//
// Overflow: kWrap wraps at the width and may grow past the height; kShrink lowers the font size until
// the wrapped text fits the rectangle; kClamp cuts the text (at a character) so it fits; kResize sets
// width and height to the unwrapped text. maxLines (0: no limit) caps the lines for wrap, shrink and
// clamp. Sizes come from the renderer's text measurer, so layout matches what is drawn; the result
// is cached until something it depends on changes.
#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "ui/widget.h"

namespace sv {

class Label : public Widget {
  SV_COMPONENT(Label)

 public:
  std::string text;
  std::string font;  // empty: the default font
  float fontSize = 32.f;
  TextAlign align = TextAlign::kCenter;
  TextVAlign valign = TextVAlign::kMiddle;
  TextOverflow overflow = TextOverflow::kWrap;
  TextEffect effect = TextEffect::kNone;
  Color effectColor = Color::Black();
  Vec2 effectDistance{2, 2};
  int maxLines = 0;
  float spacingY = 0.f;

  // Lays the text out with `measurer` (nullptr: measures as empty) and returns the printed size.
  Vec2 Process(ITextMeasurer* measurer);
  const std::string& printedText() const { return printedText_; }
  float printedFontSize() const { return printedFontSize_; }
  Vec2 printedSize() const { return printedSize_; }

  void CollectDraw(RenderContext& ctx) override;

 private:
  void Draw(RenderContext& ctx);
  bool Fits(ITextMeasurer* m, const std::string& s, float size, float maxHeight, Vec2* out) const;
  float MaxHeight(ITextMeasurer* m, float size) const;

  // What the cached layout was made from.
  struct Key {
    std::string text, font;
    float fontSize = 0, width = 0, height = 0, spacingY = 0;
    TextOverflow overflow = TextOverflow::kWrap;
    int maxLines = 0;
    const ITextMeasurer* measurer = nullptr;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool laidOut_ = false;
  std::string printedText_;
  float printedFontSize_ = 0;
  Vec2 printedSize_;
};

}  // namespace sv
