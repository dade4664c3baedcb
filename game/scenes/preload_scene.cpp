/*
 * Builds the start-up scene: the long-lived managers first, then the title screen, and last the
 * two popups. PreloadControl is the hub, as the toggles and most popup buttons only call into it,
 * and it reports the popup to show through onPopupChanged, which switches the popup roots. The
 * creation order of the managers matters, because the record's keys have to be in place before
 * DataManager wakes. Popups are built in full and then hidden, so showing one is only a matter of
 * activating its root.
 */
#include "game/scenes/preload_scene.h"

#include "engine/engine.h"
#include "engine/tweener.h"
#include "game/data/data_manager.h"
#include "game/data/dondestroy_manager.h"
#include "game/data/preload_control.h"
#include "game/data/preloader_anim_end.h"
#include "game/data/secure_keys_manager.h"
#include "game/scenes/scene_kit.h"
#include "game/services/sound_manager.h"
#include "platform/platform_services.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/sprite.h"
#include "ui/toggle.h"

namespace sv {
namespace {

// Builds the text from the last digit forward, adding a comma after every third digit. For 3000
// the three zeros go in first, then the comma, then the 3, giving 3,000. The test for '-' keeps
// -300 from turning into -,300.
std::string WithThousands(int n) {
  std::string digits = std::to_string(n);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count && count % 3 == 0 && *it != '-') out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}

// A modal box over a dim that takes every press below it.
GameObject* Popup(Engine& e, const char* name, GameObject* parent, const PreloadLayout& L) {
  GameObject* root = kit::Node(e, name, parent, {0, 0});
  // The popup has a panel of its own, so the small sprite depths used inside it (dim 0, box 1,
  // contents from 3) need not be fitted in among those of the title screen.
  root->AddComponent<Panel>()->depth = L.popupDepth;
  GameObject* dim = kit::Node(e, "Dim", root, {0, 0});
  kit::AddSprite(dim, "UI_Dim", {720, 1280}, 0, SpriteType::kSimple)->collider = true;
  kit::AddSprite(kit::Node(e, "Box", root, {0, 0}), "UI_Panel", L.popupSize, 1);
  return root;
}

}  // namespace

