// TextLayout: breaks UTF-8 text into lines no wider than a width, the way labels wrap: Latin text
// breaks at spaces (a word wider than the line breaks between letters), Korean, Japanese and Chinese
// break between any two characters, and closing punctuation never starts a line. "\n" always breaks.
// The width of a run comes from the caller, so the same rules serve every font backend.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

struct TextLine {
  std::string text;
  float width = 0;
};

class TextLayout {
 public:
  using Measure = std::function<float(const std::string&)>;
  // maxWidth <= 0: only explicit line breaks.
  static std::vector<TextLine> BreakLines(std::string_view utf8, float maxWidth, const Measure& measure);
  // Code points of a UTF-8 string; malformed bytes come out as U+FFFD.
  static std::vector<char32_t> Decode(std::string_view utf8);
  static void Append(std::string& out, char32_t cp);
  // Han, kana, Hangul and CJK punctuation: a line may break before and after these.
  static bool IsCjk(char32_t cp);
  // Closing marks that must not begin a line (。、，！？」』） and their ASCII kin).
  static bool IsNoLineStart(char32_t cp);
};

}  // namespace sv
