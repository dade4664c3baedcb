/*
 * Checks how queued platform events become the input state that game code polls, and how pause
 * events reach components and hooks. Each test queues events and then runs a frame, because the
 * queue is drained by the frame, not by Queue. Button and key edges last for that one frame, while
 * a held button stays set until its release.
 */
#include <vector>

#include "tests/support/engine_fixture.h"

namespace sv {
namespace {

using test::EngineTest;

class PauseListener : public Component {
  SV_COMPONENT(PauseListener)
  std::vector<bool> heard;

 protected:
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

InputEvent Pointer(InputEvent::Type t, float x, float y) {
  InputEvent e;
  e.type = t;
  e.pos = {x, y};
  return e;
}

TEST_F(EngineTest, PressAndReleaseInOneFrameBothShowAndTheNextFrameIsClear) {
  engine->input.Queue(Pointer(InputEvent::kPointerDown, 100, 200));
  engine->input.Queue(Pointer(InputEvent::kPointerUp, 120, 260));
  Frames(1);
  EXPECT_TRUE(engine->input.GetMouseButtonDown(0));
  EXPECT_TRUE(engine->input.GetMouseButtonUp(0));
  EXPECT_FALSE(engine->input.GetMouseButton(0));
  // The last event of the frame sets the position, so the release point wins over the press point.
  EXPECT_EQ(engine->input.mousePosition(), (Vec2{120, 260}));
  Frames(1);
  EXPECT_FALSE(engine->input.GetMouseButtonDown(0));
  EXPECT_FALSE(engine->input.GetMouseButtonUp(0));
}

TEST_F(EngineTest, AHandlerThatTakesAPressMarksThePointerOverTheInterfaceUntilRelease) {
  int seen = 0;
  engine->input.AddHandler([&](const InputEvent& e) {
    ++seen;
    // Only a press is ever taken. The release returns false, so the flag has to clear without the
    // handler's help.
    return e.type == InputEvent::kPointerDown && e.pos.y > 1000;  // a button strip at the top
  });
  engine->input.Queue(Pointer(InputEvent::kPointerDown, 360, 1100));
  Frames(1);
  EXPECT_TRUE(engine->input.pointerOverUI());
  EXPECT_TRUE(engine->input.GetMouseButton(0)) << "polling still sees the finger";
  engine->input.Queue(Pointer(InputEvent::kPointerUp, 360, 1100));
  Frames(1);
  // The flag is checked one frame after the release was delivered, not in the release frame
  // itself.
  Frames(1);
  EXPECT_FALSE(engine->input.pointerOverUI());
  engine->input.Queue(Pointer(InputEvent::kPointerDown, 360, 100));
  Frames(1);
  EXPECT_FALSE(engine->input.pointerOverUI()) << "a press on the field is the game's";
  // Press, release and press again: the handler is offered events it does not take as well.
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(Input::ScreenToWorld({0, 0}), (Vec2{-360, -640}));
}

TEST_F(EngineTest, PauseAndResumeReachComponentsAndHooksOnceEach) {
  auto* l = engine->CreateObject("l")->AddComponent<PauseListener>();
  std::vector<bool> hook;
  engine->AddPauseHook([&](bool p) { hook.push_back(p); });
  for (auto t : {InputEvent::kPause, InputEvent::kPause, InputEvent::kResume}) {
    InputEvent e;
    e.type = t;
    engine->input.Queue(e);
  }
  // All three events are handled in this one frame, so the pause is not lost to the resume that
  // follows it.
  Frames(1);
  EXPECT_EQ(l->heard, (std::vector<bool>{true, false})) << "a repeated pause is one pause";
  EXPECT_EQ(hook, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine->applicationPaused());
}

TEST_F(EngineTest, BackKeyShowsForOneFrame) {
  InputEvent e;
  e.type = InputEvent::kKeyDown;
  e.key = KeyCode::kEscape;
  engine->input.Queue(e);
  Frames(1);
  EXPECT_TRUE(engine->input.GetKeyDown(KeyCode::kEscape));
  Frames(1);
  EXPECT_FALSE(engine->input.GetKeyDown(KeyCode::kEscape));
}

}  // namespace
}  // namespace sv
