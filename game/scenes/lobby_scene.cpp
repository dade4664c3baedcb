/*
 * Assembles the lobby out of SceneKit nodes and attaches the component that keeps its labels
 * current. BuildLobbyScene lays out the top bar and the mode tiles, then hands the label pointers
 * to LobbyPlaceholder, whose Update rewrites their text from DataManager. A tile press goes
 * straight to DataManager::GameStartCall. The scene relies on a DataManager that already exists:
 * without one, Awake sends the engine to the preload scene, and the later callbacks skip their
 * work on it.
 */
#include "game/scenes/lobby_scene.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/data/data_manager.h"
#include "game/data/game_enums.h"
#include "game/scenes/scene_kit.h"
#include "game/services/sound_manager.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/sprite.h"

namespace sv {
namespace {

// Puts a comma wherever the digits left, counting the current one, are a multiple of three. For
// 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The sign is set aside
// first so that it is not counted as a digit.
std::string Thousands(int n) {
  std::string d = std::to_string(n < 0 ? -n : n), out;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return n < 0 ? "-" + out : out;
}

// Keeps the counters current and does the lobby's start-up duties.
class LobbyPlaceholder : public Component {
  SV_COMPONENT(LobbyPlaceholder)

 public:
  Label* coins = nullptr;
  Label* stage = nullptr;
  std::vector<std::pair<int, Label*>> best;  // mode, label

 protected:
  void Awake() override {
    // Started straight into the lobby (a reload in development): go through start-up first.
    if (!DataManager::instance) {
      engine()->scenes.LoadScene(static_cast<int>(SceneType::Preload));
      return;
    }
    // The time scale belongs to the engine, not to this scene, so a value set elsewhere would
    // otherwise still apply here.
    engine()->time.timeScale = 1;
  }
  void Start() override {
    if (SoundManager::instance) SoundManager::instance->ChangeBGM(0);
    if (DataManager* dm = DataManager::instance; dm && !dm->longtimeUserReward())
      dm->LongTimeUserCheckAndGameSave();
  }
  // Polls the record every frame, so a changed coin count or best score shows up without any
  // notification. The label pointers have to be set by then; BuildLobbyScene does so right after
  // adding the component.
  void Update() override {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    coins->text = Thousands(dm->GetCoin());
    stage->text = kit::Term("Lobby_Stage") + " " + std::to_string(dm->CurGameStage());
    for (auto& [mode, label] : best)
      label->text = kit::Term("Lobby_Best") + " " + Thousands(dm->GetBestScore(mode));
  }
};

}  // namespace

void BuildLobbyScene(Engine& e, const LobbyLayout& L) {
  EventSystem::Ensure(e);
  GameObject* root = kit::Node(e, "Lobby", nullptr, {0, 0});
  root->AddComponent<Panel>()->depth = 0;
  kit::AddSprite(kit::Node(e, "Background", root, {0, 0}), "Lobby_Bg", {720, 1280}, 0, SpriteType::kSimple);
  GameObject* bar = kit::Node(e, "TopBar", root, {0, 580});
  kit::AddSprite(bar, "UI_TopBar", {720, 120}, 1);
  kit::AddSprite(kit::Node(e, "CoinIcon", root, L.coinsPos - Vec2{110, 0}), "Title_Money", {60, 60}, 2,
                 SpriteType::kSimple);
  auto* lp = root->AddComponent<LobbyPlaceholder>();
  lp->coins = kit::AddLabel(e, "Coins", root, L.coinsPos, "0", 40, 200, 2);
  lp->stage = kit::AddLabel(e, "Stage", root, {-200, 560}, "", 34, 260, 2);

  struct Tile {
    const char* name;
    const char* sprite;
    const char* term;
    GameMode mode;
  } tiles[] = {{"StageButton", "Lobby_Mode_Stage", "Lobby_Stage", GameMode::STAGE},
               {"ClassicButton", "Lobby_Mode_Classic", "Lobby_Classic", GameMode::CLASSIC},
               {"Ball100Button", "Lobby_Mode_Ball100", "Lobby_Ball100", GameMode::BALL100},
               {"ShootingButton", "Lobby_Mode_Shooting", "Lobby_Shooting", GameMode::SHOOTING}};
  for (int i = 0; i < 4; ++i) {
    // Two tiles to a row: i % 2 picks the column and i / 2 the row. With the default layout the
    // columns are at x -165 and 165, and the rows at y 230 and -130.
    Vec2 pos{(i % 2 ? 0.5f : -0.5f) * L.tileGap.x, L.tilesTop - static_cast<float>(i / 2) * L.tileGap.y};
    // Copied into a local so that the click handler captures a plain int; the tiles array is gone
    // once the builder returns.
    int mode = static_cast<int>(tiles[i].mode);
    Button* b = kit::AddButton(e, tiles[i].name, root, pos, L.tileSize, tiles[i].sprite, "", 2, [mode] {
      if (DataManager::instance) DataManager::instance->GameStartCall(mode);
    });
    // AddButton derives a pressed sprite name from the normal one; clearing it leaves the tile
    // without a pressed picture.
    b->pressedSprite.clear();
    Label* caption = kit::AddLabel(e, "Label", b->gameObject(), {0, -100}, kit::Term(tiles[i].term), 34,
                                   L.tileSize.x - 30, 3, Color::White());
    caption->effect = TextEffect::kOutline;
    caption->effectColor = kit::kInk;
    // Starts empty: Update fills in the text, using the mode stored beside the label.
    lp->best.emplace_back(
        mode, kit::AddLabel(e, "Best", root, pos + Vec2{0, L.bestOffsetY}, "", 28, L.tileSize.x, 3));
  }
}

}  // namespace sv
