// The widgets sandbox: text in the five languages the game ships, a button, a toggle, a slider and
// a scroll view of 30 entries, for checking the toolkit by eye and from scenario scripts.
#include <cstdio>
#include <memory>
#include <string>

#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "ui/button.h"
#include "ui/drag_scroll_view.h"
#include "ui/event_system.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/scroll_view.h"
#include "ui/slider.h"
#include "ui/sprite.h"
#include "ui/toggle.h"

namespace sv {
namespace {

const Color kInk = Color::RGBA8(92, 54, 72);
const Color kCream = Color::RGBA8(255, 246, 236);

GameObject* Node(Engine& e, const char* name, GameObject* parent, Vec2 pos) {
  GameObject* go = e.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = Vec3(pos, 0);
  return go;
}

// Sliced is the default for the panels, buttons and track, which are stretched; the checkbox and
// thumb pass kSimple.
Sprite* AddSprite(GameObject* go, const std::string& name, float w, float h, int depth,
                  SpriteType type = SpriteType::kSliced) {
  auto* s = go->AddComponent<Sprite>();
  s->spriteName = name;
  s->type = type;
  s->width = w;
  s->height = h;
  s->depth = depth;
  return s;
}

// The box is one and a half times the font size high. Depth 10 lies above the sprites here, whose
// depths go up to 3.
Label* AddLabel(Engine& e, const char* name, GameObject* parent, Vec2 pos, const std::string& text,
                float size, float w, TextAlign align = TextAlign::kCenter, int depth = 10) {
  GameObject* go = Node(e, name, parent, pos);
  auto* l = go->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->width = w;
  l->height = size * 1.5f;
  l->align = align;
  l->color = kInk;
  l->depth = depth;
  l->overflow = TextOverflow::kShrink;
  return l;
}

// The list loop in BuildWidgetsSandbox runs to a fixed 30 and indexes this table, so the two
// counts must change together.
const char* const kDesserts[30] = {
    "Strawberry tart",  "Lemon meringue", "Chocolate eclair", "Matcha roll",      "Caramel flan",
    "Blueberry muffin", "Mango pudding",  "Cherry pie",       "Honey toast",      "Pistachio macaron",
    "Tiramisu",         "Peach cobbler",  "Vanilla custard",  "Apple strudel",    "Coconut jelly",
    "Raspberry mousse", "Banana split",   "Orange sorbet",    "Hazelnut praline", "Red bean bun",
    "Cream puff",       "Cinnamon swirl", "Maple waffle",     "Mint gelato",      "Plum cake",
    "Sesame cookie",    "Cheesecake",     "Rice cake",        "Pecan pie",        "Marshmallow cloud"};

}  // namespace

// The handlers below capture plain pointers to labels and widgets of this scene, so they are meant
// to run while those objects exist.
void BuildWidgetsSandbox(Engine& engine) {
  EventSystem::Ensure(engine);
  GameObject* root = Node(engine, "Widgets", nullptr, {0, 0});
  root->AddComponent<Panel>()->depth = 0;
  AddSprite(root, "", 720, 1280, -10)->color = kCream;

  AddLabel(engine, "Title", root, {0, 580}, "Widgets", 48, 600);
  Label* status = AddLabel(engine, "Status", root, {0, 520}, "Tap, toggle, slide or scroll", 28, 640);
  status->color = Color::RGBA8(150, 90, 120);

  // One natural sentence per language, with the language's own name beside it.
  struct Line {
    const char* name;
    const char* language;
    const char* text;
  } lines[] = {
      {"English", "English", "Break every brick before it reaches the bottom!"},
      {"Korean", "한국어", "벽돌이 바닥에 닿기 전에 모두 깨뜨려 보세요!"},
      {"Japanese", "日本語", "ブロックが下に届く前に、全部こわしてね！"},
      {"ChineseSimplified", "简体中文", "在砖块落到底部之前，把它们全部打碎吧！"},
      {"ChineseTraditional", "繁體中文", "在磚塊落到底部之前，把它們全部打碎吧！"},
  };
  GameObject* texts = Node(engine, "Languages", root, {0, 0});
  // The count is written out and must match lines[]. Rows go down from y 440 to 192; at 62 apart,
  // the panels of 56 leave gaps of 6.
  for (int i = 0; i < 5; ++i) {
    float y = 440.f - 62.f * static_cast<float>(i);
    GameObject* row = Node(engine, lines[i].name, texts, {0, y});
    AddSprite(row, "UI_Panel_Inner", 680, 56, 0);
    Label* tag = AddLabel(engine, "Language", row, {-318, 0}, lines[i].language, 22, 130, TextAlign::kLeft);
    // With the pivot at the left middle, x is the label's left edge. The language name starts at
    // -318 and the sentence at -190, ending at 320, inside the panel's right edge at 340.
    tag->pivot = {0, 0.5f};
    tag->color = Color::RGBA8(200, 90, 130);
    Label* text = AddLabel(engine, "Text", row, {-190, 0}, lines[i].text, 26, 510, TextAlign::kLeft);
    text->pivot = {0, 0.5f};
  }

  // A button that counts its taps.
  GameObject* button = Node(engine, "Button", root, {-170, 90});
  AddSprite(button, "UI_Button_Green", 300, 96, 1);
  auto* b = button->AddComponent<Button>();
  b->pressedSprite = "UI_Button_Green_Pressed";
  Label* caption = AddLabel(engine, "Label", button, {0, 4}, "Tap me", 34, 260);
  caption->color = Color::White();
  caption->effect = TextEffect::kShadow;
  caption->effectColor = Color::RGBA8(40, 110, 60, 200);
  // The count has to outlive this function, so the handler holds it through a shared_ptr; copies
  // of the handler share the same number.
  auto taps = std::make_shared<int>(0);
  b->onClick.push_back([caption, status, taps] {
    ++*taps;
    caption->text = "Tapped " + std::to_string(*taps);
    status->text = "The button was tapped " + std::to_string(*taps) + (*taps == 1 ? " time" : " times");
  });

  // A toggle with its check mark.
  GameObject* toggle = Node(engine, "Toggle", root, {110, 90});
  AddSprite(toggle, "UI_Checkbox_Off", 72, 72, 1, SpriteType::kSimple);
  GameObject* check = Node(engine, "Check", toggle, {0, 0});
  // Sits one depth above the empty box at the same place and size, so it covers the box when
  // shown. It becomes the toggle's activeSprite below.
  Sprite* on = AddSprite(check, "UI_Checkbox_On", 72, 72, 2, SpriteType::kSimple);
  Label* toggleText = AddLabel(engine, "Label", toggle, {56, 0}, "Music on", 28, 170, TextAlign::kLeft);
  toggleText->pivot = {0, 0.5f};
  auto* t = toggle->AddComponent<Toggle>();
  t->activeSprite = on;
  // Has to agree with the caption, which is written as "Music on" above and changes only through
  // onChange.
  t->startsActive = true;
  t->onChange.push_back([t, toggleText] { toggleText->text = t->value() ? "Music on" : "Music off"; });

  // A slider with a filled bar and a thumb.
  GameObject* slider = Node(engine, "Slider", root, {-110, -20});
  AddSprite(slider, "UI_Slider_Track", 400, 28, 1);
  // The track is 400 wide and centred, so -200 is its left end. With its pivot there, the bar
  // fills from left to right.
  GameObject* fill = Node(engine, "Fill", slider, {-200, 0});
  Sprite* fillSprite = AddSprite(fill, "UI_Slider_Fill", 400, 28, 2, SpriteType::kFilled);
  fillSprite->pivot = {0, 0.5f};
  GameObject* thumb = Node(engine, "Thumb", slider, {0, 0});
  AddSprite(thumb, "UI_Slider_Thumb", 56, 56, 3, SpriteType::kSimple);
  Label* volume = AddLabel(engine, "Value", root, {240, -20}, "Volume 50%", 26, 170);
  auto* s = slider->AddComponent<Slider>();
  s->foregroundWidget = fillSprite;
  s->thumb = thumb->transform();
  // Comes after the bar and thumb are assigned, so the slider already has them, and before the
  // handler is attached, which is why the caption above spells out 50% by hand.
  s->Set(0.5f, false);
  s->onChange.push_back([s, volume] {
    // Adding 0.5 before the cast rounds to the nearest percent: 0.678 gives 68.3 and shows 68,
    // where the cast alone would show 67.
    volume->text = "Volume " + std::to_string(static_cast<int>(s->value() * 100 + 0.5f)) + "%";
  });

  // A scroll view of 30 entries in a soft-clipped window.
  GameObject* frame = Node(engine, "ListFrame", root, {0, -360});
  AddSprite(frame, "UI_Panel", 640, 520, 0);
  GameObject* list = Node(engine, "List", root, {0, -360});
  auto* panel = list->AddComponent<Panel>();
  panel->depth = 1;
  panel->clipping = PanelClipping::kSoftClip;
  // The window is 600 x 460 centred on the list, which leaves a margin of 20 at the sides and 30
  // above and below inside the 640 x 520 frame.
  panel->clipRect = {-300, -230, 600, 460};
  panel->clipSoftness = {0, 16};
  auto* view = list->AddComponent<ScrollView>();
  view->movement = ScrollMovement::kVertical;
  frame->AddComponent<DragScrollView>()->scrollView = view;  // the frame and the gaps drag the list too
  // The entries are made at the origin and the Grid lays them out. Rows of 84 with panels of 74
  // leave gaps of 10, and thirty rows make 2520 units, far more than the window's 460, so there is
  // plenty to scroll.
  GameObject* grid = Node(engine, "Grid", list, {0, 190});
  auto* g = grid->AddComponent<Grid>();
  g->maxPerLine = 1;
  g->cellWidth = 0;
  g->cellHeight = 84;
  for (int i = 0; i < 30; ++i) {
    char name[16];
    // Numbered from 1 with two digits, Entry01 to Entry30, to match the number shown in the label.
    std::snprintf(name, sizeof name, "Entry%02d", i + 1);
    GameObject* entry = Node(engine, name, grid, {0, 0});
    AddSprite(entry, i % 2 ? "UI_Panel_Mint" : "UI_Panel_Pink", 560, 74, 1);
    auto* eb = entry->AddComponent<Button>();
    std::string text = std::to_string(i + 1) + ". " + kDesserts[i];
    AddLabel(engine, "Label", entry, {0, 0}, text, 28, 500);
    // The text is captured by copy, as the string is gone once this pass of the loop ends.
    eb->onClick.push_back([status, text] { status->text = "Picked " + text; });
  }
}

}  // namespace sv
