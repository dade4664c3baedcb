// The art sandbox: every sprite of content/art drawn by the game's own renderer at a size that fits
// its cell, with its name and natural size under it, a page at a time ("Art/Prev", "Art/Next").
// The "art" dump section tells scripts the page and whether every sprite got a size from the atlas.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "engine/render/sprite_catalog.h"
#include "engine/resources.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/sprite.h"

namespace sv {
namespace {

struct ArtSheetLayout {
  int columns = 6;
  int rows = 7;
  Vec2 cell{118, 158};  // units per sprite, name included
  float box = 100;      // the sprite is fitted into a square this big
  float gridTop = 530;  // y of the top edge of the first row
  float headerY = 590;  // page title and buttons
  float nameSize = 14;  // font size of the sprite's name
  float sizeSize = 11;  // font size of its natural size
  Color background = Color::RGBA8(255, 246, 236);
  Color cellColor = Color::RGBA8(236, 226, 234);
  Color fxCellColor = Color::RGBA8(150, 128, 150);  // white particle sprites need a dark ground
  Color ink = Color::RGBA8(92, 54, 72);
};

struct ArtSheetState {
  std::vector<std::string> names;
  std::vector<GameObject*> pages;
  std::vector<std::string> unsized;  // listed in art/ but unknown to the atlas
  int page = 0;
  Label* title = nullptr;
};

GameObject* Node(Engine& e, const std::string& name, GameObject* parent, Vec2 pos) {
  GameObject* go = e.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = Vec3(pos, 0);
  return go;
}

Label* AddLabel(GameObject* go, const std::string& text, float size, Vec2 box, Color ink, int depth) {
  auto* l = go->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->width = box.x;
  l->height = box.y;
  l->color = ink;
  l->depth = depth;
  l->overflow = TextOverflow::kShrink;
  return l;
}

// Long names break at the underscore nearest their middle, so they stay readable at 14 units.
std::string TwoLines(const std::string& name) {
  if (name.size() <= 15) return name;
  size_t best = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '_') continue;
    auto off = [&](size_t p) { return p > name.size() / 2 ? p - name.size() / 2 : name.size() / 2 - p; };
    if (best == std::string::npos || off(i) < off(best)) best = i;
  }
  if (best == std::string::npos) return name;
  return name.substr(0, best + 1) + "\n" + name.substr(best + 1);
}

void ShowPage(ArtSheetState& s, int page) {
  if (s.pages.empty()) return;
  s.page = std::clamp(page, 0, static_cast<int>(s.pages.size()) - 1);
  for (size_t i = 0; i < s.pages.size(); ++i) s.pages[i]->SetActive(static_cast<int>(i) == s.page);
  char text[96];
  std::snprintf(text, sizeof text, "Art  %d / %d  (%zu sprites)", s.page + 1,
                static_cast<int>(s.pages.size()), s.names.size());
  s.title->text = text;
}

GameObject* AddPageButton(Engine& e, const char* name, GameObject* root, Vec2 pos, const char* icon) {
  GameObject* go = Node(e, name, root, pos);
  auto* bg = go->AddComponent<Sprite>();
  bg->spriteName = "UI_Button_Pink";
  bg->type = SpriteType::kSliced;
  bg->width = 120;
  bg->height = 64;
  bg->depth = 5;
  go->AddComponent<Button>()->pressedSprite = "UI_Button_Pink_Pressed";
  AddLabel(Node(e, "Label", go, {0, 2}), icon, 28, {100, 40}, Color::White(), 6);
  return go;
}

}  // namespace

