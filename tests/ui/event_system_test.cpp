/*
 * Checks which widget takes a press, when a press becomes a click, and how button states and tints
 * follow the pointer. The table-driven part builds two overlapping buttons under separate panels,
 * applies one change, and compares the pressed object, the result of Down and both click counters
 * with one expected name. The other tests each set up a small scene and send presses, moves and
 * releases, mostly straight through the fixture and in one test as queued events that take effect
 * when a frame runs. The order matters throughout: the pressed object is read before the release,
 * and destroyed objects need a frame to go away.
 */
#include "ui/event_system.h"

#include <functional>

#include "tests/ui/ui_fixture.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace sv::test {
namespace {

// Two overlapping buttons A and B, each under its own panel root; the case changes one thing.
struct RouteCase {
  const char* what;
  int panelA, depthA, panelB, depthB;
  // May be null, for rows where the depths alone decide.
  std::function<void(Button* a, Button* b)> tweak;
  const char* expected;  // "A", "B" or "" (nothing takes the press)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RouteCase; without it a failing case would be printed as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.what;
}

class RouteTest : public UiTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTest, PressGoesToTopMost) {
  const RouteCase& c = GetParam();
  GameObject* rootA = Object("RootA");
  AddPanel(rootA, c.panelA);
  GameObject* rootB = Object("RootB");
  AddPanel(rootB, c.panelB);
  int clicksA = 0, clicksB = 0;
  Button* a = AddButton("A", rootA, {0, 0}, 200, 100, c.depthA, &clicksA);
  // A spans x from -100 to 100 and B from -50 to 150. The press at x = 20 lies in both, so only
  // depth, tree order or the tweak can decide.
  Button* b = AddButton("B", rootB, {50, 0}, 200, 100, c.depthB, &clicksB);
  if (c.tweak) c.tweak(a, b);

  bool taken = Down({20, 10});
  // Read while the pointer is still down, because the release ends the press.
  GameObject* pressed = events->pressedObject();
  Up({20, 10});
  std::string who = pressed ? pressed->name : "";
  EXPECT_EQ(who, c.expected) << c.what;
  EXPECT_EQ(taken, who != "") << c.what;
  // The release is at the same point as the press, so the winner gets exactly one click and the
  // loser none.
  EXPECT_EQ(clicksA, who == "A" ? 1 : 0) << c.what;
  EXPECT_EQ(clicksB, who == "B" ? 1 : 0) << c.what;
}

// The rows with a tweak give A depth 5 over B's 0, so A would win untouched; a press that lands on
// B shows that the tweak took A out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteTest,
    ::testing::Values(
        RouteCase{"higher widget depth wins in one panel depth", 0, 5, 0, 3, nullptr, "A"},
        RouteCase{"equal depths: the later in tree order wins", 0, 1, 0, 1, nullptr, "B"},
        RouteCase{"panel depth beats widget depth", 2, 0, 1, 99, nullptr, "A"},
        RouteCase{"panel depth beats widget depth, other way", 1, 99, 2, 0, nullptr, "B"},
        RouteCase{"an inactive object never takes it", 0, 5, 0, 0,
                  [](Button* a, Button*) { a->gameObject()->SetActive(false); }, "B"},
        RouteCase{"an inactive parent panel hides it too", 0, 5, 0, 0,
                  [](Button* a, Button*) { a->transform()->parent()->gameObject()->SetActive(false); }, "B"},
        RouteCase{"a disabled button lets the press through", 0, 5, 0, 0,
                  [](Button* a, Button*) { a->isEnabled = false; }, "B"},
        RouteCase{"a switched-off button component lets it through", 0, 5, 0, 0,
                  [](Button* a, Button*) { a->SetEnabled(false); }, "B"},
        RouteCase{"a switched-off widget is no target", 0, 5, 0, 0,
                  [](Button* a, Button*) { a->gameObject()->GetComponent<Widget>()->SetEnabled(false); },
                  "B"},
        RouteCase{"both disabled: nothing takes it", 0, 5, 0, 0,
                  [](Button* a, Button* b) {
                    // Disabling A alone would let the press fall through to B, as an earlier row
                    // shows.
                    a->isEnabled = false;
                    b->isEnabled = false;
                  },
                  ""},
        RouteCase{"a fully transparent panel takes no press", 0, 5, 0, 0,
                  [](Button* a, Button*) {
                    // The alpha is set on the parent and the button itself is unchanged, so
                    // routing has to look up the tree.
                    a->transform()->parent()->gameObject()->GetComponent<Panel>()->alpha = 0;
                  },
                  "B"},
        RouteCase{"a faded-out widget above fades its buttons out of reach", 0, 5, 0, 0,
                  [](Button* a, Button*) {
                    a->transform()->parent()->gameObject()->AddComponent<Widget>()->color.a = 0;
                  },
                  "B"},
        RouteCase{"outside its panel's clip window it takes no press", 0, 5, 0, 0,
                  [](Button* a, Button*) {
                    Panel* p = a->transform()->parent()->gameObject()->GetComponent<Panel>();
                    p->clipping = PanelClipping::kSoftClip;
                    // The window starts at -100 and is 110 wide, so it ends at x = 10. Part of A
                    // is still inside it; what counts is the pressed point, not the button as a
                    // whole.
                    p->clipRect = {-100, -50, 110, 100};  // ends left of the press at x = 20
                  },
                  "B"}));

