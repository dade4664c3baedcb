/*
 * Wraps text by decoding UTF-8 to code points, cutting each paragraph into pieces that should stay
 * whole, and filling lines with them greedily. Widths come from the caller's measure function,
 * which is given re-encoded UTF-8. Spaces at a wrap point are left out of the line's text and
 * width.
 */
#include "engine/render/text_layout.h"

namespace sv {

std::vector<char32_t> TextLayout::Decode(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes, or -1 when it can't start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so decoding picks up again at the very next byte and a valid
      // character after a broken one survives.
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. E2 82 AC has two extra bytes, so 0xE2 & 0x0F is
    // 2, and adding six bits twice gives 0x20AC.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The reverse of Decode for one code point: 0xE9 becomes C3 A9.
void TextLayout::Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The ranges include marks such as 。 and ，that IsNoLineStart also accepts, so SplitPieces tests
// both.
bool TextLayout::IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
         (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, Han
         (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo extended
         (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // Han extensions
}

// Small kana and the long vowel mark are listed too, since they continue the sound before them.
bool TextLayout::IsNoLineStart(char32_t c) {
  switch (c) {
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U':':
    case U';':
    case U')':
    case U']':
    case U'}':
    case U'%':
    case U'。':
    case U'、':
    case U'，':
    case U'．':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'」':
    case U'』':
    case U'）':
    case U'】':
    case U'〉':
    case U'》':
    case U'〕':
    case U'ー':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'っ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ッ':
    case U'…':
    case U'～':
      return true;
    default:
      return false;
  }
}

namespace {

// A piece that stays on one line unless it alone is too wide: a Latin word with its trailing spaces,
// or one CJK character (with any closing marks glued to it).
struct Piece {
  std::vector<char32_t> cps;
  // These spaces are also in `cps`, at its end, so the visible part is the size minus this count.
  size_t trailingSpaces = 0;
};

std::vector<Piece> SplitPieces(const std::vector<char32_t>& cps) {
  std::vector<Piece> out;
  Piece cur;
  auto flush = [&] {
    if (!cur.cps.empty()) out.push_back(cur);
    cur = Piece{};
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (c == U' ' || c == U'\t') {
      // Tabs become single spaces. Spaces after a CJK character or at the start form a piece with
      // no visible part.
      cur.cps.push_back(U' ');
      ++cur.trailingSpaces;
      continue;
    }
    if (cur.trailingSpaces > 0) flush();
    // A closing mark after Latin letters fails this test and joins their word below.
    if (TextLayout::IsCjk(c) && !TextLayout::IsNoLineStart(c)) {
      flush();
      cur.cps.push_back(c);
      // Closing marks and following punctuation ride with this character.
      while (i + 1 < cps.size() && TextLayout::IsNoLineStart(cps[i + 1])) cur.cps.push_back(cps[++i]);
      flush();
      continue;
    }
    if (TextLayout::IsNoLineStart(c) && cur.cps.empty() && !out.empty() && out.back().trailingSpaces == 0) {
      out.back().cps.push_back(c);  // glue to the previous piece
      continue;
    }
    cur.cps.push_back(c);
  }
  flush();
  return out;
}

std::string Encode(const std::vector<char32_t>& cps, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) TextLayout::Append(s, cps[i]);
  return s;
}

}  // namespace

std::vector<TextLine> TextLayout::BreakLines(std::string_view utf8, float maxWidth, const Measure& measure) {
  std::vector<TextLine> lines;
  std::vector<char32_t> all = Decode(utf8);
  size_t start = 0;
  // Running to k == size treats the end of the text as a line break, so the last paragraph is
  // handled too: "a\n" gives "a" and an empty line, and empty text gives one empty line.
  for (size_t k = 0; k <= all.size(); ++k) {
    if (k < all.size() && all[k] != U'\n') continue;
    std::vector<char32_t> para(all.begin() + static_cast<long>(start), all.begin() + static_cast<long>(k));
    start = k + 1;
    // Drops the carriage return of a "\r\n" ending.
    if (!para.empty() && para.back() == U'\r') para.pop_back();
    if (maxWidth <= 0 || para.empty()) {
      std::string s = Encode(para, 0, para.size());
      lines.push_back({s, para.empty() ? 0.f : measure(s)});
      continue;
    }
    size_t before = lines.size();
    std::vector<char32_t> line;  // current line, trailing spaces included
    size_t lineSpaces = 0;
    auto emit = [&] {
      std::string s = Encode(line, 0, line.size() - lineSpaces);
      lines.push_back({s, s.empty() ? 0.f : measure(s)});
      line.clear();
      lineSpaces = 0;
    };
    for (const Piece& p : SplitPieces(para)) {
      std::vector<char32_t> trial = line;
      trial.insert(trial.end(), p.cps.begin(), p.cps.end() - static_cast<long>(p.trailingSpaces));
      // The new piece's trailing spaces don't count, but those already in the line do. At one unit
      // per character and a width of 5, "ab cd efg" fits "ab cd" exactly, then wraps "efg".
      // `measure` may get an empty string here when a paragraph starts with spaces.
      if (measure(Encode(trial, 0, trial.size())) <= maxWidth) {
        line.insert(line.end(), p.cps.begin(), p.cps.end());
        lineSpaces = p.trailingSpaces;
        continue;
      }
      if (!line.empty()) emit();
      // The piece starts a fresh line; if it alone is too wide, break it between letters.
      size_t body = p.cps.size() - p.trailingSpaces;
      size_t i = 0;
      while (i < body) {
        // Taking at least one code point keeps the loop moving even when a single character is too
        // wide. At width 3, "abcdefg" emits "abc" and "def".
        size_t j = i + 1;
        while (j < body && measure(Encode(p.cps, i, j + 1)) <= maxWidth) ++j;
        if (j < body) {
          line.assign(p.cps.begin() + static_cast<long>(i), p.cps.begin() + static_cast<long>(j));
          lineSpaces = 0;
          emit();
        } else {
          // The remainder, "g" in that case, stays open with its trailing spaces so the next piece
          // can join it.
          line.assign(p.cps.begin() + static_cast<long>(i), p.cps.end());
          lineSpaces = p.trailingSpaces;
        }
        i = j;
      }
    }
    // Emits the line still being filled; the second test ensures that every paragraph produces at
    // least one line.
    if (!line.empty() || lines.size() == before) emit();
  }
  return lines;
}

}  // namespace sv
