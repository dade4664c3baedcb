/*
 * Fits text to the label's box as the overflow mode asks and queues the result for drawing.
 * Process measures and leaves the text, font size and extent in the printed fields, which Draw
 * reads, so CollectDraw calls Process first. The layout is kept until one of the inputs in the key
 * changes.
 */
#include "ui/label.h"

#include <vector>

#include "engine/render/render_context.h"
#include "engine/transform.h"

namespace sv {
namespace {
// Byte offsets of every character boundary, the end included.
std::vector<size_t> CharBoundaries(const std::string& s) {
  std::vector<size_t> out;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so cutting before one would split it.
  // "aé" takes three bytes and yields 0, 1 and 3.
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  out.push_back(s.size());
  return out;
}
}  // namespace

// kWrap ignores the box height, so only maxLines can limit it. With a line of 20 and maxLines 2
// the cap is 45, used when it is below the height.
float Label::MaxHeight(ITextMeasurer* m, float size) const {
  float h = overflow == TextOverflow::kWrap ? 1e30f : height;
  if (maxLines > 0) {
    float line = m->MeasureText("Ag", font, size, 0).y + spacingY;
    // A little slack: the last line carries no spacing.
    float cap = line * static_cast<float>(maxLines) + line * 0.25f;
    if (cap < h) h = cap;
  }
  return h;
}

bool Label::Fits(ITextMeasurer* m, const std::string& s, float size, float maxHeight, Vec2* out) const {
  Vec2 sz = m->MeasureText(s, font, size, width);
  if (out) *out = sz;
  return sz.y <= maxHeight + 0.01f && sz.x <= width + 0.01f;
}

Vec2 Label::Process(ITextMeasurer* m) {
  // The measurer is part of the key, so an empty result stored without one is not reused once
  // there is one.
  Key key{text, font, fontSize, width, height, spacingY, overflow, maxLines, m};
  if (laidOut_ && key == key_) return printedSize_;
  key_ = key;
  laidOut_ = true;
  printedText_ = text;
  printedFontSize_ = fontSize;
  printedSize_ = {};
  if (!m || text.empty()) return printedSize_;

  switch (overflow) {
    case TextOverflow::kResize: {
      printedSize_ = m->MeasureText(text, font, fontSize, 0);
      width = printedSize_.x;
      height = printedSize_.y;
      // The key takes the new size too; otherwise the next call would see a changed box and
      // measure again.
      key_.width = width;
      key_.height = height;
      return printedSize_;
    }
    case TextOverflow::kShrink: {
      if (Fits(m, text, fontSize, MaxHeight(m, fontSize), &printedSize_)) return printedSize_;
      // Halves the range between a size taken to fit and one known not to. From 40, eight steps
      // bring the gap of 39 under 0.25. The result is `lo`, the largest size found to fit, or 1 if
      // none did.
      float lo = 1.f, hi = fontSize;
      for (int i = 0; i < 12 && hi - lo > 0.25f; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (Fits(m, text, mid, MaxHeight(m, mid), nullptr)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      printedFontSize_ = lo;
      Fits(m, text, lo, MaxHeight(m, lo), &printedSize_);
      return printedSize_;
    }
    case TextOverflow::kWrap:
    case TextOverflow::kClamp: {
      float maxH = MaxHeight(m, fontSize);
      printedSize_ = m->MeasureText(text, font, fontSize, width);
      if (printedSize_.y <= maxH + 0.01f) return printedSize_;
      // The longest prefix that still fits.
      std::vector<size_t> cuts = CharBoundaries(text);
      // Searches over character boundaries; index 0, the empty prefix, is accepted unmeasured.
      size_t lo = 0, hi = cuts.size() - 1;
      while (lo < hi) {
        // Rounded up, because with `hi` one above `lo` a rounded-down middle would equal `lo` and
        // the loop would not end.
        size_t mid = (lo + hi + 1) / 2;
        if (m->MeasureText(text.substr(0, cuts[mid]), font, fontSize, width).y <= maxH + 0.01f) {
          lo = mid;
        } else {
          hi = mid - 1;
        }
      }
      printedText_ = text.substr(0, cuts[lo]);
      // Spaces and line breaks left at the cut are dropped, so the size is measured again
      // afterwards.
      while (!printedText_.empty() && (printedText_.back() == ' ' || printedText_.back() == '\n'))
        printedText_.pop_back();
      printedSize_ = m->MeasureText(printedText_, font, fontSize, width);
      return printedSize_;
    }
  }
  return printedSize_;
}

void Label::CollectDraw(RenderContext& ctx) {
  Process(ctx.text);
  if (!printedText_.empty()) Draw(ctx);
  Widget::CollectDraw(ctx);
}

void Label::Draw(RenderContext& ctx) {
  DrawItem& it = ctx.Add(DrawKind::kText);
  it.depth = depth;
  it.transform = transform()->LocalToWorld();
  it.local = LocalRect();
  it.color = DrawColor(ctx.state.alpha);
  it.text = printedText_;
  it.font = font;
  it.fontSize = printedFontSize_;
  it.align = align;
  it.valign = valign;
  it.overflow = overflow;
  it.effect = effect;
  it.effectColor = effectColor;
  // Scaled by the inherited alpha and the label's own, so the effect fades together with the
  // label.
  it.effectColor.a *= ctx.state.alpha * color.a;
  it.effectDistance = effectDistance;
  it.spacingY = spacingY;
}

}  // namespace sv
