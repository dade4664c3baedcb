// Toggles, sliders and progress bars.
#include <cmath>
#include <string>
#include <vector>

#include "engine/tweener.h"
#include "tests/ui/ui_fixture.h"
#include "ui/play_tween.h"
#include "ui/progress_bar.h"
#include "ui/slider.h"
#include "ui/sprite.h"
#include "ui/toggle.h"

namespace sv::test {
namespace {

// Each toggle built here appends its name and a plus or minus to one shared string, so a test can
// check the order of notifications as well as the final values.
class ToggleTest : public UiTest {
 protected:
  Toggle* Make(const std::string& name, int group, bool on, Vec2 pos) {
    GameObject* go = Object(name, nullptr, pos);
    AddWidget(go, 80, 80);
    auto* t = go->AddComponent<Toggle>();
    t->group = group;
    // The starting value is set before the recording callback is attached, so `changes` holds only
    // what happens after setup.
    t->Set(on, false);
    t->onChange.push_back([this, t] { changes += t->gameObject()->name + (t->value() ? "+" : "-") + " "; });
    return t;
  }
  void Click(Vec2 p) {
    Down(p);
    Up(p);
  }
  std::string changes;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  Toggle* a = Make("A", 1, true, {-200, 0});
  Toggle* b = Make("B", 1, false, {0, 0});
  Toggle* c = Make("C", 1, false, {200, 0});
  Toggle* free = Make("Free", 0, false, {0, 300});
  // The clicks run in sequence on the same three toggles, so each row starts from the state the
  // row before it left.
  struct Step {
    Vec2 at;
    const char* expected;  // on/off of A B C after the click
  } steps[] = {
      {{0, 0}, "010"},    // B takes over from A
      {{0, 0}, "010"},    // clicking the one that is on keeps it on
      {{200, 0}, "001"},  // C
      {{-200, 0}, "100"},
  };
  for (const Step& s : steps) {
    Click(s.at);
    std::string got =
        std::string(a->value() ? "1" : "0") + (b->value() ? "1" : "0") + (c->value() ? "1" : "0");
    EXPECT_EQ(got, s.expected) << "after clicking " << s.at.x;
  }
  // The toggle that loses its turn reports before the one that gains it. The four clicks give only
  // three pairs, because the second click on B changes nothing and must not notify.
  EXPECT_EQ(changes, "A- B+ B- C+ C- A+ ");
  EXPECT_EQ(Toggle::GetActiveToggle(1), a);
  // Two clicks are needed: the first turns it on and the second turns it off again, which a toggle
  // in a group would refuse.
  Click({0, 300});
  Click({0, 300});
  EXPECT_FALSE(free->value());  // outside a group it flips both ways
  EXPECT_TRUE(a->value());      // and leaves the group alone
}

TEST_F(ToggleTest, InactiveMembersAreSwitchedOffToo) {
  Toggle* a = Make("A", 2, true, {-200, 0});
  Toggle* b = Make("B", 2, false, {0, 0});
  // A goes inactive while it is on, so switching B on has to reach a member that is not active at
  // that moment.
  a->gameObject()->SetActive(false);
  b->Set(true);
  EXPECT_FALSE(a->value());
  // Waking A must not bring back its old value, or the group would have two toggles on.
  a->gameObject()->SetActive(true);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
}

TEST_F(ToggleTest, OptionCanBeNoneLetsTheLastOneGo) {
  Toggle* a = Make("A", 3, true, {0, 0});
  // Without this flag the click below would leave A on, as the repeated click on B does in the
  // group test.
  a->optionCanBeNone = true;
  Click({0, 0});
  EXPECT_FALSE(a->value());
  EXPECT_EQ(Toggle::GetActiveToggle(3), nullptr);
}

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* go = Object("Slider", nullptr, {100, 0});
    // The value under a pointer is (x + 100) / 400, so x = 0 gives 0.25 and x = 200 gives 0.75.
    AddWidget(go, 400, 40);  // runs from x = -100 to 300
    slider = go->AddComponent<Slider>();
    slider->Set(0.5f, false);
    slider->onChange.push_back([this] { seen.push_back(slider->value()); });
  }
  Slider* slider = nullptr;
  std::vector<float> seen;
};

