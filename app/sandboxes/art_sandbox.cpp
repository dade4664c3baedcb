// The art sandbox: every sprite of content/art drawn by the game's own renderer at a size that fits
// its cell, with its name and natural size under it, a page at a time ("Art/Prev", "Art/Next").
// The last page plays the animation controllers of content/anim on the object trees they expect
// (content/anim/README.md): the 18 characters, a combo banner and a boss, started by "Art/Play/Enter",
// "Art/Play/Cheer", "Art/Play/Combo" and "Art/Play/Move"; "Art/Prev" on the first page goes there. The "art"
// dump section tells scripts the page, whether every sprite got a size from the atlas, and how often each
// animation event reached its object.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sandboxes/sandboxes.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_recipe.h"
#include "engine/render/sprite_catalog.h"
#include "engine/resources.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/sprite.h"

namespace sv {
namespace {

// Units have the origin at the screen's centre and y pointing up, on the 720 x 1280 root that
// BuildArtSandbox makes. Six columns of 118 take 708 of the 720, and seven rows of 158 hanging
// from y 530 end at -576, which is above the bottom edge at -640. Check both sums before changing
// a count or the cell size.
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

// One instance is shared through a shared_ptr by the button handlers, the dump section and the
// event receivers, so it outlives the builder. The raw pointers refer to objects and components of
// the scene and own nothing.
struct ArtSheetState {
  std::vector<std::string> names;
  std::vector<GameObject*> pages;
  std::vector<std::string> unsized;  // listed in art/ but unknown to the atlas
  int page = 0;
  Label* title = nullptr;
  std::map<std::string, int> events;  // animation event -> calls, on the animation page
  // The order of the monsters is the order of the kMonsterNames, kEnterTriggers and kCheerTriggers
  // tables, because the button handlers index them together.
  std::vector<Animator*> monsters, banners, bosses;
  std::vector<ParticleEmitter*> effects;
  ParticleEmitter* comboFx = nullptr;
  GameObject* controls = nullptr;  // the animation page's buttons, under the root for short tap paths
  int combo = 0;
};

// Stands in for the game's receivers of animation events (CharBallCreateAnim, BossControl, ...).
class ArtAnimEvents : public Component {
  SV_COMPONENT(ArtAnimEvents)

 public:
  std::shared_ptr<ArtSheetState> state;
  // A value may be nullptr, as AddEffect returns that when a recipe is absent; such an event is
  // still counted but plays nothing.
  std::map<std::string, ParticleEmitter*> effects;  // event -> the effect it plays here
  // Counts the call before looking for an effect, so events without an entry in the map show up in
  // the dump too. It returns true for whatever method name arrives.
  bool OnMessage(std::string_view method, const MessageArg&) override {
    if (state) ++state->events[std::string(method)];
    auto it = effects.find(std::string(method));
    if (it != effects.end() && it->second) it->second->Play();
    return true;
  }
};

// The position is relative to the parent; with a nullptr parent the object becomes a root of the
// scene.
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
  // Names of up to 15 characters stay whole, and so does a longer one that has no underscore.
  // "UI_Button_Pink_Pressed" has 22 characters, so its middle is 11; its underscores at 2, 9 and
  // 14 lie 9, 2 and 3 away, and the one at 9 wins, giving "UI_Button_" over "Pink_Pressed".
  if (name.size() <= 15) return name;
  size_t best = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '_') continue;
    // The positions are unsigned, so the smaller is taken from the larger; a plain difference
    // would wrap round for underscores left of the middle.
    auto off = [&](size_t p) { return p > name.size() / 2 ? p - name.size() / 2 : name.size() / 2 - p; };
    // The strict comparison keeps the earlier underscore when two are equally near.
    if (best == std::string::npos || off(i) < off(best)) best = i;
  }
  if (best == std::string::npos) return name;
  return name.substr(0, best + 1) + "\n" + name.substr(best + 1);
}

