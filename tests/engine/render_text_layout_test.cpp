// Line breaking with a fixed-pitch measure (Latin 10 units a character, CJK 20), so each case shows
// exactly where a line must break.
#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

namespace sv {
namespace {

// Adds up decoded characters, not bytes: a Hangul syllable takes three bytes in UTF-8 but must
// count once, as 20. "가나다" is therefore 60 wide and exactly fills a 60 line.
float Measure(const std::string& s) {
  float w = 0;
  for (char32_t c : TextLayout::Decode(s)) w += TextLayout::IsCjk(c) ? 20.f : 10.f;
  return w;
}

// Also checks that each line's stored width belongs to the text it returns, so spaces dropped at a
// break must not be counted.
std::vector<std::string> Break(const std::string& s, float width) {
  std::vector<std::string> out;
  for (const TextLine& l : TextLayout::BreakLines(s, width, Measure)) {
    EXPECT_FLOAT_EQ(l.width, Measure(l.text));
    out.push_back(l.text);
  }
  return out;
}

TEST(RenderTextLayout, BreaksWhereEachScriptAllows) {
  using V = std::vector<std::string>;
  // A width of 0 means no limit. At 75, "aaa bbb" takes 70 and " ccc" would make it 110, so the
  // break falls before "ccc". In "あいう。えお" at 60 the first three characters fill the line, but "。"
  // may not start the next one, so "う" moves down with it.
  struct Case {
    const char* what;
    const char* text;
    float width;
    V lines;
  } cases[] = {
      {"fits", "hello", 100, V{"hello"}},
      {"no width: one line", "hello big world", 0, V{"hello big world"}},
      {"Latin at spaces", "aaa bbb ccc", 75, V{"aaa bbb", "ccc"}},
      {"spaces at a break vanish", "aaa    bbb", 50, V{"aaa", "bbb"}},
      {"a word wider than the line breaks between letters", "abcdefghij", 40, V{"abcd", "efgh", "ij"}},
      {"Korean anywhere", "가나다라마바", 60, V{"가나다", "라마바"}},
      {"Korean words keep their space inside a line", "가나 다라", 100, V{"가나 다라"}},
      {"Japanese anywhere", "あいうえおかきく", 80, V{"あいうえ", "おかきく"}},
      {"closing marks never start a line", "あいう。えお", 60, V{"あい", "う。え", "お"}},
      {"Chinese comma stays with its character", "你好，世界", 40, V{"你", "好，", "世界"}},
      {"mixed scripts: Hangul may follow on the Latin line", "Stage 스테이지", 90, V{"Stage 스", "테이지"}},
      {"mixed scripts: a Latin word moves whole", "스테이지 Stage", 100, V{"스테이지", "Stage"}},
      {"explicit newlines", "a\nb\n\nc", 100, V{"a", "b", "", "c"}},
      {"empty", "", 100, V{""}},
      {"a single character wider than the line still shows", "漢", 5, V{"漢"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Break(c.text, c.width), c.lines);
  }
}

TEST(RenderTextLayout, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(TextLayout::Decode("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xAC"),
            (std::vector<char32_t>{U'a', U'é', U'€', 0x1F36C}));
  // A character cut short gives one U+FFFD for each of its leftover bytes, two here, and not one
  // for the whole sequence.
  EXPECT_EQ(TextLayout::Decode("a\xE2\x82"), (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD}));
  EXPECT_EQ(TextLayout::Decode("\xFFz"), (std::vector<char32_t>{0xFFFD, U'z'}));
  std::string back;
  // Append has to undo Decode for characters of two, three and four bytes, so the round trip must
  // give the same string.
  for (char32_t c : TextLayout::Decode("가é€🍬")) TextLayout::Append(back, c);
  EXPECT_EQ(back, "가é€🍬");
}

}  // namespace
}  // namespace sv
