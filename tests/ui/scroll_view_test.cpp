#include "ui/scroll_view.h"

#include <cmath>
#include <limits>

#include "tests/ui/ui_fixture.h"
#include "ui/center_on_child.h"
#include "ui/drag_scroll_view.h"

namespace sv::test {
namespace {

// A 400 x 600 window over `entries` rows of 400 x 100 stacked from the window's top edge down.
class ScrollTest : public UiTest {
 protected:
  ScrollView* Build(int entries, DragEffect effect = DragEffect::kMomentumAndSpring) {
    root = Object("Scroll");
    panel = AddPanel(root, 1);
    panel->clipping = PanelClipping::kSoftClip;
    panel->clipRect = {-200, -300, 400, 600};
    view = root->AddComponent<ScrollView>();
    view->dragEffect = effect;
    for (int i = 0; i < entries; ++i)
      AddButton("Entry" + std::to_string(i), root, {0, 250.f - 100.f * i}, 400, 100, 0, &clicks);
    Frames(1);
    return view;
  }
  float Offset() const { return panel->clipOffset.y; }
  // The content's travel range: the offset runs from -(content - window) (bottom) to 0 (top).
  float Lo() const { return -(contentHeight() - 600.f); }
  float contentHeight() const { return view->ContentBounds().h; }

  // Drags by `step` per frame for `n` frames, checking the offset after every frame.
  void DragFrames(Vec2 from, Vec2 step, int n, float lo, float hi) {
    Queue(InputEvent::kPointerDown, from);
    Frames(1);
    Vec2 p = from;
    for (int i = 0; i < n; ++i) {
      p += step;
      Queue(InputEvent::kPointerMove, p);
      Frames(1);
      ASSERT_GE(Offset(), lo - 0.01f) << "frame " << i;
      ASSERT_LE(Offset(), hi + 0.01f) << "frame " << i;
    }
    Queue(InputEvent::kPointerUp, p);
  }

  GameObject* root = nullptr;
  Panel* panel = nullptr;
  ScrollView* view = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, HardEndsHoldUnderTheFingerWithoutSpring) {
  Build(30, DragEffect::kMomentum);
  // Pull down at the top, then far past the bottom end.
  DragFrames({0, 0}, {0, -40}, 10, 0, 0);
  Frames(30);
  EXPECT_FLOAT_EQ(Offset(), 0);
  DragFrames({0, 0}, {0, 300}, 12, Lo(), 0);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    ASSERT_GE(Offset(), Lo() - 0.01f);
  }
  EXPECT_FLOAT_EQ(Offset(), Lo());
}

TEST_F(ScrollTest, SpringOvershootIsBoundedAndReturnsToTheEnd) {
  Build(30);
  float cap = 600 * view->maxOvershoot;
  DragFrames({0, 0}, {0, -60}, 10, -0.01f, cap);
  EXPECT_GT(Offset(), 1);  // the finger did pull past the top
  bool back = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ASSERT_LE(Offset(), cap);
    ASSERT_GE(Offset(), -0.01f);  // springing back never carries it into the list
    if (Offset() == 0) back = true;
  }
  EXPECT_TRUE(back);
  EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollTest, FlingGlidesAndStopsDeadAtTheBottomEnd) {
  Build(30);
  DragFrames({0, -280}, {0, 200}, 5, Lo(), 0);
  float released = Offset();
  Frames(1);
  EXPECT_GT(view->velocity().Length(), 0);  // it glides on
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    ASSERT_GE(Offset(), Lo() - 0.01f) << "frame " << i;
    ASSERT_LE(Offset(), released + 0.01f);  // a fling upwards only ever goes one way
  }
  EXPECT_FLOAT_EQ(Offset(), Lo());
  EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollTest, AGentleFlingGlidesPartWay) {
  Build(30);
  DragFrames({0, 0}, {0, 10}, 5, Lo(), 0);
  float released = Offset();
  Frames(120);
  EXPECT_LT(Offset(), released - 5);  // glided past where the finger let go
  EXPECT_GT(Offset(), Lo());
}

TEST_F(ScrollTest, ProgrammaticPositionClamps) {
  Build(30);
  const float lo = Lo();
  struct Case {
    float y, expected;
  } cases[] = {{0, 0},         {1, lo}, {0.5f, lo / 2},
               {-1, 0},        {2, lo}, {std::numeric_limits<float>::quiet_NaN(), 0},
               {0.25f, lo / 4}};
  for (const Case& c : cases) {
    view->SetDragAmount(0, c.y);
    EXPECT_NEAR(Offset(), c.expected, 0.01f) << "amount " << c.y;
    EXPECT_NEAR(view->dragAmount().y, c.expected / lo, 0.001f) << "amount " << c.y;
    // The content moved with the offset so the window stays over the same screen area.
    EXPECT_NEAR(root->transform()->localPosition.y, -c.expected, 0.01f);
    Rect clip = panel->WorldClipRect();
    EXPECT_NEAR(clip.y, -300, 0.01f);
  }
}

