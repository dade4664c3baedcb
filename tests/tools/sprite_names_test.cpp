// Every sprite name the game's code and content ask for has its SVG in content/art, and every name the
// game builds from a pattern ("Ball_" + n, "Sprite_Puzzle{0:00}_{1:00}") has every expansion drawn.
//
// Code (game/, app/, ui/) is read as text: a string literal is a sprite name when it starts with one of
// the families of content/art ("Sprite_", "UI_", "Boss_", ...) or is assigned to, compared with or
// passed first to something named for a sprite or image; localization term keys are not sprite names.
// A literal that is part of a built name (joined with +, or with a {0} or %d in it) must be a known
// pattern of the table below, so a new way of building names cannot slip past unchecked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animator_controller.h"
#include "engine/render/particle_recipe.h"
#include "game/data/game_enums.h"
#include "tests/support/repo_files.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using test::ContentDir;
using test::ReadFile;
using test::RepoRoot;

bool IdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Sprite names are identifiers, with '+' allowed ("Sprite_Ball+1").
bool NameLike(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IdentChar(c) && c != '+') return false;
  return true;
}

struct Literal {
  std::string text;
  int line = 0;
  std::string before;   // the line up to the opening quote
  bool joined = false;  // a + right before or after it
};

// String literals of C++ source, outside comments; raw strings and character literals are skipped.
std::vector<Literal> Literals(const std::string& src) {
  std::vector<Literal> out;
  int line = 1;
  size_t lineStart = 0;
  auto prevSignificant = [&](size_t at) {
    while (at > 0 && std::isspace(static_cast<unsigned char>(src[at - 1]))) --at;
    return at > 0 ? src[at - 1] : '\0';
  };
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      --i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      size_t end = src.find("*/", i + 2);
      end = end == std::string::npos ? src.size() : end;
      for (size_t k = i; k < end; ++k)
        if (src[k] == '\n') ++line, lineStart = k + 1;
      i = end + 1;
    } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' && (i == 0 || !IdentChar(src[i - 1]))) {
      const size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      size_t end = src.find(close, open);
      end = end == std::string::npos ? src.size() : end;
      for (size_t k = i; k < end; ++k)
        if (src[k] == '\n') ++line, lineStart = k + 1;
      i = end + close.size() - 1;
    } else if (c == '\'') {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
    } else if (c == '"') {
      Literal lit;
      lit.line = line;
      lit.before = src.substr(lineStart, i - lineStart);
      lit.joined = prevSignificant(i) == '+';
      for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i) {
        if (src[i] == '\\' && i + 1 < src.size()) ++i;
        lit.text += src[i];
      }
      size_t after = i + 1;
      while (after < src.size() && (src[after] == ' ' || src[after] == '\t')) ++after;
      lit.joined = lit.joined || (after < src.size() && src[after] == '+');
      out.push_back(std::move(lit));
    }
  }
  return out;
}

// The identifier at the end of `s` (trailing spaces ignored), lower-cased.
std::string LastIdentifier(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t end = s.size();
  size_t start = end;
  while (start > 0 && IdentChar(s[start - 1])) --start;
  std::string id = s.substr(start, end - start);
  for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return id;
}

// `spriteName = "X"`, `bodySprite != "X"`, `SetSpriteName("X")`, `bImg == "X"`.
bool SpriteContext(std::string before) {
  while (!before.empty() && std::isspace(static_cast<unsigned char>(before.back()))) before.pop_back();
  if (before.empty()) return false;
  const char last = before.back();
  if (last == '=') {
    before.pop_back();
    if (!before.empty() && (before.back() == '=' || before.back() == '!')) before.pop_back();
    if (!before.empty() && (before.back() == '<' || before.back() == '>')) return false;
  } else if (last == '(') {
    before.pop_back();
  } else {
    return false;
  }
  const std::string id = LastIdentifier(before);
  return id.find("sprite") != std::string::npos || id.find("img") != std::string::npos;
}