void BuildArtSandbox(Engine& engine) {
  const ArtSheetLayout L;
  EventSystem::Ensure(engine);
  auto state = std::make_shared<ArtSheetState>();
  if (engine.resources) {
    for (const std::string& file : engine.resources->List("art")) {
      if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0)
        state->names.push_back(file.substr(0, file.size() - 4));
    }
  }

  GameObject* root = Node(engine, "Art", nullptr, {0, 0});
  root->AddComponent<Panel>()->depth = 0;
  auto* bg = root->AddComponent<Sprite>();
  bg->width = 720;
  bg->height = 1280;
  bg->depth = -10;
  bg->color = L.background;

  state->title = AddLabel(Node(engine, "Title", root, {0, L.headerY}), "", 30, {420, 50}, L.ink, 5);
  GameObject* prev = AddPageButton(engine, "Prev", root, {-285, L.headerY}, "<");
  GameObject* next = AddPageButton(engine, "Next", root, {285, L.headerY}, ">");

  const SpriteCatalog& catalog = SpriteCatalog::Instance();
  const int perPage = L.columns * L.rows;
  const float left = -L.cell.x * (L.columns - 1) * 0.5f;
  for (size_t i = 0; i < state->names.size(); ++i) {
    const std::string& name = state->names[i];
    const int page = static_cast<int>(i) / perPage, slot = static_cast<int>(i) % perPage;
    if (page >= static_cast<int>(state->pages.size())) {
      char pageName[16];
      std::snprintf(pageName, sizeof pageName, "Page%02d", page);
      state->pages.push_back(Node(engine, pageName, root, {0, 0}));
    }
    const float x = left + L.cell.x * static_cast<float>(slot % L.columns);
    const float top = L.gridTop - L.cell.y * static_cast<float>(slot / L.columns);
    GameObject* cell = Node(engine, name, state->pages.back(), {x, top - L.cell.y * 0.5f});
    auto* ground = cell->AddComponent<Sprite>();
    ground->width = L.cell.x - 6;
    ground->height = L.cell.y - 6;
    ground->depth = 0;
    ground->color = name.rfind("FX_", 0) == 0 ? L.fxCellColor : L.cellColor;

    // Fitted into the box by its natural size, never enlarged past twice it (tiny dots stay tiny).
    const Vec2 natural = catalog.Size(name);
    if (natural.x <= 0 || natural.y <= 0) state->unsized.push_back(name);
    const float scale =
        natural.x > 0 && natural.y > 0 ? std::min({L.box / natural.x, L.box / natural.y, 2.f}) : 1.f;
    GameObject* pic = Node(engine, "Sprite", cell, {0, L.cell.y * 0.5f - 8 - L.box * 0.5f});
    auto* sprite = pic->AddComponent<Sprite>();
    sprite->spriteName = name;
    sprite->type = SpriteType::kSimple;
    sprite->width = natural.x > 0 ? natural.x * scale : L.box;
    sprite->height = natural.y > 0 ? natural.y * scale : L.box;
    sprite->depth = 1;

    const Color ink = name.rfind("FX_", 0) == 0 ? Color::White() : L.ink;
    AddLabel(Node(engine, "Name", cell, {0, -L.cell.y * 0.5f + 30}), TwoLines(name), L.nameSize,
             {L.cell.x - 8, 36}, ink, 2);
    char size[32];
    std::snprintf(size, sizeof size, "%g x %g", static_cast<double>(natural.x),
                  static_cast<double>(natural.y));
    AddLabel(Node(engine, "Size", cell, {0, -L.cell.y * 0.5f + 8}), size, L.sizeSize, {L.cell.x - 8, 14}, ink,
             2)
        ->color.a = 0.7f;
  }
  if (state->names.empty()) {
    AddLabel(Node(engine, "Empty", root, {0, 0}), "No sprites in content/art", 32, {600, 60}, L.ink, 5);
    state->title->text = "Art";
  }
  ShowPage(*state, 0);

  prev->GetComponent<Button>()->onClick.push_back([state] { ShowPage(*state, state->page - 1); });
  next->GetComponent<Button>()->onClick.push_back([state] { ShowPage(*state, state->page + 1); });
  engine.dump.Set("art", [state] {
    nlohmann::json j;
    j["page"] = state->page;
    j["pages"] = static_cast<int>(state->pages.size());
    j["sprites"] = static_cast<int>(state->names.size());
    j["unsized"] = state->unsized;
    nlohmann::json shown = nlohmann::json::array();
    const int perPage = ArtSheetLayout{}.columns * ArtSheetLayout{}.rows;
    for (int i = state->page * perPage;
         i < static_cast<int>(state->names.size()) && i < (state->page + 1) * perPage; ++i)
      shown.push_back(state->names[static_cast<size_t>(i)]);
    j["shown"] = shown;
    return j;
  });
}

}  // namespace sv