// Shows one page, hides the others and rewrites the title. The page number is clamped, so callers
// may step one past either end. With no pages it returns before touching the title, which is how
// the "Art" title of an empty sheet survives.
void ShowPage(ArtSheetState& s, int page) {
  if (s.pages.empty()) return;
  s.page = std::clamp(page, 0, static_cast<int>(s.pages.size()) - 1);
  for (size_t i = 0; i < s.pages.size(); ++i) s.pages[i]->SetActive(static_cast<int>(i) == s.page);
  // The animation page is recognised by its place alone: it has to be the last one pushed, and
  // controls must be set before the first call. Without controls the last page is an ordinary
  // sheet.
  const bool animations = s.controls && s.page == static_cast<int>(s.pages.size()) - 1;
  // The controls hang under the root and not under their page, so hiding the page doesn't hide
  // them; they need this switch of their own.
  if (s.controls) s.controls->SetActive(animations);
  char text[96];
  if (animations) {
    std::snprintf(text, sizeof text, "Art  %d / %d  animations", s.page + 1,
                  static_cast<int>(s.pages.size()));
  } else {
    std::snprintf(text, sizeof text, "Art  %d / %d  (%zu sprites)", s.page + 1,
                  static_cast<int>(s.pages.size()), s.names.size());
  }
  s.title->text = text;
}

// The background sprite sits on the button's own object and the caption on a child one depth
// higher. The caller gets the object back to attach its click handler and, for the animation
// controls, to widen the sprite.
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

Sprite* AddPicture(GameObject* go, const std::string& sprite, Vec2 size, int depth,
                   Vec2 pivot = {0.5f, 0.5f}) {
  auto* s = go->AddComponent<Sprite>();
  s->spriteName = sprite;
  s->type = SpriteType::kSimple;
  s->width = size.x;
  s->height = size.y;
  s->depth = depth;
  s->pivot = pivot;
  return s;
}

// An effect from its recipe in content/particles, waiting to be played; nullptr without the recipe.
ParticleEmitter* AddEffect(Engine& e, GameObject* parent, const std::string& recipe, Vec2 pos,
                           const std::shared_ptr<ArtSheetState>& state) {
  // The recipe is loaded before the node is made, so an absent recipe leaves no empty object in
  // the tree.
  auto r = ParticleRecipe::Load("particles/" + recipe);
  if (!r) return nullptr;
  auto* em = Node(e, "Effect_" + recipe, parent, pos)->AddComponent<ParticleEmitter>();
  r->ApplyTo(*em);
  // The seed comes from the list's length before this emitter joins it: 1 for the first effect, 2
  // for the second, and so on, so no two share one. It is set after ApplyTo, so the recipe can't
  // replace it.
  em->seed = static_cast<uint32_t>(state->effects.size() + 1);
  // Null emitters don't get this far, which lets the dump section call into the whole list without
  // a check.
  state->effects.push_back(em);
  return em;
}

// Puts the event receiver on the same object as the animator. Callers that want an effect on an
// event fetch that receiver with GetComponent afterwards, so this call has to come first.
Animator* AddAnimator(GameObject* go, const char* controller, const std::shared_ptr<ArtSheetState>& state) {
  go->AddComponent<ArtAnimEvents>()->state = state;
  auto* a = go->AddComponent<Animator>();
  a->controllerPath = std::string("anim/") + controller;
  return a;
}

// Three families of six colours, one family per row of the page. The index also picks the ball
// skin and the break effect, and the name is the middle of the sprite name: index 8 gives
// "Monster_hipLemon_Idle", "Ball_Skin_08" and "Break_08".
const char* const kMonsterNames[18] = {
    "normalBlue", "normalEgg", "normalLemon", "normalOrange", "normalPink", "normalChoco",
    "hipBlue",    "hipEgg",    "hipLemon",    "hipOrange",    "hipPink",    "hipChoco",
    "gangBlue",   "gangEgg",   "gangLemon",   "gangOrange",   "gangPink",   "gangChoco"};