TEST_F(ScrollTest, SpringToBeyondAnEndStopsAtTheEnd) {
  Build(30);
  bool done = false;
  view->SpringTo({0, 99999, 0}, 8, [&] { done = true; });
  for (int i = 0; i < 300 && !done; ++i) {
    Frames(1);
    ASSERT_GE(Offset(), Lo() - 0.01f);
  }
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(Offset(), Lo());
}

TEST_F(ScrollTest, ShortContentRestsAtTheTop) {
  Build(3);  // 300 units of content in a 600 window
  DragFrames({0, 200}, {0, -30}, 5, -0.01f, 600);
  Frames(90);
  EXPECT_NEAR(Offset(), 0, 0.01f);
  view->SetDragAmount(0, 1);
  EXPECT_NEAR(Offset(), 0, 0.01f);
}

TEST_F(ScrollTest, DraggingTheListCancelsTheEntryClick) {
  Build(30);
  Down({0, 0});
  auto* entry = events->pressedObject()->GetComponent<Button>();
  EXPECT_EQ(entry->state(), Button::State::kPressed);
  Move({0, 50});
  EXPECT_TRUE(events->dragging());
  EXPECT_EQ(entry->state(), Button::State::kNormal);  // the list owns the gesture now
  Up({0, 50});
  EXPECT_EQ(clicks, 0);
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, EntriesOutsideTheWindowTakeNoPress) {
  Build(30);
  // Entry7's centre is at -450, below the window; a press there hits nothing.
  EXPECT_FALSE(Down({0, -450}));
  Up({0, -450});
  view->SetDragAmount(0, 0.5f);
  Down({0, 0});
  ASSERT_NE(events->pressedObject(), nullptr);
  EXPECT_EQ(events->pressedObject()->name, "Entry15");
  Up({0, 0});
}

TEST_F(ScrollTest, AStillFrameBehindTheListDragsIt) {
  Build(30);
  // A frame a little larger than the window; it does not move with the content.
  GameObject* frame = Object("Frame");
  AddWidget(frame, 440, 640, -1);
  frame->AddComponent<DragScrollView>()->scrollView = view;
  Down({210, 0});  // on the frame's rim, outside the window: no entry there
  ASSERT_EQ(events->pressedObject(), frame);
  Move({210, 150});
  Up({210, 150});
  EXPECT_NEAR(Offset(), -150, 0.01f);  // the list followed the finger up
  EXPECT_FLOAT_EQ(frame->transform()->localPosition.y, 0);
}

TEST_F(ScrollTest, CenterOnChildSettlesOnTheNearestPage) {
  // Five 400-wide pages in a horizontal pager.
  root = Object("Pager");
  panel = AddPanel(root, 0);
  panel->clipping = PanelClipping::kSoftClip;
  panel->clipRect = {-200, -300, 400, 600};
  view = root->AddComponent<ScrollView>();
  view->movement = ScrollMovement::kHorizontal;
  GameObject* pages = Object("Pages", root);
  auto* center = pages->AddComponent<CenterOnChild>();
  for (int i = 0; i < 5; ++i)
    AddButton("MainView_" + std::to_string(i), pages, {400.f * i, 0}, 400, 600, 0, nullptr);
  Frames(1);
  GameObject* reported = nullptr;
  center->onCenter.push_back([&] { reported = center->centeredObject(); });
  // Drag left by 260 slowly (hold still before letting go): page 1 is nearest.
  Queue(InputEvent::kPointerDown, {0, 0});
  Frames(1);
  for (int i = 1; i <= 13; ++i) {
    Queue(InputEvent::kPointerMove, {-20.f * i, 0});
    Frames(1);
  }
  Frames(12);
  Queue(InputEvent::kPointerUp, {-260, 0});
  Frames(120);
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->name, "MainView_1");
  EXPECT_NEAR(panel->clipOffset.x, 400, 0.01f);
  center->CenterOn(pages->transform()->GetChild(4));
  Frames(120);
  EXPECT_NEAR(panel->clipOffset.x, 1600, 0.01f);
  // Removed while its spring still runs: the spring ends without calling into it.
  center->CenterOn(pages->transform()->GetChild(0));
  engine.Destroy(center);
  Frames(120);
  EXPECT_NEAR(panel->clipOffset.x, 0, 0.01f);
}

}  // namespace
}  // namespace sv::test
