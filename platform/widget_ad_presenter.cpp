/*
 * Shows one advertisement at a time on a panel that is built at the first ShowAd and then reused.
 * ShowAd sets what stays fixed for an ad and passes on to UpdateAd for the countdown and close
 * button; HideAd only deactivates the root. A close press goes to the ad network, and the panel
 * does not hide itself in response.
 */
#include "platform/widget_ad_presenter.h"

#include <cmath>

#include "engine/engine.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/sprite.h"

namespace sv {

namespace {
GameObject* Child(Engine& engine, const char* name, GameObject* parent, Vec2 pos) {
  GameObject* go = engine.CreateObject(name, parent->transform());
  go->transform()->localPosition = Vec3(pos, 0);
  return go;
}
}  // namespace

void WidgetAdPresenter::Build() {
  root_ = engine_.CreateObject("AdPanel");
  engine_.DontDestroyOnLoad(root_);
  root_->AddComponent<Panel>()->depth = kPanelDepth;

  auto* backdrop = Child(engine_, "Backdrop", root_, {0, 0})->AddComponent<Sprite>();
  backdrop->SetDimensions(720, 1280);
  backdrop->color = Color(0.04f, 0.03f, 0.06f, 0.92f);
  backdrop->collider = true;  // nothing below the ad takes a press

  creative_ = Child(engine_, "Creative", root_, {0, -20})->AddComponent<Sprite>();
  creative_->SetDimensions(640, 960);
  creative_->depth = 1;

  caption_ = Child(engine_, "Caption", root_, {-250, 580})->AddComponent<Label>();
  caption_->SetDimensions(180, 60);
  caption_->fontSize = 30;
  caption_->depth = 2;

  countdown_ = Child(engine_, "Countdown", root_, {170, 580})->AddComponent<Label>();
  countdown_->SetDimensions(120, 60);
  countdown_->fontSize = 40;
  countdown_->depth = 2;

  GameObject* closeObject = Child(engine_, "Close", root_, {290, 580});
  auto* closeLook = closeObject->AddComponent<Sprite>();
  closeLook->SetDimensions(96, 96);
  closeLook->color = Color(0.95f, 0.95f, 0.95f, 1);
  closeLook->depth = 3;
  auto* closeText = Child(engine_, "Label", closeObject, {0, 0})->AddComponent<Label>();
  closeText->SetDimensions(96, 96);
  closeText->text = "X";
  closeText->fontSize = 48;
  closeText->color = Color(0.1f, 0.1f, 0.1f, 1);
  closeText->depth = 4;
  close_ = closeObject->AddComponent<Button>();
  // The callback copies the network's address and not the presenter's, so it does not depend on
  // the presenter still existing; the network must exist whenever the button is pressed.
  AdNetwork* ads = &ads_;
  close_->onClick.push_back([ads] { ads->PressClose(); });
}

void WidgetAdPresenter::ShowAd(const AdScreen& screen) {
  if (!root_) Build();
  creative_->spriteName = screen.creative;
  caption_->text = screen.format == AdFormat::kRewarded ? "Reward" : "Ad";
  root_->SetActive(true);
  // Fills in the countdown and button at once, so nothing from the previous ad remains.
  UpdateAd(screen);
}

void WidgetAdPresenter::UpdateAd(const AdScreen& screen) {
  if (!root_) return;
  countdown_->text =
      screen.secondsLeft > 0 ? std::to_string(static_cast<int>(std::ceil(screen.secondsLeft))) : "";
  close_->isEnabled = screen.closeEnabled;
}

void WidgetAdPresenter::HideAd() {
  if (root_) root_->SetActive(false);
}

}  // namespace sv
