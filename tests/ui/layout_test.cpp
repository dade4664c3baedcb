// Grid and table placement, anchors, label fitting and what panels do to drawn items.
#include <string>
#include <vector>

#include "engine/render/render_context.h"
#include "tests/ui/ui_fixture.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/sprite.h"
#include "ui/table.h"

namespace sv::test {
namespace {

// Positions are local to the grid, and y grows upward, so later rows have negative y.
struct GridCase {
  Grid::Arrangement arrangement;
  int maxPerLine;
  std::vector<Vec2> expected;  // positions of the five active children
  Vec2 lastWithAll;            // the last child's once all six take cells
};

class GridTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, PlacesActiveChildrenInCells) {
  const GridCase& c = GetParam();
  GameObject* g = Object("Grid");
  std::vector<GameObject*> kids;
  // Starting at (999, 999) makes a child the grid does not move fail the comparison, even one
  // whose cell is (0, 0).
  for (int i = 0; i < 6; ++i) kids.push_back(Object("C" + std::to_string(i), g, {999, 999}));
  kids[2]->SetActive(false);  // takes no cell
  auto* grid = g->AddComponent<Grid>();
  grid->arrangement = c.arrangement;
  grid->maxPerLine = c.maxPerLine;
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  Frames(1);  // Start repositions
  std::vector<Vec2> got;
  for (GameObject* k : kids)
    if (k->activeSelf()) got.push_back(k->transform()->localPosition.xy());
  // Stops on a count mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x, c.expected[i].x) << "child " << i;
    EXPECT_FLOAT_EQ(got[i].y, c.expected[i].y) << "child " << i;
  }
  // Switching a child back on takes effect at the next reposition.
  kids[2]->SetActive(true);
  // With child 2 back, child 5 moves from the fifth cell to the sixth: with two per row, from (0,
  // -100) to (100, -100).
  grid->repositionNow = true;
  Frames(1);
  EXPECT_FLOAT_EQ(kids[5]->transform()->localPosition.x, c.lastWithAll.x);
  EXPECT_FLOAT_EQ(kids[5]->transform()->localPosition.y, c.lastWithAll.y);
}

// A maxPerLine of 0 keeps all children on one line; otherwise it is the length of a row when
// horizontal and of a column when vertical. With 2, the third cell is (0, -50) horizontally but
// (100, 0) vertically, and the fourth is (100, -50) either way.
INSTANTIATE_TEST_SUITE_P(Cases, GridTest,
                         ::testing::Values(GridCase{Grid::Arrangement::kHorizontal,
                                                    0,
                                                    {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}},
                                                    {500, 0}},
                                           GridCase{Grid::Arrangement::kHorizontal,
                                                    2,
                                                    {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}},
                                                    {100, -100}},
                                           GridCase{Grid::Arrangement::kVertical,
                                                    2,
                                                    {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}},
                                                    {200, -50}},
                                           GridCase{Grid::Arrangement::kVertical,
                                                    0,
                                                    {{0, 0}, {0, -50}, {0, -100}, {0, -150}, {0, -200}},
                                                    {0, -250}}));