void BuildPreloadScene(Engine& e, const PreloadLayout& L) {
  EventSystem::Ensure(e);
  // The store gets its keys before anything reads the record: this object wakes first.
  e.CreateObject("SecureKeysManager")->AddComponent<SecureKeysManager>();
  e.CreateObject("DataManager")->AddComponent<DataManager>();
  GameObject* holder = e.CreateObject("DondestroyManager");
  holder->AddComponent<DondestroyManager>();
  // A child of the holder, so it shares the holder's lifetime.
  kit::Node(e, "SoundManager", holder, {0, 0})->AddComponent<SoundManager>();

  GameObject* root = kit::Node(e, "Preload", nullptr, {0, 0});
  root->AddComponent<Panel>()->depth = 0;
  kit::AddSprite(kit::Node(e, "Background", root, {0, 0}), "Title_Screen", {720, 1280}, 0,
                 SpriteType::kSimple);

  GameObject* logo = kit::Node(e, "Logo", root, L.logoPos);
  kit::AddSprite(logo, "Title_Logo_Plate", L.logoSize, 2, SpriteType::kSimple);
  Label* name =
      kit::AddLabel(e, "Name", logo, {0, 10}, "Sugar Volley", 72, L.logoSize.x - 80, 3, Color::White());
  name->effect = TextEffect::kOutline;
  name->effectColor = Color::RGBA8(150, 70, 100);
  // The pop-in starts at 60 percent and grows to full size. The name label is a child of the plate
  // and scales along with it.
  logo->transform()->localScale = {0.6f, 0.6f, 1};
  TweenScale* pop = TweenScale::Begin(logo, L.logoPopSeconds, {1, 1, 1});
  pop->method = TweenMethod::kBounceOut;
  // Runs on real time, so the logo still reaches full size when the game's time scale is changed
  // or zero.
  pop->ignoreTimeScale = true;

  // The title's end hands start-up on.
  kit::Node(e, "TitleAnim", root, {0, 0})->AddComponent<PreloaderAnimEnd>()->endAfterSeconds = L.titleSeconds;

  // Created before the toggles and popups because their handlers capture this pointer.
  auto* pc = root->AddComponent<PreloadControl>();
  // The same layout value is printed in the returning-player popup below, so the amount shown and
  // the amount held here agree.
  pc->RewardCount = L.returningRewardCoins;
  GameObject* winter = kit::Node(e, "SeasonWinter", root, {0, -360});
  kit::AddSprite(winter, "UI_Star", {64, 64}, 3, SpriteType::kSimple)->color = Color::RGBA8(200, 230, 255);
  GameObject* spring = kit::Node(e, "SeasonSpring", root, {0, -360});
  kit::AddSprite(spring, "UI_Star", {64, 64}, 3, SpriteType::kSimple);
  // Both markers sit at the same position. The order, winter then spring, is what PreloadControl
  // gets to index by.
  pc->SeasonObjSets = {winter, spring};

  // Developer toggles: test mode and reset stages, shown only in a development run.
  GameObject* dev = kit::Node(e, "DevToggles", root, {0, -520});
  Toggle* toggles[2] = {};
  const char* names[2] = {"TestMode", "ResetStages"};
  const char* texts[2] = {"Test mode", "Reset stages"};
  for (int i = 0; i < 2; ++i) {
    // Places the toggles at x -200 and 60, which leaves room for the label to the right of each
    // box.
    GameObject* t = kit::Node(e, names[i], dev, {-200.f + 260.f * static_cast<float>(i), 0});
    kit::AddSprite(t, "UI_Checkbox_Off", {64, 64}, 4, SpriteType::kSimple)->collider = true;
    Sprite* on =
        kit::AddSprite(kit::Node(e, "Check", t, {0, 0}), "UI_Checkbox_On", {64, 64}, 5, SpriteType::kSimple);
    kit::AddLabel(e, "Label", t, {110, 0}, texts[i], 26, 150, 5)->pivot = {0.5f, 0.5f};
    toggles[i] = t->AddComponent<Toggle>();
    toggles[i]->activeSprite = on;
  }
  // Runs only after both toggles exist: each handler copies the pointer array, and a copy taken
  // inside the loop above would still hold a null second entry. Whichever toggle changes, both
  // current values are passed on.
  for (Toggle* t : toggles)
    t->onChange.push_back(
        [pc, toggles] { pc->CheckTestModeStart(toggles[0]->value(), toggles[1]->value()); });
  pc->devToggles = {dev};

  // The returning-player popup: closing it, by its button or the back key, grants the reward.
  GameObject* returning = Popup(e, "ReturningPopup", root, L);
  kit::AddLabel(e, "Title", returning, {0, 190}, kit::Term("Returning_Title"), 44, L.popupSize.x - 60, 3);
  Label* msg = kit::AddLabel(e, "Message", returning, {0, 70}, kit::Term("Returning_Message"), 28,
                             L.popupSize.x - 80, 3);
  // AddLabel sets up a single line that shrinks to fit, 42 high at this font size. Wrapping needs
  // the larger height to hold several lines.
  msg->overflow = TextOverflow::kWrap;
  msg->height = 130;
  GameObject* reward = kit::Node(e, "Reward", returning, {0, -50});
  kit::AddSprite(kit::Node(e, "Coin", reward, {-90, 0}), "Title_Money", {64, 64}, 3, SpriteType::kSimple);
  kit::AddLabel(e, "myRewardCount", reward, {30, 0}, WithThousands(L.returningRewardCoins), 44, 200, 3);
  kit::AddButton(e, "OkButton", returning, {0, L.popupButtonY}, L.popupButtonSize, "UI_Button_Green",
                 kit::Term("Common_OK"), 4, [pc] { pc->CloseReturningPlayerPopup(); });
  // Hidden only after its children are in place; onPopupChanged below activates it.
  returning->SetActive(false);

  // The exit popup of the back key.
  GameObject* exitPup = Popup(e, "ExitPopup", root, L);
  Label* exitMsg =
      kit::AddLabel(e, "Message", exitPup, {0, 80}, kit::Term("Exit_Message"), 34, L.popupSize.x - 80, 3);
  exitMsg->overflow = TextOverflow::kWrap;
  exitMsg->height = 140;
  // Half a button plus half the gap. With a width of 260 this is 144, so the pair stands 28 apart
  // and ends at 274, inside the box's half width of 300.
  float bx = L.popupButtonSize.x / 2 + 14;
  kit::AddButton(e, "QuitButton", exitPup, {-bx, L.popupButtonY}, L.popupButtonSize, "UI_Button_Pink",
                 kit::Term("Exit_Quit"), 4, [&e] {
                   // The platform is told first when there is one; the engine is asked to quit in
                   // either case. The handler holds the engine by reference, so the engine must
                   // outlive this button.
                   if (PlatformServices* p = PlatformServices::Current()) p->App().Quit();
                   e.Quit();
                 });
  kit::AddButton(e, "CancelButton", exitPup, {bx, L.popupButtonY}, L.popupButtonSize, "UI_Button_Blue",
                 kit::Term("Common_Cancel"), 4, [pc] { pc->CloseExitPopup(); });
  exitPup->SetActive(false);

  // Both roots are set from the one value, so the popups are never shown together, and a value
  // that is neither of the two hides both.
  pc->onPopupChanged = [returning, exitPup](PreloadPopup p) {
    returning->SetActive(p == PreloadPopup::returningPlayer);
    exitPup->SetActive(p == PreloadPopup::exit);
  };
}

}  // namespace sv
