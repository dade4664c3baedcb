// PreloadControl: the title screen of the preload scene and the last steps of start-up: after the
// title animation (NextStep) it waits for the sign-in only when one can come, then either opens the
// returning-player popup or loads the lobby (CheckLongTimeReward). The back key closes the
// returning-player popup (which grants it, as its button does) or toggles the exit popup.
//
// It keeps the popup state; the widget toolkit draws it through onPopupChanged. CheckLongTimeReward
// acts once per preload screen, since a sign-in answer and the title's end can both ask for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace sv {

class GameObject;

enum class PreloadPopup { none, returningPlayer, exit };
const char* PreloadPopupName(PreloadPopup p);  // "none", "returningPlayer", "exit"

class PreloadControl : public Component {
  SV_COMPONENT(PreloadControl)

 public:
  static PreloadControl* instance;
  ~PreloadControl() override;

  // ---- Scene values ----
  std::vector<GameObject*> SeasonObjSets;  // [0] December, [1] the rest of the year
  std::vector<GameObject*> devToggles;     // shown only in a development run
  int RewardCount = 3000;                  // the coin amount the returning-player popup shows

  // ---- State ----
  bool isExitOpen = false;
  bool systemPupOpen = false;  // the returning-player popup (SystemMessagePup isOpen)
  bool waitingForSignIn = false;
  std::string testModeLabel;  // "TEST MODE" / "LIVE MODE"
  std::function<void(PreloadPopup)> onPopupChanged;

  PreloadPopup popup() const;
  void NextStep();
  void CheckLongTimeReward();
  // The returning-player popup's button, and the back key while it is open.
  void CloseReturningPlayerPopup();
  void OpenExitPopup();
  void CloseExitPopup();
  void OnBackKey();
  // The developer toggles (development runs only).
  void CheckTestModeStart(bool testMode, bool resetStages);

  bool OnMessage(std::string_view method, const MessageArg& arg) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Changed();
  bool settled_ = false;
};

}  // namespace sv
