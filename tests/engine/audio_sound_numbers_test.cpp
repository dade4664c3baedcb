// Every sound the game can ask for has a recipe, and every recipe renders into a usable clip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

fs::path RepoRoot() {
  return fs::path(SV_TEST_SOURCE_DIR).parent_path();
}

fs::path ContentDir() {
  const char* env = std::getenv("SV_CONTENT_DIR");
  return env && *env ? fs::path(env) : RepoRoot() / "content";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Reference {
  std::string clip;  // fx_09
  std::string where;
};

// Calls with a literal number: ChangeEffects(9, 0.5f), TapSound(1), ChangeBGM(2).
void Scan(const fs::path& file, std::vector<Reference>* out) {
  static const std::pair<std::regex, const char*> kCalls[] = {
      {std::regex(R"(ChangeEffects\s*\(\s*(\d+)\s*[,)])"), "fx"},
      {std::regex(R"(TapSound\s*\(\s*(\d+)\s*\))"), "tap"},
      {std::regex(R"(ChangeBGM\s*\(\s*(\d+)\s*\))"), "bgm"},
  };
  const std::string text = ReadFile(file);
  for (const auto& [re, prefix] : kCalls) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
      char name[32];
      std::snprintf(name, sizeof name, "%s_%02d", prefix, std::atoi((*it)[1].str().c_str()));
      out->push_back({name, file.string()});
    }
  }
}

std::vector<Reference> ReferencesIn(const fs::path& dir, const std::set<std::string>& exts,
                                    const fs::path& skip) {
  std::vector<Reference> refs;
  std::error_code ec;
  if (!fs::exists(dir, ec)) return refs;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) {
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
  std::vector<Reference> refs = ReferencesIn(RepoRoot() / "game", {".h", ".cpp"}, {});
  const std::vector<Reference> content =
      ReferencesIn(ContentDir(), {".json", ".txt", ".svs"}, ContentDir() / "audio");
  refs.insert(refs.end(), content.begin(), content.end());
  for (const Reference& r : refs) EXPECT_TRUE(recipes.count(r.clip)) << r.where << " plays " << r.clip;
}

TEST(SoundNumbers, EveryNumberedSoundOfTheGameExists) {
  const std::set<std::string> recipes = RecipeNames();
  std::vector<std::string> required;
  char name[32];
  for (int i = 0; i <= 28; ++i) {
    std::snprintf(name, sizeof name, "fx_%02d", i);
    required.push_back(name);
  }
  for (const char* n : {"tap_00", "tap_01", "bgm_00", "bgm_01", "bgm_02"}) required.push_back(n);
  for (const std::string& n : required) EXPECT_TRUE(recipes.count(n)) << n << ".json is missing";
}

TEST(SoundNumbers, RecipeFilesAreNamedSoTheGameFindsThem) {
  // The game looks clips up as PREFIX_NN; "fx_9.json" or "FX_09.json" would never be played.
  const std::regex named(R"((fx|tap|bgm)_\d\d\.json)");
  for (const auto& e : fs::directory_iterator(ContentDir() / "audio")) {
    const std::string file = e.path().filename().string();
    if (file == "README.md") continue;
    EXPECT_TRUE(std::regex_match(file, named)) << file;
  }
}

TEST(SoundNumbers, EveryRecipeRendersFastIntoAUsableClip) {
  const std::clock_t begin = std::clock();
  int rendered = 0;
  for (const std::string& name : RecipeNames()) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(Synth::Render(ReadFile(ContentDir() / "audio" / (name + ".json")), &clip, &error))
        << name << ": " << error;
    ++rendered;
    EXPECT_GT(clip.Peak(), 3000) << name << " is nearly silent";
    EXPECT_LT(clip.Peak(), 32767) << name << " clips";
    const double seconds = clip.DurationSeconds();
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
  EXPECT_GT(rendered, 30);
  // Everything is rendered at start-up, before the first frame.
  EXPECT_LT(cpu, 1.0) << "rendering " << rendered << " recipes took " << cpu << " s of CPU";
}

}  // namespace
}  // namespace sv
