// The authored animation controllers and particle recipes: each parses with the engine's own parser
// without anything being dropped, every state plays a clip that exists, and the controllers the game
// drives by name answer to exactly the trigger names the game fires and call back what it expects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_recipe.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/repo_files.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using test::ContentDir;
using test::ReadFile;
using Json = nlohmann::json;

// A folder that cannot be opened sets ec and leaves nothing to iterate, so the result is an empty
// list and not an exception. That is why the callers assert a minimum count before they loop. The
// sort is there because directory order is unspecified and failures should come in the same order
// on every machine.
std::vector<fs::path> JsonFiles(const char* folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ContentDir() / folder, ec))
    if (e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Gives null when the parser refuses the text, which Build turns into a test failure. The
// controller is moved into a shared pointer because that is the form in which Build hands it to
// the animator.
std::shared_ptr<AnimatorController> LoadController(const std::string& name) {
  auto parsed = AnimatorController::Parse(ReadFile(ContentDir() / "anim" / (name + ".json")), name);
  return parsed ? std::make_shared<AnimatorController>(std::move(*parsed)) : nullptr;
}

TEST(AnimContent, EveryControllerParsesWholeAndEveryStateHasItsClip) {
  const auto files = JsonFiles("anim");
  // Without this floor an empty or missing folder would leave the loop with nothing to do and the
  // test would pass.
  ASSERT_GE(files.size(), 6u) << "controllers missing from " << (ContentDir() / "anim");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = ReadFile(file);
    auto c = AnimatorController::Parse(text, file.string());
    ASSERT_TRUE(c);
    // A second, plain read of the same text, so the counts below come from what was written and
    // not from what the parser kept. The false turns parse exceptions off.
    const Json raw = Json::parse(text, nullptr, false);
    // The parser skips what it cannot use; content must not lean on that.
    EXPECT_EQ(c->transitions.size(), raw.value("transitions", Json::array()).size())
        << "a transition names an unknown state";
    // A missing list counts as an empty one, so a controller without the key compares 0 with 0.
    EXPECT_EQ(c->states.size(), raw.value("states", Json::array()).size());
    ASSERT_TRUE(c->FindState(c->defaultState)) << "default state " << c->defaultState;
    std::set<std::string> stateNames;
    for (const AnimState& s : c->states) {
      // insert reports false for a name already in the set. States are looked up by name, so two
      // of the same name could not be told apart.
      EXPECT_TRUE(stateNames.insert(s.name).second) << "state " << s.name << " twice";
      EXPECT_TRUE(c->FindClip(s.clip)) << "state " << s.name << " plays missing clip '" << s.clip << "'";
      EXPECT_GT(s.speed, 0) << s.name;
    }
    // Filled before the transitions are walked, because each condition is checked against the
    // declared name and type.
    std::map<std::string, AnimParamType> params;
    for (const AnimParam& p : c->parameters)
      EXPECT_TRUE(params.emplace(p.name, p.type).second) << "parameter " << p.name << " twice";
    for (const AnimTransition& t : c->transitions) {
      // "Any" is accepted as a source although no state needs to bear that name; other sources
      // must resolve to a state.
      EXPECT_TRUE(t.from == "Any" || c->FindState(t.from)) << "transition from unknown " << t.from;
      EXPECT_TRUE(t.hasExitTime || !t.conditions.empty()) << t.from << " -> " << t.to << " never fires";
      for (const AnimCondition& cond : t.conditions) {
        auto it = params.find(cond.param);
        // This has to be an ASSERT, since the iterator is dereferenced just below. Like the other
        // ASSERTs here it ends the whole test, so files later in the order are not looked at until
        // it passes.
        ASSERT_NE(it, params.end()) << t.from << " -> " << t.to << " tests undeclared " << cond.param;
        // Only trigger conditions have their parameter type checked. The other modes need just a
        // declared parameter.
        if (cond.mode == AnimCondition::kTrigger) {
          EXPECT_EQ(it->second, AnimParamType::kTrigger) << cond.param << " is no trigger";
        }
      }
    }
    for (const auto& [name, clip] : c->clips) {
      SCOPED_TRACE("clip " + name);
      EXPECT_EQ(clip.tracks.size(), raw["clips"][name]["tracks"].size()) << "a track was dropped";
      EXPECT_GT(clip.length, 0);
      for (const AnimTrack& tr : clip.tracks) {
        ASSERT_FALSE(tr.keys.empty()) << tr.path;
        for (size_t i = 0; i < tr.keys.size(); ++i) {
          EXPECT_GE(tr.keys[i].time, 0) << tr.path;
          // The small slack absorbs float rounding for a key placed exactly on the end. With a
          // length of 0.5 a key at 0.50005 passes and one at 0.51 fails.
          EXPECT_LE(tr.keys[i].time, clip.length + 1e-4f) << tr.path << " key after the clip's end";
          // The first key has no predecessor to compare with. Equal times are allowed: 0, 0.2, 0.2
          // passes, while 0, 0.3, 0.2 fails.
          if (i) {
            EXPECT_GE(tr.keys[i].time, tr.keys[i - 1].time) << tr.path << " keys out of order";
          }
        }
        // A sprite key carries its value as text, so an empty text would name no picture. Keys of
        // other properties are not checked for text.
        if (tr.property == AnimProperty::kSprite) {
          for (const AnimKey& k : tr.keys) {
            EXPECT_FALSE(k.text.empty()) << tr.path << " sprite key without name";
          }
        }
      }
      for (const AnimEvent& ev : clip.events) {
        EXPECT_FALSE(ev.function.empty());
        EXPECT_GE(ev.time, 0);
        EXPECT_LE(ev.time, clip.length + 1e-4f) << ev.function << " after the clip's end never fires";
      }
    }
  }
}

