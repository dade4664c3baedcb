// Every sound the game can ask for has a recipe, and every recipe renders into a usable clip.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "tests/support/repo_files.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using test::ContentDir;
using test::ReadFile;
using test::RepoRoot;

// clip is the recipe's file name without extension, and where is the file that asks for it, kept
// for the failure message.
struct Reference {
  std::string clip;  // fx_09
  std::string where;
};

// The number of a call like `NAME ( 12 ,` or `NAME(12)` starting at `at` (just past NAME), or -1.
int LiteralArgument(const std::string& text, size_t at, bool moreArgs) {
  // Moves the shared position forward. The cast matters because isspace is undefined for negative
  // char values, which bytes outside ASCII can be.
  auto skipSpace = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  skipSpace();
  if (at >= text.size() || text[at] != '(') return -1;
  ++at;
  skipSpace();
  const size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  // No digits means the argument is a variable or an expression. More than four are refused too,
  // which keeps the conversion and the name built from it small.
  if (at == digits || at - digits > 4) return -1;
  const int n = std::atoi(text.substr(digits, at - digits).c_str());
  skipSpace();
  if (at >= text.size()) return -1;
  // The number must be the whole argument. "(9, 0.5f)" gives 9 when more arguments are allowed and
  // -1 when not; "(0.5f)" stops at the dot and gives -1, as does "(9 + i)".
  return text[at] == ')' || (moreArgs && text[at] == ',') ? n : -1;
}

// Calls with a literal number: ChangeEffects(9, 0.5f), TapSound(1), ChangeBGM(2), and the files' own
// two-argument helpers around ChangeEffects, Sound(18, 0.5f).
void Scan(const fs::path& file, std::vector<Reference>* out) {
  static const struct {
    const char* call;
    const char* prefix;
    bool moreArgs;
    bool wholeWord;  // "Sound" must not match inside ComboSound or TapSound
  } kCalls[] = {{"ChangeEffects", "fx", true, false},
                {"TapSound", "tap", false, false},
                {"ChangeBGM", "bgm", false, false},
                {"Sound", "fx", true, true}};
  const std::string text = ReadFile(file);
  for (const auto& c : kCalls) {
    const std::string call = c.call;
    // The search resumes one character on, so every occurrence is looked at, including those
    // skipped by continue.
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      // In "ComboSound(18, 0.5f)" the letter before the match is an "o", so it is passed over
      // here.
      if (c.wholeWord && at > 0 &&
          (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
        continue;
      // A helper's own definition or a single-argument call is no effect number.
      if (c.wholeWord && LiteralArgument(text, at + call.size(), false) >= 0) continue;
      // "Sound(18)" was already dropped by the single-argument test above. "Sound(18, 0.5f)" gave
      // -1 there because of the comma and gives 18 here.
      const int n = LiteralArgument(text, at + call.size(), c.moreArgs);
      if (n < 0) continue;
      char name[32];
      // Pads to two digits, so 9 with prefix "fx" becomes "fx_09", the form the recipe files use.
      std::snprintf(name, sizeof name, "%s_%02d", c.prefix, n);
      out->push_back({name, file.string()});
    }
  }
}

std::vector<Reference> ReferencesIn(const fs::path& dir, const std::set<std::string>& exts,
                                    const fs::path& skip) {
  std::vector<Reference> refs;
  std::error_code ec;
  // A folder that does not exist simply contributes no references.
  if (!fs::exists(dir, ec)) return refs;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
    // Keeps the iterator from descending into the skipped folder, then moves on to its neighbour.
    // An empty skip path leaves nothing out.
    if (!skip.empty() && it->path() == skip) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && exts.count(it->path().extension().string())) Scan(it->path(), &refs);
  }
  return refs;
}

std::set<std::string> RecipeNames() {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(ContentDir() / "audio")) {
    if (e.path().extension() == ".json") names.insert(e.path().stem().string());
  }
  return names;
}