// Object names: `CreateObject("X"`, `Find("X"`, `Node(e, "X"` (the scene kit's helper).
bool ObjectNameContext(std::string before) {
  while (!before.empty() && std::isspace(static_cast<unsigned char>(before.back()))) before.pop_back();
  auto endsWith = [&](const std::string& tail) {
    return before.size() >= tail.size() &&
           before.compare(before.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith("CreateObject(") || endsWith("Find(")) return true;
  if (!endsWith(",")) return false;
  before.pop_back();
  while (!before.empty() && std::isspace(static_cast<unsigned char>(before.back()))) before.pop_back();
  while (!before.empty() && IdentChar(before.back())) before.pop_back();
  return endsWith("Node(");
}

struct Art {
  std::set<std::string> names;
  std::set<std::string> families;  // "Sprite_", "UI_", ...
  std::set<std::string> terms;     // localization keys, never sprite names
};

Art LoadArt() {
  Art art;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ContentDir() / "art", ec)) {
    if (e.path().extension() != ".svg") continue;
    const std::string name = e.path().stem().string();
    art.names.insert(name);
    const size_t us = name.find('_');
    if (us != std::string::npos && us > 0) art.families.insert(name.substr(0, us + 1));
  }
  auto terms = nlohmann::json::parse(ReadFile(ContentDir() / "localization" / "terms.json"), nullptr, false);
  if (terms.is_object() && terms.contains("terms") && terms["terms"].is_object())
    for (auto& [key, value] : terms["terms"].items()) art.terms.insert(key);
  return art;
}

bool InFamily(const Art& art, const std::string& s) {
  for (const std::string& f : art.families)
    if (s.size() >= f.size() && s.compare(0, f.size(), f) == 0) return true;
  return false;
}

std::string Two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// Every name each known pattern can build, as the game builds them.
std::map<std::string, std::vector<std::string>> Patterns() {
  std::map<std::string, std::vector<std::string>> p;
  auto range = [](const std::string& prefix, int n, bool twoDigits) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(prefix + (twoDigits ? Two(i) : std::to_string(i)));
    return v;
  };
  p["Ball_"] = range("Ball_", 10, false);  // the pin-ball counter, "Ball_" + number
  for (const char* k : {"Ball_Skin_", "Ball_Skin_%02d", "Ball_Skin_{0:00}"})
    p[k] = range("Ball_Skin_", 25, true);
  std::vector<std::string> pictures = range("Sprite_Puzzle", 10, true), pieces;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) pieces.push_back("Sprite_Puzzle" + Two(i) + "_" + Two(j));
  for (const char* k : {"Sprite_Puzzle{0:00}_{1:00}", "Sprite_Puzzle%02d_%02d"}) p[k] = pieces;
  for (const char* k : {"Sprite_Puzzle{0:00}", "Sprite_Puzzle%02d"}) p[k] = pictures;
  p["Sprite_Puzzle"] = pictures;
  p["Sprite_Puzzle"].insert(p["Sprite_Puzzle"].end(), pieces.begin(), pieces.end());
  for (int m = 0; m < 18; ++m)
    for (const char* pose : {"_Idle", "_Throw", "_Cheer"})
      p["Monster_"].push_back("Monster_" + std::string(EnumName(static_cast<Monster>(m))) + pose);
  for (int b = 32; b <= 43; ++b)
    for (const char* part : {"_00", "_01", "_Body", "_Gray"})
      p["Boss_"].push_back("Boss_" + std::string(EnumName(static_cast<BlockTypes>(b))) + part);
  p["Daily_Reward_"] = range("Daily_Reward_", 6, false);
  for (const char* k : {"HouseAd_", "HouseAd_%02d"}) p[k] = range("HouseAd_", 3, true);
  for (const char* k : {"Buttion_Level_", "Buttion_Boss_"}) {
    p[k] = range(k, 4, true);
    p[k].push_back(std::string(k) + "Lock");
  }
  p["Btn_StageReward_"] = range("Btn_StageReward_", 3, true);
  for (const char* c : {"Normal", "Unique", "Legend"})
    p["Gacha_Capsule_"].push_back(std::string("Gacha_Capsule_") + c);
  for (const char* m : {"Stage", "Classic", "Ball100", "Shooting"})
    p["Lobby_Mode_"].push_back(std::string("Lobby_Mode_") + m);
  for (const char* b : {"Hor", "Ver", "XCross", "Cross", "3x3"})
    p["Sprite_Bomb_"].push_back(std::string("Sprite_Bomb_") + b);
  for (const char* i : {"AdBall", "AimGuide", "AllBlockDamage", "DoubleBall", "Undo"}) {
    p["UI_Item_"].push_back(std::string("UI_Item_") + i);
    p["UI_Item_"].push_back(std::string("UI_Item_") + i + "_Off");
  }
  return p;
}