// Records the animation events that reach the object.
class EventLog : public Component {
  SV_COMPONENT(EventLog)
 public:
  std::vector<std::pair<std::string, float>> calls;
  // Answers true to every message, whatever its name, and keeps only the number of the argument.
  // Calls stay in order of arrival until a test clears them.
  bool OnMessage(std::string_view m, const MessageArg& a) override {
    calls.emplace_back(std::string(m), a.number);
    return true;
  }
  int Count(const std::string& f) const {
    int n = 0;
    for (auto& c : calls) n += c.first == f;
    return n;
  }
};

// Fixture for driving one controller on a real object tree. Build must run first: root, log and
// anim are null until then, and the other helpers use them unchecked. The log is never cleared
// here, so counts add up over a whole test unless the test clears it.
class AnimatedTree : public test::EngineTest {
 protected:
  // An object with the animator and the children its controller's tracks address.
  void Build(const std::string& controller, std::vector<std::string> children) {
    // A failed ASSERT returns from Build only and the calling test carries on, with root, log and
    // anim still null.
    auto c = LoadController(controller);
    ASSERT_TRUE(c) << controller;
    root = engine->CreateObject(controller);
    // A parent must stand before its children in the list, because the walk below looks up objects
    // that already exist. "Body/Ball" needs "Body" ahead of it.
    for (const std::string& path : children) {
      Transform* parent = root->transform();
      std::string rest = path;
      // Each pass steps down one path part and leaves the last part as the new object's name. For
      // "Count/3" the parent becomes Count and rest becomes "3"; a path without a slash skips the
      // loop and hangs directly under the root.
      for (size_t slash; (slash = rest.find('/')) != std::string::npos;) {
        parent = parent->Find(rest.substr(0, slash));
        rest = rest.substr(slash + 1);
      }
      GameObject* go = engine->CreateObject(rest, parent);
      go->AddComponent<SpriteRenderer>();
    }
    root->AddComponent<SpriteRenderer>();
    log = root->AddComponent<EventLog>();
    anim = root->AddComponent<Animator>();
    anim->controller = c;
    Frames(1);
  }
  // The path must name a child made by Build; neither the lookup nor the component is checked for
  // null.
  std::string SpriteOf(const char* path) {
    return root->transform()->Find(path)->gameObject()->GetComponent<SpriteRenderer>()->sprite;
  }
  // Reads the object's own flag, so a child can count as active even under an inactive parent.
  bool Active(const std::string& path) { return root->transform()->Find(path)->gameObject()->activeSelf(); }
  // Frames until the animator is in `state` (at most `seconds`); false when it never got there.
  bool RunUntil(const std::string& state, double seconds) {
    // Counts 60 frames to the second, so 3 seconds allow 180 frames. The state is tested before
    // each step: if the animator is already there, no frame runs. Tests therefore run a frame
    // after setting a trigger, or a wait for "Idle" could succeed before the animator has left it.
    // The last line covers the state reached by the final frame.
    for (int i = 0; i < seconds * 60; ++i) {
      if (anim->currentState() == state) return true;
      Frames(1);
    }
    return anim->currentState() == state;
  }
  GameObject* root = nullptr;
  EventLog* log = nullptr;
  Animator* anim = nullptr;
};

