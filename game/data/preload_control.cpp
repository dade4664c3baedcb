/*
 * Carries start-up from the end of the title to the lobby and tracks which popup is showing.
 * NextStep decides whether a sign-in is worth waiting for; CheckLongTimeReward then reads the
 * stored longtimeUserReward flag to choose between popup and lobby. Closing the returning-player
 * popup leads to the lobby too, through GameResetReward. Popup flags are changed before Changed()
 * runs, so the listener receives the resulting state.
 */
#include "game/data/preload_control.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "game/data/data_manager.h"

namespace sv {

PreloadControl* PreloadControl::instance = nullptr;

const char* PreloadPopupName(PreloadPopup p) {
  switch (p) {
    case PreloadPopup::returningPlayer:
      return "returningPlayer";
    case PreloadPopup::exit:
      return "exit";
    case PreloadPopup::none:
      break;
  }
  return "none";
}

PreloadControl::~PreloadControl() {
  // Cleared only while it still points here, so a late teardown cannot erase a newer screen's
  // pointer.
  if (instance == this) instance = nullptr;
}

PreloadPopup PreloadControl::popup() const {
  // The returning-player popup wins when both flags are set; once it closes, popup() reports exit
  // again.
  if (systemPupOpen) return PreloadPopup::returningPlayer;
  if (isExitOpen) return PreloadPopup::exit;
  return PreloadPopup::none;
}

void PreloadControl::Start() {
  instance = this;
  DataManager* dm = DataManager::instance;
  // Without a data manager or clock this is false, so set 1 shows; sets past index 1 are switched
  // off either way.
  const bool december = dm && dm->deps().clock && dm->Now().month == 12;
  for (size_t i = 0; i < SeasonObjSets.size(); ++i) {
    if (SeasonObjSets[i]) SeasonObjSets[i]->SetActive(december ? i == 0 : i == 1);
  }
  const bool dev = dm && dm->IsDevelopmentRun();
  for (GameObject* t : devToggles) {
    if (t) t->SetActive(dev);
  }
}

void PreloadControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PreloadControl::Changed() {
  if (onPopupChanged) onPopupChanged(popup());
}

void PreloadControl::NextStep() {
  DataManager* dm = DataManager::instance;
  if (!dm || !dm->deps().store) {
    CheckLongTimeReward();
    return;
  }
  const ISettingsStore& store = *dm->deps().store;
  // The key must exist and hold false: a player with no stored answer does not count as signed out
  // and still waits.
  const bool signedOut = store.HasKey("GoogleLogin_") && !store.GetBool("GoogleLogin_");
  if (!dm->IsNetworkReachable() || dm->IsDevelopmentRun() || signedOut) {
    CheckLongTimeReward();
  } else if (!settled_) {
    waitingForSignIn = true;  // the sign-in chain calls CheckLongTimeReward
  }
}

void PreloadControl::CheckLongTimeReward() {
  if (settled_) return;
  settled_ = true;
  waitingForSignIn = false;
  DataManager* dm = DataManager::instance;
  if (!dm) return;
  if (!dm->longtimeUserReward()) {
    systemPupOpen = true;
    Changed();
  } else {
    dm->SceneLoad(SceneType::Lobby);
    dm->SetFirebaseAnalyticsStageClearLog(FirebaseType::new_user, 0);
  }
}

void PreloadControl::CloseReturningPlayerPopup() {
  if (!systemPupOpen) return;
  // Cleared before the grant, so a second press stops at the check above and GameResetReward runs
  // once per opening.
  systemPupOpen = false;
  Changed();
  if (DataManager::instance) DataManager::instance->GameResetReward();
}

void PreloadControl::OpenExitPopup() {
  isExitOpen = true;
  Changed();
}

void PreloadControl::CloseExitPopup() {
  isExitOpen = false;
  Changed();
}

void PreloadControl::OnBackKey() {
  if (systemPupOpen) {
    CloseReturningPlayerPopup();
  } else if (!isExitOpen) {
    OpenExitPopup();
  } else {
    CloseExitPopup();
  }
}

void PreloadControl::Update() {
  if (engine()->input.GetKeyDown(KeyCode::kEscape)) OnBackKey();
}

void PreloadControl::CheckTestModeStart(bool testMode, bool resetStages) {
  DataManager* dm = DataManager::instance;
  if (!dm || !dm->IsDevelopmentRun()) return;
  testModeLabel = testMode ? "TEST MODE" : "LIVE MODE";
  dm->CheckTestModeStart(testMode, resetStages);
}

bool PreloadControl::OnMessage(std::string_view method, const MessageArg&) {
  if (method == "NextStep") {
    NextStep();
    return true;
  }
  if (method == "CloseReturningPlayerPopup") {
    CloseReturningPlayerPopup();
    return true;
  }
  return false;
}

}  // namespace sv