// Parallel to kMonsterNames. The strings are handed to the animator as they stand, so the uneven
// spelling ("New_Lemon" but "LeMon") must not be tidied up here alone.
const char* const kEnterTriggers[18] = {"New_Blue",    "New_Egg",   "New_Lemon", "New_Orange", "New_Pink",
                                        "New_Choco",   "Blue",      "Egg",       "LeMon",      "Orange",
                                        "Pink",        "Choco",     "Blue_Gang", "Egg_Gang",   "LeMon_Gang",
                                        "Orange_Gang", "Pink_Gang", "Choco_Gang"};
const char* const kCheerTriggers[18] = {
    "ComboNewBlue", "ComboNewEgg", "ComboNewLemon", "ComboNewOrange", "ComboNewPink", "ComboNewChoco",
    "ComboBlue",    "ComboEgg",    "ComboLeMon",    "ComboOrange",    "ComboPink",    "ComboChoco",
    "Bluemon_Gang", "EggMon_Gang", "LeMon_Gang",    "OrangeMon_Gang", "PinkMon_Gang", "ChocoMon_Gang"};

// The trees of content/anim/README.md, built the way a scene builder would.
void BuildAnimationPage(Engine& e, GameObject* page, const std::shared_ptr<ArtSheetState>& state,
                        const ArtSheetLayout& L) {
  for (int i = 0; i < 18; ++i) {
    // Columns run from -295 to 295 and rows stand at 380, 210 and 40. Index 8 is column 2 of row
    // 1: x = -295 + 236 = -59, y = 380 - 170 = 210. The division i / 6 has to stay an integer one.
    const float x = -L.cell.x * 2.5f + L.cell.x * static_cast<float>(i % 6);
    const float y = 380.f - 170.f * static_cast<float>(i / 6);
    // The ground is centred 50 above the character's origin because the body stands on that
    // origin. It is a sibling of the character, not its parent, so the animated tree holds nothing
    // but Stars, Body and Body/Ball.
    GameObject* ground = Node(e, std::string("Cell_") + kMonsterNames[i], page, {x, y + 50});
    auto* g = ground->AddComponent<Sprite>();
    g->width = L.cell.x - 6;
    g->height = 164;
    g->color = L.cellColor;
    AddLabel(Node(e, "Name", ground, {0, -70}), kMonsterNames[i], L.nameSize, {L.cell.x - 8, 20}, L.ink, 2);
    GameObject* character = Node(e, kMonsterNames[i], page, {x, y});
    GameObject* stars = Node(e, "Stars", character, {0, 50});
    AddPicture(stars, "UI_ComboBurst", {120, 120}, 1);
    GameObject* body = Node(e, "Body", character, {0, 0});
    // The bottom-centre pivot puts the figure's feet on the origin, so changes of its height go
    // upwards.
    AddPicture(body, std::string("Monster_") + kMonsterNames[i] + "_Idle", {96, 96}, 2, {0.5f, 0});
    char skin[32];
    std::snprintf(skin, sizeof skin, "Ball_Skin_%02d", i);
    AddPicture(Node(e, "Ball", body, {0, 60}), skin, {28, 28}, 3);
    state->monsters.push_back(AddAnimator(character, "Monster", state));
    // The ball skin's break effect where the made ball lands.
    char breakFx[16];
    std::snprintf(breakFx, sizeof breakFx, "Break_%02d", i);
    // When the clip sends "CallTrueBall", the receiver plays this emitter. It hangs under the
    // character, 20 above its feet.
    character->GetComponent<ArtAnimEvents>()->effects["CallTrueBall"] =
        AddEffect(e, character, breakFx, {0, 20}, state);
  }

  GameObject* banner = Node(e, "Banner", page, {0, -140});
  banner->AddComponent<Widget>()->depth = 4;
  AddPicture(Node(e, "Burst", banner, {0, 0}), "UI_ComboBurst", {260, 260}, 4);
  AddPicture(Node(e, "Ribbon", banner, {0, 0}), "UI_Ribbon", {420, 100}, 5);
  GameObject* count = Node(e, "Count", banner, {0, 6});
  // Nine labels are stacked on one spot under Count, named "1" to "9". Nothing here chooses
  // between them; the Combo button just sends the banner's controller a trigger that carries the
  // number.
  for (int n = 1; n <= 9; ++n) {
    Label* l = AddLabel(Node(e, std::to_string(n), count, {0, 0}), std::to_string(n) + " Combo!", 40,
                        {360, 60}, Color::White(), 6);
    l->effect = TextEffect::kOutline;
    l->effectColor = L.ink;
  }
  state->banners.push_back(AddAnimator(banner, "ComboBanner", state));
  // This effect belongs to no event: the Combo button starts it directly. It sits at the banner's
  // position but under the page, so movement of the banner doesn't carry it along.
  state->comboFx = AddEffect(e, page, "ComboBurst", {0, -140}, state);

  GameObject* boss = Node(e, "Boss", page, {0, -390});
  GameObject* figure = Node(e, "Figure", boss, {0, 0});
  AddPicture(Node(e, "Body", figure, {0, 0}), "Boss_cakemon_Body", {296, 222}, 2);
  AddPicture(Node(e, "Face", figure, {0, 0}), "Boss_cakemon_00", {296, 222}, 3);
  state->bosses.push_back(AddAnimator(boss, "Boss", state));
  auto& bossFx = boss->GetComponent<ArtAnimEvents>()->effects;
  // Both events share a single emitter, made by one AddEffect call. Its parent is the page, 100
  // below the boss's starting point, so the smoke stays put when the boss moves.
  bossFx["Playfx_BossSmoke"] = bossFx["End_TS"] = AddEffect(e, page, "BossSmoke", {0, -490}, state);
}

}  // namespace