TEST_F(UiTest, BlockerWithoutHandlersSwallowsThePress) {
  int clicks = 0;
  AddButton("Under", nullptr, {0, 0}, 200, 200, 0, &clicks);
  GameObject* dim = Object("Dim");
  // A collider alone makes this a target, with no button on it. At depth 10 it covers the button
  // at depth 0.
  AddWidget(dim, 720, 1280, 10)->collider = true;
  // The press counts as taken although nothing reacts to it, so it reaches neither the button
  // below nor the game.
  EXPECT_TRUE(Down({0, 0}));
  Up({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events->pressedObject(), nullptr);
}

TEST_F(UiTest, ClickNeedsReleaseOverThePressedWidget) {
  int clicks = 0;
  AddButton("B", nullptr, {0, 0}, 100, 100, 0, &clicks);
  Down({0, 0});
  Move({30, 30});  // a drag no one takes, still over the button
  Up({30, 30});
  EXPECT_EQ(clicks, 1);
  Down({0, 0});
  // The button ends at x = 50, so this leaves it, and the press must not turn into a click.
  Move({200, 0});
  Up({200, 0});  // released off the button
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressedLookAndPointerOverUiThroughTheFrame) {
  GameObject* go = Object("B");
  auto* w = AddWidget(go, 100, 100);
  w->color = Color(1, 0.5f, 0.5f, 1);
  auto* b = go->AddComponent<Button>();
  Frames(1);
  Queue(InputEvent::kPointerDown, {0, 0});
  Frames(1);
  EXPECT_TRUE(engine.input.pointerOverUI());
  EXPECT_EQ(b->state(), Button::State::kPressed);
  // The tint multiplies the widget's own colour and does not replace it, which is why the green
  // channel starts at 0.5 and not at 1.
  EXPECT_FLOAT_EQ(w->color.g, 0.5f * b->pressedTint.g);
  Queue(InputEvent::kPointerUp, {0, 0});
  Frames(1);
  EXPECT_EQ(b->state(), Button::State::kNormal);
  // Back to exactly 0.5: tints must not pile up over repeated presses.
  EXPECT_FLOAT_EQ(w->color.g, 0.5f);
  b->isEnabled = false;
  Frames(1);
  EXPECT_FLOAT_EQ(w->color.g, 0.5f * b->disabledTint.g);
  // A press beside any widget is the game's.
  Queue(InputEvent::kPointerDown, {300, 300});
  Frames(1);
  EXPECT_FALSE(engine.input.pointerOverUI());
}

TEST_F(UiTest, ObjectDestroyedWhilePressedNeverClicks) {
  int clicks = 0;
  Button* b = AddButton("B", nullptr, {0, 0}, 100, 100, 0, &clicks);
  Down({0, 0});
  // From the next frame on `b` must not be used, so the test looks only at the counter.
  engine.Destroy(b->gameObject());
  Frames(1);  // gone at the end of the frame
  Up({0, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, APressWhoseReleaseWasLostDoesNotLockTheInterface) {
  int clicksA = 0, clicksB = 0;
  Button* a = AddButton("A", nullptr, {-100, 0}, 100, 100, 0, &clicksA);
  AddButton("B", nullptr, {100, 0}, 100, 100, 0, &clicksB);
  Down({-100, 0});
  // The same pointer goes down again, so the held press on A is dropped without a click and B
  // starts a new one.
  Down({100, 0});  // no release came in between
  Up({100, 0});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(a->state(), Button::State::kNormal);
  // A second finger while the first is down is ignored.
  InputEvent second;
  second.type = InputEvent::kPointerDown;
  second.pointerId = 1;
  // HandleEvent takes screen positions, while the fixture's Down, Move and Up take world points.
  second.pos = Input::WorldToScreen({100, 0});
  Down({-100, 0});
  // The extra finger is reported as taken, yet A stays the pressed object and B gets no click from
  // it.
  EXPECT_TRUE(events->HandleEvent(second));
  EXPECT_EQ(events->pressedObject(), a->gameObject());
  Up({-100, 0});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(UiTest, HoverFollowsTheMouseBetweenButtons) {
  Button* a = AddButton("A", nullptr, {-100, 0}, 100, 100, 0, nullptr);
  Button* b = AddButton("B", nullptr, {100, 0}, 100, 100, 0, nullptr);
  Move({-100, 0});
  EXPECT_EQ(a->state(), Button::State::kHover);
  // A single move has to clear the hover on A as well as set it on B.
  Move({100, 0});
  EXPECT_EQ(a->state(), Button::State::kNormal);
  EXPECT_EQ(b->state(), Button::State::kHover);
}

}  // namespace
}  // namespace sv::test