struct Finding {
  std::string name;
  std::string where;
  bool pattern = false;  // a built name (checked through its expansions)
};

// The sprite names a C++ source asks for.
std::vector<Finding> SourceReferences(const Art& art, const std::string& text, const std::string& file) {
  std::vector<Finding> out;
  for (const Literal& lit : Literals(text)) {
    const std::string where = file + ":" + std::to_string(lit.line);
    const bool built =
        lit.joined || lit.text.find('{') != std::string::npos || lit.text.find('%') != std::string::npos;
    if (built) {
      if (InFamily(art, lit.text)) out.push_back({lit.text, where, true});
      continue;
    }
    if (!NameLike(lit.text) || art.terms.count(lit.text)) continue;
    if (art.families.count(lit.text)) continue;  // a family on its own tests a name: rfind("FX_", 0)
    if (ObjectNameContext(lit.before)) continue;
    if (InFamily(art, lit.text) || SpriteContext(lit.before)) out.push_back({lit.text, where, false});
  }
  return out;
}

// Table text: every word of a sprite family.
std::vector<Finding> TableReferences(const Art& art, const std::string& text, const std::string& file) {
  std::vector<Finding> out;
  std::string word;
  int line = 1;
  auto flush = [&] {
    if (!word.empty() && InFamily(art, word) && !art.terms.count(word))
      out.push_back({word, file + ":" + std::to_string(line)});
    word.clear();
  };
  for (char c : text) {
    if (IdentChar(c) || c == '+') {
      word += c;
      continue;
    }
    flush();
    if (c == '\n') ++line;
  }
  flush();
  return out;
}

// Names, and unknown patterns, that have no sprite.
std::vector<std::string> Missing(const Art& art, const std::vector<Finding>& refs) {
  static const auto kPatterns = Patterns();
  std::set<std::string> seen;
  std::vector<std::string> missing;
  for (const Finding& f : refs) {
    if (!f.pattern) {
      if (!art.names.count(f.name) && seen.insert(f.name + f.where).second)
        missing.push_back(f.name + " (" + f.where + ")");
      continue;
    }
    auto it = kPatterns.find(f.name);
    if (it == kPatterns.end()) {
      missing.push_back("built name '" + f.name + "' (" + f.where +
                        ") is no known pattern: add its expansions to Patterns()");
      continue;
    }
    for (const std::string& n : it->second)
      if (!art.names.count(n) && seen.insert(n + f.where).second)
        missing.push_back(n + " (built from '" + f.name + "' at " + f.where + ")");
  }
  return missing;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n  " + x;
  return s;
}

TEST(SpriteNames, TheScannerFindsEveryKindOfReferenceAndNothingElse) {
  Art art;
  art.names = {"Sprite_Gem", "UI_Panel", "Normal", "Ball_0"};
  art.families = {"Sprite_", "UI_", "Ball_"};
  art.terms = {"UI_Title_Term"};
  const std::string src = R"src(
// "Sprite_InComment" is not code
/* "UI_InBlock"
   "UI_StillInBlock" */
auto a = R"(no "Sprite_InRaw" here)";
char q = '"';
void F() {
  sprite->spriteName = "Normal";
  if (bodySprite != "Sprite_Missing") return "Sprite_Gem";
  SetSpriteName("Plain");
  Node(e, "Background", root);
  kit::Node(e, "UI_Root", root);
  engine.CreateObject("Sprite_Holder");
  label->text = Term("UI_Title_Term");
  std::string s = "Ball_" + std::to_string(n);
  Log("sprite %d of %d");
  std::string t = "UI_Panel";
  bool fx = name.rfind("UI_", 0) == 0;
}
)src";
  std::vector<std::string> got;
  for (const Finding& f : SourceReferences(art, src, "f.cpp"))
    got.push_back(f.name + (f.pattern ? "*" : "") + "@" + f.where.substr(f.where.find(':') + 1));
  const std::vector<std::string> want = {"Normal@8", "Sprite_Missing@9", "Sprite_Gem@9",
                                         "Plain@10", "Ball_*@15",        "UI_Panel@17"};
  EXPECT_EQ(got, want);
  // A built name of a family with no pattern is refused, not skipped.
  bool unknownPattern = false;
  for (const Finding& f : SourceReferences(art, "Log(\"Sprite_%d\");", "g.cpp")) unknownPattern |= f.pattern;
  EXPECT_TRUE(unknownPattern);
  const auto missing = Missing(art, SourceReferences(art, src, "f.cpp"));
  EXPECT_EQ(missing.size(), 2u + 9u) << "Sprite_Missing, Plain and Ball_1..9:" << Lines(missing);
}