TEST_F(SliderTest, DragFollowsThePointerAndClampsAtTheEnds) {
  struct Step {
    float x, expected;
  } steps[] = {{0, 0.25f}, {300, 1}, {900, 1}, {-100, 0}, {-700, 0}, {200, 0.75f}};
  Down({0, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);  // a press jumps to the finger
  for (const Step& s : steps) {
    Move({s.x, 200});  // far off the track vertically: the drag still counts
    EXPECT_NEAR(slider->value(), s.expected, 1e-5f) << "x " << s.x;
  }
  Up({200, 200});
  // Checks every value the listener was given, not only the final ones. Unclamped, x = 900 would
  // report 2.5 and x = -700 would report -1.5.
  for (float v : seen) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
}

TEST_F(SliderTest, StepsSnapAndFillFollowsTheValue) {
  GameObject* fillGo = Object("Fill", slider->gameObject());
  auto* fill = fillGo->AddComponent<Sprite>();
  // A filled sprite shows the value through fillAmount; the plain widget in the progress bar test
  // is resized instead.
  fill->type = SpriteType::kFilled;
  GameObject* thumb = Object("Thumb", slider->gameObject());
  slider->foregroundWidget = fill;
  slider->thumb = thumb->transform();
  // Five steps mean four gaps, so the allowed values are 0, 0.25, 0.5, 0.75 and 1. The press at x
  // = 140 gives 240 / 400 = 0.6, which is nearest to 0.5, and 0.8 is nearest to 0.75.
  slider->numberOfSteps = 5;
  Down({140, 0});  // 0.6 snaps to 0.5
  Up({140, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  slider->Set(0.8f);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(thumb->transform()->localPosition.x, 100);  // 3/4 along -200..200
  // NaN compares false with everything, so a plain range check can let it through; the slider has
  // to end at 0.
  slider->Set(NAN);
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(UiTest, ProgressBarResizesAPlainForeground) {
  GameObject* go = Object("Bar");
  AddWidget(go, 300, 20);
  GameObject* fg = Object("Fg", go);
  Widget* w = AddWidget(fg, 300, 20);
  auto* bar = go->AddComponent<ProgressBar>();
  bar->foregroundWidget = w;
  bar->Set(0.2f);
  EXPECT_FLOAT_EQ(w->width, 60);
  // The foreground is only 60 wide by now, so reaching 300 proves the bar scales from the full
  // width and not from the current one. Without the clamp, 1.5 would give 450.
  bar->Set(1.5f);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_FLOAT_EQ(w->width, 300);
}

TEST_F(UiTest, PlayTweenPlaysItsGroupOnClickAndDisablesAfterReverse) {
  GameObject* target = Object("Target");
  auto* wd = AddWidget(target, 100, 100);
  (void)wd;
  auto* grow = target->AddComponent<TweenScale>();
  // Both tweens start switched off, so any movement seen later comes from the click.
  grow->SetEnabled(false);
  grow->from = {1, 1, 1};
  grow->to = {2, 2, 1};
  grow->duration = 0.1f;
  grow->tweenGroup = 1;
  auto* other = target->AddComponent<TweenAlpha>();
  other->SetEnabled(false);
  other->tweenGroup = 2;

  GameObject* header = Object("Header", nullptr, {0, 300});
  AddWidget(header, 100, 100)->collider = true;
  auto* play = header->AddComponent<PlayTween>();
  play->tweenTarget = target;
  play->tweenGroup = 1;
  // With this direction the first click plays forward to scale 2 and the second plays back to 1.
  play->playDirection = PlayTween::Direction::kToggle;
  play->disableWhenFinished = PlayTween::DisableCondition::kDisableAfterReverse;
  int finished = 0;
  play->onFinished.push_back([&] { ++finished; });

  Down({0, 300});
  Up({0, 300});
  Frames(10);
  EXPECT_FLOAT_EQ(target->transform()->localScale.x, 2);
  EXPECT_FALSE(other->enabled());  // another group stays still
  EXPECT_EQ(finished, 1);
  // The forward run has finished too, but only a finished reverse run may switch the target off.
  EXPECT_TRUE(target->activeSelf());
  Down({0, 300});
  Up({0, 300});
  Frames(10);
  EXPECT_FLOAT_EQ(target->transform()->localScale.x, 1);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(target->activeSelf());  // closed after playing back
}

TEST_F(UiTest, PanelTweensRunWhileTheGameIsPaused) {
  // Scaled time stands still from here on, so only a tween that runs on real time can move.
  engine.time.timeScale = 0;
  struct Case {
    bool realTime;
    float expectedX;
  } cases[] = {{true, 100}, {false, 0}};
  for (const Case& c : cases) {
    // Built the way a scene does: fields first, then waking.
    GameObject* built = nullptr;
    engine.BuildScene([&](Engine& e) {
      built = e.CreateObject("Built");
      auto* tw = built->AddComponent<TweenPosition>();
      tw->SetEnabled(false);
      tw->to = {100, 0, 0};
      tw->duration = 0.2f;
      built->AddComponent<Panel>()->realTimeTweens = c.realTime;
    });
    built->GetComponent<TweenPosition>()->PlayForward();
    // Enough frames to pass the 0.2 duration, so the real-time case is at its end point while the
    // other is still at 0.
    Frames(30);
    EXPECT_FLOAT_EQ(built->transform()->localPosition.x, c.expectedX) << "real time " << c.realTime;
    // The object is destroyed and a frame is run so that it is gone before the next case builds
    // its own.
    engine.Destroy(built);
    Frames(1);
  }
}

}  // namespace
}  // namespace sv::test