// name is the part shared by state and sprite names: "hipEgg" gives Enter_hipEgg_, Cheer_hipEgg_
// and Monster_hipEgg_Idle. entrance and cheer are the trigger names and follow no common pattern.
struct MonsterCase {
  const char* name;
  const char* entrance;
  const char* cheer;
};
// Spellings must match the controller letter for letter, including the mix of "Lemon" and "LeMon".
// The gangLemon row has the same trigger twice on purpose; a separate test below covers it.
const MonsterCase kMonsters[18] = {
    {"normalBlue", "New_Blue", "ComboNewBlue"},
    {"normalEgg", "New_Egg", "ComboNewEgg"},
    {"normalLemon", "New_Lemon", "ComboNewLemon"},
    {"normalOrange", "New_Orange", "ComboNewOrange"},
    {"normalPink", "New_Pink", "ComboNewPink"},
    {"normalChoco", "New_Choco", "ComboNewChoco"},
    {"hipBlue", "Blue", "ComboBlue"},
    {"hipEgg", "Egg", "ComboEgg"},
    {"hipLemon", "LeMon", "ComboLeMon"},
    {"hipOrange", "Orange", "ComboOrange"},
    {"hipPink", "Pink", "ComboPink"},
    {"hipChoco", "Choco", "ComboChoco"},
    {"gangBlue", "Blue_Gang", "Bluemon_Gang"},
    {"gangEgg", "Egg_Gang", "EggMon_Gang"},
    {"gangLemon", "LeMon_Gang", "LeMon_Gang"},
    {"gangOrange", "Orange_Gang", "OrangeMon_Gang"},
    {"gangPink", "Pink_Gang", "PinkMon_Gang"},
    {"gangChoco", "Choco_Gang", "ChocoMon_Gang"},
};

class MonsterAnim : public AnimatedTree {
 protected:
  // The base SetUp goes first because Build creates its objects through the fixture's engine.
  void SetUp() override {
    AnimatedTree::SetUp();
    Build("Monster", {"Body", "Body/Ball", "Stars"});
  }
};

// Entrance as the character display starts it: blend first, then the trigger; the delivery event must
// place the first ball exactly once, or play never starts (or starts twice).
TEST_F(MonsterAnim, EveryEntranceDeliversTheFirstBallOnceForAnyBlendValue) {
  for (const MonsterCase& m : kMonsters) {
    // The three whole values, one between two of them and one past the end. With 18 monsters that
    // makes 90 entrances.
    for (float blend : {0.f, 1.f, 2.f, 0.4f, 7.f}) {
      SCOPED_TRACE(std::string(m.name) + " blend " + std::to_string(blend));
      // One object serves all the rounds, so each is put back to the waiting state and starts with
      // an empty log; otherwise the count of one delivery would grow from round to round.
      anim->Play("Wait");
      log->calls.clear();
      anim->SetFloat("CharBlend", blend);
      anim->SetTrigger(m.entrance);
      Frames(1);
      // rfind with position 0 can only match at the start, so this is a "begins with" test. The
      // variant's suffix is left open, since 0.4 and 7 only have to land on some variant.
      EXPECT_EQ(anim->currentState().rfind(std::string("Enter_") + m.name + "_", 0), 0u)
          << anim->currentState();
      ASSERT_TRUE(RunUntil("Idle", 3));
      EXPECT_EQ(log->Count("CallTrueBall"), 1);
      EXPECT_EQ(SpriteOf("Body"), std::string("Monster_") + m.name + "_Idle");
      EXPECT_FALSE(Active("Body/Ball")) << "the made ball must be gone once the real one is placed";
      // These two events belong to a single monster each, so every other row must show zero.
      EXPECT_EQ(log->Count("GangPinkSecondBomb"), std::string(m.name) == "gangPink" ? 1 : 0);
      EXPECT_EQ(log->Count("PinkState"), std::string(m.name) == "hipPink" ? 1 : 0);
      // Reading the trigger as a bool tells whether it is still set. One left over could start a
      // second entrance later.
      EXPECT_FALSE(anim->GetBool(m.entrance)) << "trigger left pending";
    }
  }
}

TEST_F(MonsterAnim, TheBlendValuePicksTheVariant) {
  // Whole values must give the exact variant: blend 1 leads to Enter_normalLemon_1 and then
  // Cheer_normalLemon_1.
  const std::pair<float, const char*> cases[] = {{0.f, "_0"}, {1.f, "_1"}, {2.f, "_2"}};
  for (auto [blend, suffix] : cases) {
    anim->Play("Wait");
    anim->SetFloat("CharBlend", blend);
    anim->SetTrigger("New_Lemon");
    Frames(1);
    EXPECT_EQ(anim->currentState(), std::string("Enter_normalLemon") + suffix);
    // Jumps straight out of the entrance, so the cheer starts from idle with the same blend value
    // still set.
    anim->Play("Idle");
    anim->SetTrigger("ComboNewLemon");
    Frames(1);
    EXPECT_EQ(anim->currentState(), std::string("Cheer_normalLemon") + suffix);
  }
}