TEST(SpriteNames, EveryNameTheCodeAsksForIsDrawn) {
  const Art art = LoadArt();
  ASSERT_GT(art.names.size(), 400u);
  std::vector<Finding> refs;
  for (const char* dir : {"game", "app", "ui"}) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(RepoRoot() / dir, ec);
         it != fs::recursive_directory_iterator(); ++it) {
      const std::string ext = it->path().extension().string();
      if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const auto found =
          SourceReferences(art, ReadFile(it->path()), fs::relative(it->path(), RepoRoot()).string());
      refs.insert(refs.end(), found.begin(), found.end());
    }
  }
  EXPECT_GT(refs.size(), 30u) << "the scan found almost nothing: is it still reading the sources?";
  const auto missing = Missing(art, refs);
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " sprite names have no SVG in content/art:" << Lines(missing);
}

TEST(SpriteNames, EveryNameTheContentAsksForIsDrawn) {
  const Art art = LoadArt();
  std::vector<Finding> refs;
  // Tables at the top of content and the nine-slice list.
  std::vector<fs::path> tables = {ContentDir() / "art" / "slices.json"};
  for (const auto& e : fs::directory_iterator(ContentDir()))
    if (e.is_regular_file() && (e.path().extension() == ".txt" || e.path().extension() == ".json"))
      tables.push_back(e.path());
  for (const fs::path& t : tables) {
    const auto found = TableReferences(art, ReadFile(t), fs::relative(t, ContentDir()).string());
    refs.insert(refs.end(), found.begin(), found.end());
  }
  // Animation clips: the names their sprite keys set.
  int clipSprites = 0;
  for (const auto& e : fs::directory_iterator(ContentDir() / "anim")) {
    if (e.path().extension() != ".json") continue;
    auto c = AnimatorController::Parse(ReadFile(e.path()), e.path().string());
    ASSERT_TRUE(c) << e.path();
    for (const auto& [name, clip] : c->clips)
      for (const AnimTrack& tr : clip.tracks)
        if (tr.property == AnimProperty::kSprite)
          for (const AnimKey& k : tr.keys) {
            refs.push_back({k.text, "anim/" + e.path().filename().string() + " clip " + name});
            ++clipSprites;
          }
  }
  EXPECT_GT(clipSprites, 0);
  // Particle recipes: their sprite.
  for (const auto& e : fs::directory_iterator(ContentDir() / "particles")) {
    if (e.path().extension() != ".json") continue;
    auto r = ParticleRecipe::Parse(ReadFile(e.path()), e.path().string());
    ASSERT_TRUE(r) << e.path();
    if (r->sprite) refs.push_back({*r->sprite, "particles/" + e.path().filename().string()});
  }
  const auto missing = Missing(art, refs);
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " sprite names have no SVG in content/art:" << Lines(missing);
}

// Names the game builds at run time whether or not the code that builds them is written yet: the
// ball skins of the tables, the pin-ball counter, the puzzles, the 18 monsters' poses and each boss's
// four pictures (the hit face swaps "_00" for "_01" in the name).
TEST(SpriteNames, EveryBuiltFamilyIsComplete) {
  const Art art = LoadArt();
  std::vector<Finding> refs;
  for (const char* pattern : {"Ball_", "Ball_Skin_", "Sprite_Puzzle", "Monster_", "Boss_", "Daily_Reward_",
                              "Buttion_Level_", "Buttion_Boss_", "Sprite_Bomb_"})
    refs.push_back({pattern, "the game's built names", true});
  const auto missing = Missing(art, refs);
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

}  // namespace
}  // namespace sv