TEST(SoundNumbers, EveryNumberPlayedByCodeOrContentHasARecipe) {
  const std::set<std::string> recipes = RecipeNames();
  // Three source folders and the content are gathered into one list. The audio folder is left out
  // of the content scan because it holds the recipes themselves.
  std::vector<Reference> refs = ReferencesIn(RepoRoot() / "game", {".h", ".cpp"}, {});
  for (const char* dir : {"app", "ui"}) {
    const std::vector<Reference> more = ReferencesIn(RepoRoot() / dir, {".h", ".cpp"}, {});
    refs.insert(refs.end(), more.begin(), more.end());
  }
  const std::vector<Reference> content =
      ReferencesIn(ContentDir(), {".json", ".txt", ".svs"}, ContentDir() / "audio");
  refs.insert(refs.end(), content.begin(), content.end());
  // EXPECT lets the loop run on, so one run lists all the missing sounds.
  for (const Reference& r : refs) EXPECT_TRUE(recipes.count(r.clip)) << r.where << " plays " << r.clip;
}

TEST(SoundNumbers, EveryNumberedSoundOfTheGameExists) {
  const std::set<std::string> recipes = RecipeNames();
  std::vector<std::string> required;
  char name[32];
  // Effects 00 to 28 are listed outright, because the scan above finds only literal numbers and
  // misses any computed at run time.
  for (int i = 0; i <= 28; ++i) {
    std::snprintf(name, sizeof name, "fx_%02d", i);
    required.push_back(name);
  }
  for (const char* n : {"tap_00", "tap_01", "bgm_00", "bgm_01", "bgm_02"}) required.push_back(n);
  for (const std::string& n : required) EXPECT_TRUE(recipes.count(n)) << n << ".json is missing";
}

TEST(SoundNumbers, RecipeFilesAreNamedSoTheGameFindsThem) {
  // The game looks clips up as PREFIX_NN; "fx_9.json" or "FX_09.json" would never be played.
  auto named = [](const std::string& file) {
    const size_t us = file.find('_');
    if (us == std::string::npos) return false;
    const std::string prefix = file.substr(0, us), rest = file.substr(us + 1);
    // After the underscore exactly seven characters may follow, as in "09.json". "fx_9.json"
    // leaves six and fails. The size is tested first, so the two digit lookups stay in range.
    return (prefix == "fx" || prefix == "tap" || prefix == "bgm") && rest.size() == 7 &&
           std::isdigit(static_cast<unsigned char>(rest[0])) &&
           std::isdigit(static_cast<unsigned char>(rest[1])) && rest.substr(2) == ".json";
  };
  for (const auto& e : fs::directory_iterator(ContentDir() / "audio")) {
    const std::string file = e.path().filename().string();
    if (file == "README.md") continue;
    EXPECT_TRUE(named(file)) << file;
  }
}

TEST(SoundNumbers, EveryRecipeRendersFastIntoAUsableClip) {
  // Measures processor time rather than elapsed time, so a busy machine disturbs it less. Reading
  // the files falls inside the measured span.
  const std::clock_t begin = std::clock();
  int rendered = 0;
  for (const std::string& name : RecipeNames()) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(Synth::Render(ReadFile(ContentDir() / "audio" / (name + ".json")), &clip, &error))
        << name << ": " << error;
    ++rendered;
    // A usable peak lies between 3001 and 32766. Touching 32767, the top of the 16-bit range,
    // counts as clipping.
    EXPECT_GT(clip.Peak(), 3000) << name << " is nearly silent";
    EXPECT_LT(clip.Peak(), 32767) << name << " clips";
    const double seconds = clip.DurationSeconds();
    // The prefix picks the limits. Music must loop and last 8 to 40 seconds, taps are held to
    // length alone, and the rest must be short and must not loop.
    if (name.rfind("bgm_", 0) == 0) {
      EXPECT_TRUE(clip.loopable) << name << " must loop";
      EXPECT_GE(seconds, 8.0) << name;
      EXPECT_LE(seconds, 40.0) << name;
    } else if (name.rfind("tap_", 0) == 0) {
      EXPECT_LE(seconds, 0.4) << name << ": a tap must be short";
    } else {
      EXPECT_FALSE(clip.loopable) << name;
      EXPECT_LE(seconds, 3.0) << name << ": effects share a small pool of sources";
    }
  }
  const double cpu = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
  // The time limit below would mean little if few recipes had been found. The names required above
  // already come to 34.
  EXPECT_GT(rendered, 30);
  // Everything is rendered at start-up, before the first frame.
  EXPECT_LT(cpu, 1.0) << "rendering " << rendered << " recipes took " << cpu << " s of CPU";
}

}  // namespace
}  // namespace sv