TEST_F(MonsterAnim, EveryCheerShowsTheMonstersCheerPoseAndComesBack) {
  for (const MonsterCase& m : kMonsters) {
    for (float blend : {0.f, 1.f, 2.f}) {
      SCOPED_TRACE(std::string(m.name) + " blend " + std::to_string(blend));
      anim->Play("Idle");
      log->calls.clear();
      anim->SetTrigger(m.cheer);  // the cheer fires first and sets the blend after
      anim->SetFloat("CharBlend", blend);
      // Trigger and blend are both set before any frame runs, so the late blend still counts for
      // this cheer.
      Frames(3);
      EXPECT_EQ(anim->currentState().rfind(std::string("Cheer_") + m.name + "_", 0), 0u)
          << anim->currentState();
      EXPECT_EQ(SpriteOf("Body"), std::string("Monster_") + m.name + "_Cheer");
      ASSERT_TRUE(RunUntil("Idle", 3));
      EXPECT_EQ(log->Count("CallTrueBall"), 0) << "a cheer must not place another ball";
    }
  }
}

TEST_F(MonsterAnim, ACheerDuringTheEntranceWaitsAndNeverCutsTheDeliveryShort) {
  anim->SetTrigger("New_Pink");
  // Far enough in to be inside the entrance and well before its end.
  Frames(5);
  anim->SetTrigger("ComboNewPink");
  ASSERT_TRUE(RunUntil("Idle", 3));
  EXPECT_EQ(log->Count("CallTrueBall"), 1);
  // The trigger set during the entrance must have stayed pending: nothing sets it again, yet idle
  // has to give way to the cheer within two frames.
  Frames(2);
  EXPECT_EQ(anim->currentState().rfind("Cheer_normalPink_", 0), 0u) << "the cheer plays once idle";
}

TEST_F(MonsterAnim, TheLemonGangsSharedTriggerEntersFirstAndCheersAfter) {
  // The state decides what the shared trigger means: from the start state it enters, from idle it
  // cheers. The final count spans both, one from the entrance and none from the cheer.
  anim->SetTrigger("LeMon_Gang");
  Frames(1);
  EXPECT_EQ(anim->currentState().rfind("Enter_gangLemon_", 0), 0u);
  ASSERT_TRUE(RunUntil("Idle", 3));
  anim->SetTrigger("LeMon_Gang");
  Frames(1);
  EXPECT_EQ(anim->currentState().rfind("Cheer_gangLemon_", 0), 0u);
  ASSERT_TRUE(RunUntil("Idle", 3));
  EXPECT_EQ(log->Count("CallTrueBall"), 1);
}

TEST_F(AnimatedTree, ComboBannerShowsTheNumberOfItsTriggerAndHidesAgain) {
  std::vector<std::string> children = {"Ribbon", "Burst", "Count"};
  // The digits hang under "Count", which is already in the list and so exists when they are
  // created.
  for (int n = 1; n <= 9; ++n) children.push_back("Count/" + std::to_string(n));
  Build("ComboBanner", children);
  for (int n = 1; n <= 9; ++n) {
    for (float blend : {0.f, 1.f}) {
      SCOPED_TRACE("combo " + std::to_string(n));
      anim->SetFloat("ComboBlend", blend);
      // For n = 3 and blend 1 the trigger is "3Combo" and the expected state "Combo3_1".
      anim->SetTrigger(std::to_string(n) + "Combo");
      Frames(6);
      EXPECT_EQ(anim->currentState(), "Combo" + std::to_string(n) + "_" + std::to_string(int(blend)));
      // Checks all nine digits, so one left on by an earlier round fails as well as a missing one.
      for (int k = 1; k <= 9; ++k) EXPECT_EQ(Active("Count/" + std::to_string(k)), k == n) << k;
      ASSERT_TRUE(RunUntil("Hidden", 2));
    }
  }
}

