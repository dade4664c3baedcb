// ParticleRecipe: authored emitter settings are taken whole or refused whole.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/particle_recipe.h"
#include "engine/resources.h"

namespace sv {
namespace {

// Parse builds a recipe from text, and ApplyTo then copies it onto an emitter. Both are tested at
// once, so a field lost in either step fails here. The text also carries a "comment" key, so that
// key has to be accepted although unknown keys refuse a recipe.
TEST(ParticleRecipe, AFullRecipeSetsEveryEmitterField) {
  auto r = ParticleRecipe::Parse(R"({"sprite":"FX_Crumb","maxParticles":40,"playOnAwake":false,
      "loop":false,"duration":0.5,"rate":3,"bursts":[{"time":0,"count":12},{"time":0.2,"count":4}],
      "lifetime":[0.3,0.6],"speed":[100,250],"direction":45,"spread":90,"spawnRadius":8,
      "gravity":[0,-900],"size":[20,4],"startColor":"#FF8000","endColor":"#00FF0080",
      "worldSpace":false,"depth":7,"comment":"test"})",
                                 "full");
  ASSERT_TRUE(r);
  ParticleEmitter e;
  // Set before ApplyTo, so a recipe that reset or replaced the seed would show in the last check.
  e.seed = 99;
  r->ApplyTo(e);
  EXPECT_EQ(e.sprite, "FX_Crumb");
  EXPECT_EQ(e.maxParticles, 40);
  EXPECT_FALSE(e.playOnAwake);
  EXPECT_FALSE(e.loop);
  EXPECT_FLOAT_EQ(e.duration, 0.5f);
  EXPECT_FLOAT_EQ(e.rate, 3);
  ASSERT_EQ(e.bursts.size(), 2u);
  // The second burst is the one checked, which shows that bursts keep their written order: 12
  // particles at 0, then 4 at 0.2.
  EXPECT_FLOAT_EQ(e.bursts[1].time, 0.2f);
  EXPECT_EQ(e.bursts[1].count, 4);
  EXPECT_FLOAT_EQ(e.lifetimeMin, 0.3f);
  EXPECT_FLOAT_EQ(e.lifetimeMax, 0.6f);
  EXPECT_FLOAT_EQ(e.speedMin, 100);
  EXPECT_FLOAT_EQ(e.speedMax, 250);
  EXPECT_FLOAT_EQ(e.direction, 45);
  EXPECT_FLOAT_EQ(e.spread, 90);
  EXPECT_FLOAT_EQ(e.spawnRadius, 8);
  EXPECT_FLOAT_EQ(e.gravity.y, -900);
  EXPECT_FLOAT_EQ(e.startSize, 20);
  EXPECT_FLOAT_EQ(e.endSize, 4);
  // Six digits leave the alpha out and it becomes 255: FF, 80, 00 gives 255, 128, 0. Eight digits
  // carry it in the last pair, so the 80 that ends "#00FF0080" gives alpha 128.
  EXPECT_EQ(e.startColor, Color::RGBA8(255, 128, 0, 255));
  EXPECT_EQ(e.endColor, Color::RGBA8(0, 255, 0, 128));
  EXPECT_FALSE(e.worldSpace);
  EXPECT_EQ(e.depth, 7);
  EXPECT_EQ(e.seed, 99u) << "the seed is the scene's, not the recipe's";
}

// Comparing with an untouched emitter keeps this test valid when a default value changes. A pair
// such as size or lifetime may be one number, so 12 becomes both the start and the end size.
TEST(ParticleRecipe, MissingKeysKeepTheEmitterDefaultsAndASingleNumberSetsBothEnds) {
  auto r = ParticleRecipe::Parse(R"({"size":12,"lifetime":0.5})", "short");
  ASSERT_TRUE(r);
  ParticleEmitter e;
  const ParticleEmitter defaults;
  r->ApplyTo(e);
  EXPECT_FLOAT_EQ(e.startSize, 12);
  EXPECT_FLOAT_EQ(e.endSize, 12);
  EXPECT_FLOAT_EQ(e.lifetimeMin, 0.5f);
  EXPECT_FLOAT_EQ(e.lifetimeMax, 0.5f);
  EXPECT_EQ(e.sprite, defaults.sprite);
  EXPECT_FLOAT_EQ(e.speedMax, defaults.speedMax);
  EXPECT_EQ(e.bursts.size(), defaults.bursts.size());
}

