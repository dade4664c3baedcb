// WidgetAdPresenter: the full-screen advertisement panel drawn with the widget toolkit: a dark
// backdrop that takes every press, the creative's sprite, the countdown and the close button
// ("AdPanel/Close", disabled until the network lets it close). Its objects survive scene loads and
// live as long as the engine; the presenter must not outlive the engine.
#pragma once

#include "platform/ad_presenter.h"

namespace sv {

class Engine;
class GameObject;
class Label;
class Sprite;
class Button;

class WidgetAdPresenter : public AdPresenter {
 public:
  static constexpr int kPanelDepth = 1000;  // above every popup of the game
  WidgetAdPresenter(Engine& engine, AdNetwork& ads) : engine_(engine), ads_(ads) {}

  void ShowAd(const AdScreen& screen) override;
  void UpdateAd(const AdScreen& screen) override;
  void HideAd() override;

  GameObject* Root() const { return root_; }

 private:
  void Build();
  Engine& engine_;
  AdNetwork& ads_;
  GameObject* root_ = nullptr;
  Sprite* creative_ = nullptr;
  Label* countdown_ = nullptr;
  Label* caption_ = nullptr;
  Button* close_ = nullptr;
};

}  // namespace sv