TEST_F(AnimatedTree, BossHopsOnMoveWithItsEffectsAndShakesWhileWarned) {
  Build("Boss", {"Figure"});
  ASSERT_TRUE(RunUntil("Idle", 2));
  EXPECT_EQ(log->Count("End_TS"), 1) << "the smoke of its arrival";
  anim->SetTrigger("Move");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Move");
  // The log still holds the arrival, so the counts of 1 below also say that arriving sends neither
  // event.
  ASSERT_TRUE(RunUntil("Idle", 2));
  EXPECT_EQ(log->Count("MoveBossFX"), 1);
  EXPECT_EQ(log->Count("Playfx_BossSmoke"), 1);
  // A bool stays set until it is cleared, unlike a trigger. That is what brings the boss back to
  // the shake after a hit, and why it must be cleared before idle can return.
  anim->SetBool("Warning", true);
  Frames(2);
  EXPECT_EQ(anim->currentState(), "Warning");
  anim->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Hit");
  EXPECT_TRUE(RunUntil("Warning", 1)) << "a hit while warned goes back to the shake";
  anim->SetBool("Warning", false);
  EXPECT_TRUE(RunUntil("Idle", 1));
}

TEST_F(AnimatedTree, TitleHandsStartUpOnOnceItHasPlayed) {
  Build("Title", {"Logo", "Money", "Shine"});
  // Brackets the event in time: none after 1 second, exactly one by 2.5 seconds, and still one at
  // 7.5 seconds.
  Frames(60);
  EXPECT_EQ(log->Count("NextStep"), 0) << "too early: the logo is still landing";
  Frames(90);
  EXPECT_EQ(log->Count("NextStep"), 1);
  Frames(300);
  EXPECT_EQ(log->Count("NextStep"), 1) << "the idle loop must not start the lobby again";
}

TEST_F(AnimatedTree, OpeningRunsOnlyOnItsTriggerAndEndsWithItsEvent) {
  Build("Opening", {"Ready", "Go"});
  // Two idle seconds show that the sequence does not start by itself. After the trigger it must
  // finish within two more and rest in its last state.
  Frames(120);
  EXPECT_EQ(log->Count("SetEndAnim"), 0);
  anim->SetTrigger("On");
  Frames(120);
  EXPECT_EQ(log->Count("SetEndAnim"), 1);
  EXPECT_EQ(anim->currentState(), "Done");
}

TEST_F(AnimatedTree, RewardPicturesCallBackWhenTheyHaveLanded) {
  Build("PuzzleReward", {"Picture", "Glow"});
  anim->SetTrigger("Start");
  Frames(90);
  EXPECT_EQ(log->Count("PuzzleSfx"), 1);
  anim->SetTrigger("End");
  Frames(2);
  EXPECT_EQ(anim->currentState(), "Gone");
}

// ---------------------------------------------------------------------------------------------------

TEST(ParticleContent, EveryRecipeParsesAndAPlayedOneEmitsAndFinishes) {
  const auto files = JsonFiles("particles");
  ASSERT_GE(files.size(), 25u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    auto recipe = ParticleRecipe::Parse(ReadFile(file), file.string());
    ASSERT_TRUE(recipe);
    // The sprite is optional in the parsed recipe and is dereferenced right below, so a missing
    // one has to stop the test here.
    ASSERT_TRUE(recipe->sprite) << "a recipe names its sprite";
    EXPECT_EQ(recipe->sprite->rfind("FX_", 0), 0u) << "particles use the white FX_ sprites";
    EXPECT_TRUE(fs::exists(ContentDir() / "art" / (*recipe->sprite + ".svg"))) << *recipe->sprite;

    // A fresh engine for each recipe keeps particles and frame numbers of the previous one out of
    // the counts.
    Engine engine;
    GameObject* go = engine.CreateObject("Fx");
    auto* em = go->AddComponent<ParticleEmitter>();
    recipe->ApplyTo(*em);
    em->Play();
    // The highest count is kept because a one-shot effect should be back at zero by the end, where
    // a final count alone could not tell it from one that never emitted.
    int peak = 0;
    for (int i = 0; i < 60 * 3; ++i) {
      engine.RunFrame(test::FrameDelta(engine.frame() + 1));
      peak = std::max(peak, em->aliveCount());
    }
    EXPECT_GT(peak, 0) << "nothing was emitted";
    // Looping effects keep emitting, so only one-shots must have died out after the 180 frames.
    if (!em->loop) {
      EXPECT_EQ(em->aliveCount(), 0) << "a one-shot effect is still alive after 3 s";
    }
  }
}

TEST(ParticleContent, EveryBallSkinHasABreakEffect) {
  // The two-digit format gives Break_00.json to Break_24.json.
  for (int i = 0; i < 25; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Break_%02d.json", i);
    EXPECT_TRUE(fs::exists(ContentDir() / "particles" / name)) << name;
  }
}

}  // namespace
}  // namespace sv