// Parse has to give an empty result for each row and not skip the bad key, since a half-applied
// recipe would look like a working one. "[1,2]" is valid JSON but not an object, so being readable
// is not enough.
TEST(ParticleRecipe, ATypoOrAWrongValueRefusesTheWholeRecipe) {
  const char* bad[] = {
      "not json",
      "[1,2]",
      R"({"sprit":"FX_Crumb"})",                // unknown key
      R"({"sprite":""})",                       // empty sprite
      R"({"sprite":7})",                        // wrong kind
      R"({"maxParticles":0})",                  // nothing could ever live
      R"({"maxParticles":2.5})",                // not a whole number
      R"({"duration":0})",                      // a cycle of no length
      R"({"rate":-1})",                         // negative rate
      R"({"lifetime":[0.8,0.2]})",              // min above max
      R"({"lifetime":[0,0]})",                  // particles that never live
      R"({"size":[-1,4]})",                     // negative size
      R"({"gravity":[0]})",                     // not a vector
      R"({"startColor":"#FF00"})",              // short colour
      R"({"startColor":"FF0000"})",             // no hash
      R"({"endColor":"#GG0000"})",              // not hexadecimal
      R"({"bursts":[{"count":3,"when":0}]})",   // unknown burst key
      R"({"bursts":[{"time":0}]})",             // burst without count
      R"({"bursts":[{"time":-1,"count":3}]})",  // burst before the cycle
      R"({"loop":"yes"})",                      // not a flag
  };
  // The row's text is added to the failure message, because the loop would otherwise not tell
  // which one was accepted.
  for (const char* text : bad) EXPECT_FALSE(ParticleRecipe::Parse(text, "bad")) << text;
}

// An in-memory loader that counts requests, so a test can tell a cached recipe from one that was
// read again.
class MapLoader : public IResourceLoader {
 public:
  std::map<std::string, std::string> files;
  int reads = 0;
  std::optional<std::string> LoadText(std::string_view path) override {
    // Counted before the lookup, so a path that is not found counts as a read too. LoadBytes goes
    // through here and is counted the same way.
    ++reads;
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> LoadBytes(std::string_view path) override { return LoadText(path); }
  std::vector<std::string> List(std::string_view) override { return {}; }
};

TEST(ParticleRecipe, LoadReadsOnceThroughTheEngineResourcesAndRefusesBadFiles) {
  ResetLogOnce();
  Engine engine;
  MapLoader loader;
  loader.files["particles/Good"] = R"({"sprite":"FX_Star","rate":5})";
  loader.files["particles/Bad"] = R"({"sprite":"FX_Star","rat":5})";
  // Load takes a path but no loader, so the loader has to be in the engine's resources before the
  // first Load.
  engine.resources = &loader;
  auto good = ParticleRecipe::Load("particles/Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(*good->sprite, "FX_Star");
  // This compares handles, not contents: the second Load must return the very object the first one
  // made, with the read count still at 1.
  EXPECT_EQ(ParticleRecipe::Load("particles/Good"), good) << "cached";
  EXPECT_EQ(loader.reads, 1);
  // The misspelt "rat" refuses the file although its sprite is good. A missing file gives the same
  // null result, so a caller cannot tell the two apart by the result alone.
  EXPECT_EQ(ParticleRecipe::Load("particles/Bad"), nullptr);
  EXPECT_EQ(ParticleRecipe::Load("particles/Missing"), nullptr);
}

}  // namespace
}  // namespace sv
