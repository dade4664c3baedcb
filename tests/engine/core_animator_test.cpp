/*
 * Checks the animator's state machine by playing one JSON controller on a small object tree. The
 * fixture tests set parameters, step frames of 1/60 s and then read the current state, the event
 * calls and the transforms that the clips move. Clip events arrive as messages at a component on
 * the animator's own object, which records their numbers. The parser is also tested alone, without
 * an engine.
 */
#include <string>
#include <vector>

#include "engine/animator.h"
#include "tests/support/engine_fixture.h"

namespace sv {
namespace {

using test::EngineTest;

// Track paths are relative to the animator's object: "Body" is its child and the empty path is the
// object itself. An exitTime of 1 counts in clip lengths, so Throw ends after its 0.5 s clip, not
// after one second.
constexpr const char* kMonster = R"({
  "parameters":[{"name":"Throw","type":"trigger"},{"name":"Win","type":"bool"}],
  "defaultState":"Idle",
  "states":[{"name":"Idle","clip":"idle"},{"name":"Throw","clip":"throw"},{"name":"Cheer","clip":"cheer"}],
  "transitions":[
    {"from":"Any","to":"Throw","conditions":[{"param":"Throw"}]},
    {"from":"Throw","to":"Idle","hasExitTime":true,"exitTime":1},
    {"from":"Idle","to":"Cheer","conditions":[{"param":"Win","mode":"true"}]}],
  "clips":{
    "idle":{"length":1,"loop":true,"tracks":[{"path":"Body","property":"scaleY","keys":[[0,1],[0.5,1.1],[1,1]]}]},
    "throw":{"length":0.5,"tracks":[{"path":"Body","property":"rotation","keys":[[0,0],[0.5,-30]]}],
             "events":[{"time":0.25,"function":"FirstBallSet","number":3}]},
    "cheer":{"length":1,"loop":true,"tracks":[{"path":"","property":"posY","keys":[[0,0],[0.5,20],[1,0]]}]}}})";

class BallDelivery : public Component {
  SV_COMPONENT(BallDelivery)
  std::vector<float> calls;
  bool OnMessage(std::string_view m, const MessageArg& a) override {
    if (m != "FirstBallSet") return false;
    calls.push_back(a.number);
    return true;
  }
};

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto parsed = AnimatorController::Parse(kMonster, "test");
    ASSERT_TRUE(parsed);
    monster = engine->CreateObject("Monster");
    // The name and parent must match the track path "Body", or the throw clip has nothing to
    // rotate.
    body = engine->CreateObject("Body", monster->transform());
    delivery = monster->AddComponent<BallDelivery>();
    anim = monster->AddComponent<Animator>();
    anim->controller = std::make_shared<AnimatorController>(*parsed);
    Frames(1);
  }
  GameObject* monster = nullptr;
  GameObject* body = nullptr;
  BallDelivery* delivery = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipFiresItsEventOnceAndReturnsAtExitTime) {
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetTrigger("Throw");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Throw");
  EXPECT_FALSE(anim->GetBool("Throw")) << "the transition consumes its trigger";
  // Counted from the trigger, frame 11 is 0.18 s, short of the event at 0.25 s. Frame 21 is 0.35
  // s, past it, and frame 36 is 0.6 s, past the end of the clip.
  Frames(10);
  EXPECT_TRUE(delivery->calls.empty()) << "event at 0.25 s not yet reached";
  Frames(10);
  EXPECT_EQ(delivery->calls, (std::vector<float>{3}));
  Frames(15);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(delivery->calls.size(), 1u);
  EXPECT_NEAR(body->transform()->localRotation, -30, 1e-3) << "the clip's last value stays";
}

TEST_F(AnimatorTest, BoolConditionAndTracksOnSelf) {
  anim->SetBool("Win", true);
  Frames(16);
  EXPECT_EQ(anim->currentState(), "Cheer");
  EXPECT_GT(monster->transform()->localPosition.y, 5);
}

TEST_F(AnimatorTest, PausedGameTimeFreezesTheAnimator) {
  anim->SetTrigger("Throw");
  Frames(1);
  engine->time.timeScale = 0;
  // Two real seconds, four times the clip's length, so any leak of real time would fire the event
  // and leave Throw.
  Frames(120);
  EXPECT_EQ(anim->currentState(), "Throw");
  EXPECT_TRUE(delivery->calls.empty());
}

TEST(AnimatorControllerParse, RejectsWhatIsNotAController) {
  for (const char* bad : {"", "[1,2]", "{\"states\":"})
    EXPECT_FALSE(AnimatorController::Parse(bad, "bad")) << bad;
  auto c = AnimatorController::Parse(R"({"states":[{"name":"A","clip":"x"}],
      "transitions":[{"from":"A","to":"Missing","conditions":[{"param":"T"}]}],
      "clips":{"x":{"tracks":[{"property":"wobble","keys":[[0,1]]}]}}})",
                                     "partial");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->transitions.empty()) << "a transition to a missing state is dropped";
  EXPECT_TRUE(c->clips.at("x").tracks.empty()) << "an unknown property is dropped";
  // The JSON names no default state, so the only state takes that role.
  EXPECT_EQ(c->defaultState, "A");
}

}  // namespace
}  // namespace sv