// Reposition is called directly, so no frame has to run. A column is as wide as its widest item
// and a row as tall as its tallest, with padding on both sides.
TEST_F(UiTest, TableSizesColumnsAndRowsToTheirContent) {
  GameObject* t = Object("Table");
  // 2 columns; sizes (w x h): 100x40, 60x80 / 140x20, 20x20. Pivots vary to show bounds are used.
  struct Kid {
    float w, h;
    Vec2 pivot;
  } kids[] = {{100, 40, {0.5f, 0.5f}}, {60, 80, {0, 1}}, {140, 20, {1, 0}}, {20, 20, {0.5f, 0.5f}}};
  std::vector<GameObject*> gos;
  for (int i = 0; i < 4; ++i) {
    GameObject* k = Object("K" + std::to_string(i), t);
    Widget* w = AddWidget(k, kids[i].w, kids[i].h);
    w->pivot = kids[i].pivot;
    gos.push_back(k);
  }
  auto* table = t->AddComponent<Table>();
  table->columns = 2;
  table->padding = {5, 5};
  table->Reposition();
  // Column 0 is 140 wide, column 1 starts at 150 (+5 padding); row 0 is 80 tall, row 1 starts at -90.
  Rect expected[] = {{5, -45, 100, 40}, {155, -85, 60, 80}, {5, -115, 140, 20}, {155, -115, 20, 20}};
  // A rect holds its lower-left corner, and items sit at the top of their row. Item 1 has its top
  // at -5 and is 80 tall, so y is -85. Row 1 starts at -(5 + 80 + 5) = -90, so its 20-tall items
  // have y = -90 - 5 - 20 = -115.
  for (int i = 0; i < 4; ++i) {
    Rect r = gos[static_cast<size_t>(i)]->GetComponent<Widget>()->WorldRect();
    EXPECT_NEAR(r.x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(r.y, expected[i].y, 1e-3f) << i;
  }
}

// The second value of an anchor is a fraction across the target and the third an offset in units.
// The parent is centred on (100, 50), so it spans x -100 to 300 and y -50 to 150.
TEST_F(UiTest, AnchorsFollowTheParentWidgetAndTheScreen) {
  GameObject* parent = Object("Parent", nullptr, {100, 50});
  Widget* pw = AddWidget(parent, 400, 200);
  GameObject* child = Object("Child", parent);
  Widget* cw = AddWidget(child, 10, 30);
  // Stretch horizontally with a 20-unit margin; hang 10 below the parent's top, height kept.
  cw->leftAnchor = {true, 0, 20};
  cw->rightAnchor = {true, 1, -20};
  // The bottom is not anchored, so the child moves as a whole: its top goes to 150 - 10 = 140 and
  // its bottom to 110.
  cw->topAnchor = {true, 1, -10};
  cw->UpdateAnchors();
  Rect r = cw->WorldRect();
  EXPECT_FLOAT_EQ(r.x, 100 - 200 + 20);
  EXPECT_FLOAT_EQ(r.w, 360);
  EXPECT_FLOAT_EQ(r.yMax(), 50 + 100 - 10);
  EXPECT_FLOAT_EQ(r.h, 30);
  // Growing the parent carries the child along at the next frame.
  pw->width = 600;
  // The frame updates the anchors without a call to UpdateAnchors; 600 less two margins of 20
  // leaves 560.
  Frames(1);
  EXPECT_FLOAT_EQ(cw->WorldRect().w, 560);

  // No widget above: the sides of the virtual screen.
  GameObject* bar = Object("Bar");
  Widget* bw = AddWidget(bar, 10, 100);
  bw->leftAnchor = {true, 0, 0};
  bw->rightAnchor = {true, 1, 0};
  bw->bottomAnchor = {true, 0, 0};
  bw->UpdateAnchors();
  Rect b = bw->WorldRect();
  // The virtual screen is 720 x 1280 around the origin, so its left side is -360 and its bottom
  // -640.
  EXPECT_FLOAT_EQ(b.x, -360);
  EXPECT_FLOAT_EQ(b.w, 720);
  EXPECT_FLOAT_EQ(b.y, -640);
  EXPECT_FLOAT_EQ(b.h, 100);
}

TEST_F(UiTest, LabelOverflowModes) {
  FakeMeasurer m;
  struct Case {
    TextOverflow overflow;
    int maxLines;
    const char* text;
    float width, height;
    std::string printed;
    float fontSize;
  } cases[] = {
      // 20 characters at 20 units: 10 units each, 10 a line in 100 units.
      {TextOverflow::kWrap, 0, "abcdefghijklmnopqrst", 100, 20, "abcdefghijklmnopqrst", 20},
      {TextOverflow::kWrap, 1, "abcdefghijklmnopqrst", 100, 20, "abcdefghij", 20},
      {TextOverflow::kClamp, 0, "abcdefghijklmnopqrst", 100, 25, "abcdefghij", 20},
      {TextOverflow::kClamp, 0, "가나다라마바사아자차카타", 100, 25, "가나다라마바사아자차", 20},
      {TextOverflow::kClamp, 0, "가나다라마바사아자차카타", 100, 45, "가나다라마바사아자차카타", 20},
      {TextOverflow::kShrink, 0, "abcdefghijklmnopqrst", 100, 20, "abcdefghijklmnopqrst", 10},
      {TextOverflow::kShrink, 0, "short", 100, 20, "short", 20},
  };
  // A 25-high box holds one 20-unit line, so clamping keeps ten characters; 45 holds two lines,
  // enough for all twelve Hangul characters, which count once each although they take three bytes.
  // Shrinking ends at size 10, where 20 characters of 5 units fill one line; slightly larger text
  // needs two lines and passes the height of 20.
  for (const Case& c : cases) {
    GameObject* go = Object("L");
    auto* l = go->AddComponent<Label>();
    l->text = c.text;
    l->fontSize = 20;
    l->overflow = c.overflow;
    l->maxLines = c.maxLines;
    l->width = c.width;
    l->height = c.height;
    Vec2 size = l->Process(&m);
    EXPECT_EQ(l->printedText(), c.printed) << c.text << " overflow " << static_cast<int>(c.overflow);
    EXPECT_NEAR(l->printedFontSize(), c.fontSize, 0.3f) << c.text;
    // Wrapping without a line limit may leave the box: the first case needs 40 units of height and
    // has 20. With a line limit the height gets 100 units of slack, so the width is the tight
    // check there.
    if (c.overflow != TextOverflow::kWrap || c.maxLines > 0) {
      EXPECT_LE(size.y, c.height + (c.maxLines > 0 ? 100 : 0.01f)) << c.text;
      EXPECT_LE(size.x, c.width + 0.01f) << c.text;
    }
  }
  GameObject* go = Object("R");
  auto* l = go->AddComponent<Label>();
  l->text = "abcd";
  l->fontSize = 30;
  l->overflow = TextOverflow::kResize;
  l->Process(&m);
  // Four characters of 15 units make 60; kResize writes the measured size back to the label.
  EXPECT_FLOAT_EQ(l->width, 60);
  EXPECT_FLOAT_EQ(l->height, 30);
}

TEST_F(UiTest, PanelsSetDepthAlphaAndIntersectClipsDownTheTree) {
  GameObject* outer = Object("Outer", nullptr, {10, 0});
  Panel* po = AddPanel(outer, 3);
  po->alpha = 0.5f;
  po->clipping = PanelClipping::kSoftClip;
  po->clipRect = {-100, -100, 200, 200};
  po->clipSoftness = {4, 4};
  GameObject* inner = Object("Inner", outer, {50, 0});
  Panel* pi = AddPanel(inner, 7);
  pi->alpha = 0.5f;
  pi->clipping = PanelClipping::kSoftClip;
  pi->clipRect = {-100, -20, 200, 40};
  GameObject* s = Object("S", inner);
  auto* sprite = s->AddComponent<Sprite>();
  sprite->spriteName = "UI_Panel";
  sprite->depth = 2;
  sprite->color = Color(1, 1, 1, 0.8f);
  GameObject* after = Object("After", outer);  // a sibling of Inner: only the outer panel applies
  after->AddComponent<Sprite>()->depth = 1;
  // A widget's alpha fades what lies below it as well.
  GameObject* faded = Object("Faded", outer);
  AddWidget(faded, 10, 10)->color.a = 0.5f;
  GameObject* under = Object("Under", faded);
  auto* underSprite = under->AddComponent<Sprite>();
  underSprite->depth = 5;
  underSprite->color.a = 0.5f;

  DrawList list;
  FakeMeasurer m;
  RenderContext ctx(list, &m);
  CollectFrame(engine, ctx);
  // The three sprites give one item each; the plain widget on Faded draws nothing but still passes
  // its alpha down.
  ASSERT_EQ(list.Items().size(), 3u);
  // Panel depth outranks widget depth: the sprite on S has depth 2 and still comes after Under
  // with depth 5, because its panel is 7 and not 3.
  const DrawItem& a = list.Items()[0];  // panel depth 3 sorts first
  const DrawItem& u = list.Items()[1];
  const DrawItem& b = list.Items()[2];
  EXPECT_EQ(u.depth, 5);
  EXPECT_FLOAT_EQ(u.color.a, 0.5f * 0.5f * 0.5f);  // outer panel, the widget above, its own
  EXPECT_EQ(a.panelDepth, 3);
  // This sprite was given no name, so it comes out as a plain rectangle.
  EXPECT_EQ(a.kind, DrawKind::kRect);
  EXPECT_FLOAT_EQ(a.color.a, 0.5f);
  EXPECT_EQ(a.clipRect, (Rect{-90, -100, 200, 200}));
  EXPECT_EQ(b.panelDepth, 7);
  EXPECT_EQ(b.depth, 2);
  EXPECT_EQ(b.sprite, "UI_Panel");
  EXPECT_FLOAT_EQ(b.color.a, 0.8f * 0.25f);
  EXPECT_TRUE(b.clip);
  // Clip rects are relative to their panel's object. Inner stands at x = 10 + 50 = 60, so its
  // window spans -40 to 160; the outer one ends at 110, which leaves a width of 150.
  EXPECT_EQ(b.clipRect, (Rect{-40, -20, 150, 40}));  // inner window cut by the outer one
}

}  // namespace
}  // namespace sv::test