// Builds the sprite sheets first and the animation page after them, since ShowPage expects that
// page to be last. The first ShowPage call follows once pages, title and controls exist.
void BuildArtSandbox(Engine& engine) {
  const ArtSheetLayout L;
  EventSystem::Ensure(engine);
  auto state = std::make_shared<ArtSheetState>();
  if (engine.resources) {
    for (const std::string& file : engine.resources->List("art")) {
      // The length test rejects a bare ".svg" and also keeps the unsigned size() - 4 from wrapping
      // on shorter names.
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
  // Centre of the first column: -118 * 5 / 2 = -295, which makes the six columns symmetrical about
  // the middle.
  const float left = -L.cell.x * (L.columns - 1) * 0.5f;
  for (size_t i = 0; i < state->names.size(); ++i) {
    const std::string& name = state->names[i];
    // With 42 sprites to a page, sprite 50 falls on page 1 in slot 8, that is column 2 of row 1.
    // Its x is -295 + 236 = -59, its top edge 530 - 158 = 372 and its centre 293.
    const int page = static_cast<int>(i) / perPage, slot = static_cast<int>(i) % perPage;
    // A page is made when its first sprite comes up. The index grows by one at a time, so the page
    // wanted is either the last one or the next, and pages.back() below is the right parent.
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
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test.
    ground->color = name.rfind("FX_", 0) == 0 ? L.fxCellColor : L.cellColor;

    // Fitted into the box by its natural size, never enlarged past twice it (tiny dots stay tiny).
    const Vec2 natural = catalog.Size(name);
    // A sprite without a size is reported in the dump and still gets a cell, where it is drawn
    // over the full box at scale 1.
    if (natural.x <= 0 || natural.y <= 0) state->unsized.push_back(name);
    // The size check guards the divisions. A 200 x 50 sprite gets min(0.5, 2, 2) = 0.5 and is
    // drawn 100 x 25; a 10 x 10 one gets min(10, 10, 2) = 2 and is drawn 20 x 20.
    const float scale =
        natural.x > 0 && natural.y > 0 ? std::min({L.box / natural.x, L.box / natural.y, 2.f}) : 1.f;
    // The box starts 8 below the cell's top edge, so its centre is 79 - 8 - 50 = 21 above the
    // cell's. It ends at -29, and the name's label begins at -31.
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
  // This script stands for the whole of content/anim: if it can't be loaded there is no animation
  // page and no controls, and the sheets work alone.
  if (engine.resources && engine.resources->LoadText("anim/Monster")) {
    char pageName[16];
    std::snprintf(pageName, sizeof pageName, "Page%02d", static_cast<int>(state->pages.size()));
    GameObject* page = Node(engine, pageName, root, {0, 0});
    state->pages.push_back(page);
    BuildAnimationPage(engine, page, state, L);
    // The handlers copy the shared_ptr, which keeps the state alive for as long as the buttons
    // hold them. Centres 180 apart with buttons 170 wide leave gaps of 10.
    struct {
      const char* name;
      float x;
      std::function<void()> play;
    } buttons[] = {
        {"Enter", -270,
         [state] {
           for (size_t i = 0; i < state->monsters.size(); ++i) {
             // Sends each character back to "Wait" before its trigger, so a second tap starts the
             // entrance from the same state. Cheer has no such step.
             state->monsters[i]->Play("Wait");
             // The blend runs 0, 1, 2 along each row, so neighbours get different values.
             state->monsters[i]->SetFloat("CharBlend", static_cast<float>(i % 3));
             state->monsters[i]->SetTrigger(kEnterTriggers[i]);
           }
         }},
        {"Cheer", -90,
         [state] {
           for (size_t i = 0; i < state->monsters.size(); ++i) {
             state->monsters[i]->SetTrigger(kCheerTriggers[i]);
             state->monsters[i]->SetFloat("CharBlend", static_cast<float>(i % 3));
           }
         }},
        {"Combo", 90,
         [state] {
           // Counts 1 to 9 and round again: 0 gives 1, 8 gives 9, and 9 gives 9 % 9 + 1 = 1.
           // Number 4 then sends ComboBlend 0 and the trigger "4Combo".
           state->combo = state->combo % 9 + 1;
           for (Animator* a : state->banners) {
             a->SetFloat("ComboBlend", static_cast<float>(state->combo % 2));
             a->SetTrigger(std::to_string(state->combo) + "Combo");
           }
           if (state->comboFx) state->comboFx->Play();
         }},
        {"Move", 270,
         [state] {
           for (Animator* a : state->bosses) a->SetTrigger("Move");
         }},
    };
    state->controls = Node(engine, "Play", root, {0, 0});
    for (auto& b : buttons) {
      GameObject* go = AddPageButton(engine, b.name, state->controls, {b.x, -590}, b.name);
      go->GetComponent<Sprite>()->width = 170;
      go->GetComponent<Button>()->onClick.push_back(b.play);
    }
  }
  ShowPage(*state, 0);

  // Back from the first page is the last one (the animations), so scripts reach it in one tap.
  prev->GetComponent<Button>()->onClick.push_back([state] {
    // Without pages this asks for page -1, which ShowPage drops before clamping.
    ShowPage(*state, state->page == 0 ? static_cast<int>(state->pages.size()) - 1 : state->page - 1);
  });
  // Next doesn't wrap: on the last page the clamp in ShowPage keeps it there.
  next->GetComponent<Button>()->onClick.push_back([state] { ShowPage(*state, state->page + 1); });
  engine.dump.Set("art", [state] {
    nlohmann::json j;
    j["page"] = state->page;
    j["pages"] = static_cast<int>(state->pages.size());
    j["sprites"] = static_cast<int>(state->names.size());
    j["unsized"] = state->unsized;
    nlohmann::json shown = nlohmann::json::array();
    // The builder's layout is a default one too, so this page size agrees with it. If the builder
    // ever changes its own copy, this line has to follow.
    const int perPage = ArtSheetLayout{}.columns * ArtSheetLayout{}.rows;
    // On the animation page the first index is already past the last name, so "shown" is an empty
    // array there.
    for (int i = state->page * perPage;
         i < static_cast<int>(state->names.size()) && i < (state->page + 1) * perPage; ++i)
      shown.push_back(state->names[static_cast<size_t>(i)]);
    j["shown"] = shown;
    j["events"] = state->events;
    int alive = 0;
    for (const ParticleEmitter* em : state->effects) alive += em->aliveCount();
    j["particlesAlive"] = alive;
    j["effects"] = static_cast<int>(state->effects.size());
    return j;
  });
}

}  // namespace sv
