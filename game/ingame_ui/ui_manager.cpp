/*
 * Keeps the texts the in-game labels show and runs the result panel from opening to the player's
 * choice. Results arrive through Continue, or through SetDelayResult after a wait, and both end in
 * Show, which locks the volley, picks the buttons and, for result 3, starts the countdown that
 * Update runs down to FalseContinue. What the board must do goes out through the onContinue,
 * onDecline and onOneMore callbacks. Across a scene load the save flag in DataManager carries the
 * decision: Awake zeroes the score unless it is set.
 */
#include "game/ingame_ui/ui_manager.h"

#include "engine/engine.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "platform/platform_services.h"
#include "ui/button.h"
#include "ui/label.h"

namespace sv {

UIManager* UIManager::instance = nullptr;

namespace {
GameMode CurMode() {
  return DataManager::instance ? DataManager::instance->CurGameMode() : GameMode::CLASSIC;
}
// Map games keep their result for the stage; the snapshot belongs to the endless games.
bool StageGame() {
  const GameMode m = CurMode();
  return m == GameMode::STAGE || m == GameMode::BALL100 || m == GameMode::STAGEBOSS;
}
}  // namespace

void UIManager::Awake() {
  instance = this;
  if (resultPanel) resultPanel->SetActive(false);
  // A game that resumes no snapshot starts from nothing; a resumed one keeps its score.
  if (DataManager::instance && !DataManager::instance->GetSaveFile())
    DataManager::instance->SetCurrentScore(0);
  if (DataManager::instance) {
    // Formatted after the reset above, so a fresh game starts its label at 0 instead of the last
    // score.
    scoreText = FormatCount(DataManager::instance->CurrentScore());
    bestScoreText = FormatCount(DataManager::instance->GetBestScore(-1));
  }
}

void UIManager::Start() {
  PrepareOneMoreAd();
}

void UIManager::OnDestroy() {
  // Cleared only if it still points here, since another manager may have taken it over in its own
  // Awake. The alive flag drops before the unit is destroyed, so an advertisement callback that
  // comes later returns without touching this object.
  if (instance == this) instance = nullptr;
  *alive_ = false;
  PlatformServices* p = PlatformServices::Current();
  if (p && adUnitMade_) p->Ads().DestroyUnit(oneMoreAdUnit);
}

void UIManager::OnCloned(const CloneMap& map) {
  brickPanel = map.Map(brickPanel);
  resultPanel = map.Map(resultPanel);
  resultLabel = map.Map(resultLabel);
  continueBtn = map.Map(continueBtn);
  declineBtn = map.Map(declineBtn);
  oneMoreBtn = map.Map(oneMoreBtn);
  oneMoreLabel = map.Map(oneMoreLabel);
  replayBtn = map.Map(replayBtn);
  lobbyBtn = map.Map(lobbyBtn);
  // A clone needs its own flag: with a shared one, destroying either manager would silence the
  // other's callbacks. It has made no unit yet either, so its OnDestroy must not remove the one
  // its source made.
  alive_ = std::make_shared<bool>(true);
  adUnitMade_ = false;
}

void UIManager::Update() {
  if (!isContinueGame) return;
  time_ -= static_cast<float>(engine()->time.unscaledDeltaTime());
  if (time_ <= 0) FalseContinue();
}

// Puts a comma before each group of three digits counted from the right: 1234567 has seven digits,
// so commas go in at i = 1 and i = 4, giving 1,234,567. The value is widened before it is negated
// because the lowest int has no positive counterpart.
std::string UIManager::FormatCount(int n) {
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

void UIManager::SetScore() {
  if (DataManager::instance) scoreText = FormatCount(DataManager::instance->CurrentScore());
}

void UIManager::SetVolumeScore(int points) {
  volumeScoreText = "+" + FormatCount(points);
}

void UIManager::SetBestScore() {
  if (DataManager::instance) bestScoreText = FormatCount(DataManager::instance->GetBestScore(-1));
}

void UIManager::sumBossHp(int hp) {
  if (hp > 0) totalBossHp += hp;
}

void UIManager::CheckBossStar(int damage) {
  if (damage <= 0) return;
  losBossHp += damage;
  if (DataManager::instance)
    DataManager::instance->SetCurrentScore(DataManager::instance->CurrentScore() + 10 * damage);
  SetScore();
  // With 200 in total, 100 lost gives 0.5 and one star, 150 gives 0.75 and two, 200 gives three. A
  // total of 0 skips the division and leaves ret as it was, so sumBossHp has to run before damage
  // can earn stars.
  bossScore = totalBossHp > 0 ? static_cast<float>(losBossHp) / static_cast<float>(totalBossHp) : 0.f;
  if (bossScore > 0 && bossScore < 0.6f) {
    ret = 1;
  } else if (bossScore >= 0.6f && bossScore < 1.f) {
    ret = 2;
  } else if (bossScore >= 1.f) {
    ret = 3;
  }
}

void UIManager::SetBallCount(int n) {
  ballCountText = "x" + FormatCount(n);
}

void UIManager::SetDelayResult(int num, float time) {
  pendingResult = num;
  InvokeRealtime("DelayResult", time, [this, num] { Show(num); });
}

void UIManager::Continue(int num) {
  Show(num);
}

void UIManager::Result() {
  if (DataManager::instance) {
    DataManager::instance->SetSaveFile(false);
    DataManager::instance->SetOnemore(false);
  }
}

void UIManager::Show(int num) {
  pendingResult = -1;
  resultNum = num;
  if (onResultOpen) onResultOpen();
  if (LobbyController* lc = LobbyController::instance) {
    lc->isResult = true;
    lc->SetTween(num == 3 ? UIState::ReStartGame : (num == 0 ? UIState::ResultSuc : UIState::ResultFailed),
                 true);
  }
  if (num == 3) {
    isContinueGame = true;
    time_ = continueTime;
  }
  if (resultPanel) resultPanel->SetActive(true);
  // An out-of-range number gets an empty title instead of reading past the list; the score follows
  // on the second line either way.
  const bool titled = num >= 0 && num < static_cast<int>(resultTitles.size());
  SetResultText((titled ? resultTitles[static_cast<size_t>(num)] : std::string()) + "\n" + scoreText);
  ShowButtons(num);
}

void UIManager::SetResultText(const std::string& text) {
  if (resultLabel)
    if (auto* l = resultLabel->GetComponent<Label>()) l->text = text;
}

void UIManager::HideResult() {
  resultNum = -1;
  if (resultPanel) resultPanel->SetActive(false);
}

void UIManager::ShowButtons(int num) {
  auto show = [](GameObject* go, bool on) {
    if (go) go->SetActive(on);
  };
  show(continueBtn, num == 3);
  show(declineBtn, num == 3);
  show(replayBtn, num >= 0 && num <= 2);
  show(lobbyBtn, num >= 0 && num <= 2);
  show(oneMoreBtn, num == 2 && CurMode() == GameMode::CLASSIC);
  if (num == 2) ResultOneMoreBtnDelete();
}

void UIManager::ClickContinueBtn() {
  isContinueGame = false;
  HideResult();
}

void UIManager::ClickContinueCoinBtn() {
  DataManager* dm = DataManager::instance;
  if (!isContinueGame || !dm || dm->GetCoin() < continueCost) return;
  dm->SetCoin(-continueCost);
  SetMoney();
  if (onContinue) {
    onContinue();
  } else {
    ClickContinueBtn();
  }
}

void UIManager::FalseContinue() {
  // The decline button and the countdown both land here; the flag lets only the first of them
  // through, so onDecline runs once per offer.
  if (!isContinueGame) return;
  if (LobbyController::instance) LobbyController::instance->SetTween(UIState::ReStartGame, false);
  isContinueGame = false;
  HideResult();
  if (onDecline) onDecline();
}

void UIManager::ResultOneMoreBtnDelete() {
  if (!DataManager::instance || !DataManager::instance->GetOneMoreBool()) return;
  if (oneMoreBtn)
    if (auto* b = oneMoreBtn->GetComponent<Button>()) b->isEnabled = false;
  if (oneMoreLabel)
    if (auto* l = oneMoreLabel->GetComponent<Label>()) l->color = Color::RGBA8(150, 150, 150);
}

// Runs from Start and again from a press with nothing loaded, so adUnitMade_ keeps the unit and
// its listener from being created twice. The load waits for Initialize if the network is not up
// yet.
void UIManager::PrepareOneMoreAd() {
  PlatformServices* p = PlatformServices::Current();
  if (!p) return;
  const std::string configured = p->Settings().AdUnit("rewardedRelay");
  if (!configured.empty()) oneMoreAdUnit = configured;
  AdNetwork& ads = p->Ads();
  if (!adUnitMade_) {
    AdListener l;
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer and its flag are checked before the manager is touched, because the
    // callback can outlive it. The reward is only noted and passed to the board here; the scene
    // change waits for onClosed.
    l.onEarnedReward = [this, alive](const std::string&, int) {
      if (alive.expired() || !*alive.lock()) return;
      oneMoreEarned_ = true;
      if (onOneMore) onOneMore();
    };
    l.onClosed = [this, alive] {
      if (alive.expired() || !*alive.lock()) return;
      isShowAds = false;
      if (oneMoreEarned_) {
        StartResumedGame();
      } else if (PlatformServices* q = PlatformServices::Current()) {
        q->Ads().Load(oneMoreAdUnit);
      }
    };
    ads.CreateUnit(oneMoreAdUnit, AdFormat::kRewarded, std::move(l));
    adUnitMade_ = true;
  }
  if (ads.IsInitialized()) {
    ads.Load(oneMoreAdUnit);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ads.Initialize([this, alive](bool ok) {
    if (alive.expired() || !*alive.lock() || !ok) return;
    if (PlatformServices* q = PlatformServices::Current()) q->Ads().Load(oneMoreAdUnit);
  });
}

void UIManager::ClickOneMoreBtn() {
  DataManager* dm = DataManager::instance;
  if (isShowAds || resultNum != 2 || (dm && dm->GetOneMoreBool())) return;
  PlatformServices* p = PlatformServices::Current();
  if (p && p->Config().dev) {
    // A development run grants the turn without an advertisement.
    oneMoreEarned_ = true;
    if (onOneMore) onOneMore();
    StartResumedGame();
    return;
  }
  if (!p || !p->Ads().IsLoaded(oneMoreAdUnit)) {
    SetResultText(noAdsText);
    PrepareOneMoreAd();
    return;
  }
  // Reset before showing, so that a reward left from an earlier showing cannot make onClosed start
  // a game.
  oneMoreEarned_ = false;
  isShowAds = p->Ads().Show(oneMoreAdUnit);
}

void UIManager::StartResumedGame() {
  DataManager* dm = DataManager::instance;
  engine()->time.timeScale = 1;
  // Not a fresh start: that would zero the score the resumed game keeps.
  if (dm && dm->GetSaveFile()) dm->SceneLoad(SceneType::Ingame);
}

void UIManager::ClickReplayBtn() {
  DataManager* dm = DataManager::instance;
  engine()->time.timeScale = 1;
  if (!dm) return;
  // With the flag cleared, Awake of the next game zeroes the score; the stage modes leave the flag
  // untouched.
  if (!StageGame()) dm->SetSaveFile(false);
  if (CurMode() == GameMode::BALL100) {
    dm->NextStagePlay();
  } else {
    dm->SceneLoad(SceneType::Ingame);
  }
}

void UIManager::ResetGame() {
  DataManager* dm = DataManager::instance;
  engine()->time.timeScale = 1;
  if (!dm) return;
  if (!StageGame()) dm->SetSaveFile(false);
  dm->SceneLoad(SceneType::Lobby);
}

}  // namespace sv
