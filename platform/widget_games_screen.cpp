/*
 * Mirrors the client's current screen onto widgets. Sync compares it with the copy last shown,
 * does nothing when they match, and otherwise hides the panel or fills in its title and rows.
 * Widgets are built when a screen first opens and kept after that, so closing only deactivates
 * them. The close button just tells the client, and the panel disappears at the next Sync that
 * sees no screen.
 */
#include "platform/widget_games_screen.h"

#include "engine/engine.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/sprite.h"

namespace sv {

namespace {
GameObject* Child(Engine& engine, const std::string& name, GameObject* parent, Vec2 pos) {
  GameObject* go = engine.CreateObject(name, parent->transform());
  go->transform()->localPosition = Vec3(pos, 0);
  return go;
}
}  // namespace

void WidgetGamesScreen::Build() {
  root_ = engine_.CreateObject("GamesScreen");
  engine_.DontDestroyOnLoad(root_);
  root_->AddComponent<Panel>()->depth = kPanelDepth;
  auto* backdrop = Child(engine_, "Backdrop", root_, {0, 0})->AddComponent<Sprite>();
  backdrop->SetDimensions(720, 1280);
  backdrop->color = Color(0.08f, 0.1f, 0.16f, 0.96f);
  backdrop->collider = true;
  title_ = Child(engine_, "Title", root_, {0, 520})->AddComponent<Label>();
  title_->SetDimensions(600, 80);
  title_->fontSize = 48;
  title_->depth = 1;

  GameObject* closeObject = Child(engine_, "Close", root_, {0, -520});
  auto* look = closeObject->AddComponent<Sprite>();
  look->SetDimensions(240, 90);
  look->color = Color(0.95f, 0.95f, 0.95f, 1);
  look->depth = 1;
  auto* text = Child(engine_, "Label", closeObject, {0, 0})->AddComponent<Label>();
  text->SetDimensions(240, 90);
  text->text = "Close";
  text->fontSize = 40;
  text->color = Color(0.1f, 0.1f, 0.1f, 1);
  text->depth = 2;
  // Captured by pointer, so the client must exist as long as the button can be pressed.
  GameServicesClient* games = &games_;
  closeObject->AddComponent<Button>()->onClick.push_back([games] { games->CloseScreen(); });
}

void WidgetGamesScreen::Sync() {
  const GamesScreen& screen = games_.Screen();
  if (screen == shown_) return;
  shown_ = screen;
  if (screen.kind == GamesScreen::Kind::kNone) {
    if (root_) root_->SetActive(false);
    return;
  }
  if (!root_) Build();
  root_->SetActive(true);
  title_->text = screen.kind == GamesScreen::Kind::kLeaderboards ? "Leaderboards" : "Achievements";
  // Row labels are only ever added, up to the longest list so far. Row 0 sits at y = 400, and row
  // 3 at 400 - 90 * 3 = 130.
  while (rows_.size() < screen.rows.size()) {
    float y = 400 - 90.f * static_cast<float>(rows_.size());
    auto* row = Child(engine_, "Row" + std::to_string(rows_.size()), root_, {0, y})->AddComponent<Label>();
    row->SetDimensions(620, 80);
    row->fontSize = 32;
    row->align = TextAlign::kLeft;
    row->depth = 1;
    rows_.push_back(row);
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    bool used = i < screen.rows.size();
    // After a list of five, a list of two leaves labels 2 to 4 hidden for later use.
    rows_[i]->gameObject()->SetActive(used);
    if (!used) continue;
    const auto& r = screen.rows[i];
    rows_[i]->text =
        r.id + "   " +
        (screen.kind == GamesScreen::Kind::kLeaderboards ? std::to_string(r.score)
                                                         : std::string(r.unlocked ? "unlocked" : "locked"));
  }
}

}  // namespace sv
