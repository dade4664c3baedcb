// UIManager: the in-game interface as far as the board and the volley reach it. This is the
// placeholder until the heads-up display and the result screens are in: it keeps the labels'
// texts (score, points just earned, best score, ball count, speed), and shows a plain result panel
// for a finished game or the continue offer. Every call the board makes is recorded so that tests
// and the dump can see it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace sv {

class GameObject;

class UIManager : public Component {
  SV_COMPONENT(UIManager)

 public:
  static UIManager* instance;

  // ---- Fields the board and the volley use ----
  int startShow = 0;             // volleys played
  bool continueTodayAD = false;  // the free continue of the day has been used
  GameObject* brickPanel = nullptr;

  // ---- Layout: the placeholder result panel and its label ----
  GameObject* resultPanel = nullptr;
  GameObject* resultLabel = nullptr;
  // Locks the volley's input when a result or the continue offer opens (set by the scene).
  std::function<void()> onResultOpen;
  // The board's side of the result actions, wired by the scene (the board sits on this library):
  // carry out a continue, end the game after a declined offer, grant the one more turn.
  std::function<void()> onContinue, onDecline, onOneMore;
  // Layout: the result panel's buttons, shown by the result they belong to.
  GameObject* continueBtn = nullptr;  // continue offer: pay and continue
  GameObject* declineBtn = nullptr;   // continue offer: end the game
  GameObject* oneMoreBtn = nullptr;   // classic game over: one more turn after an advertisement
  GameObject* oneMoreLabel = nullptr;
  GameObject* replayBtn = nullptr;
  GameObject* lobbyBtn = nullptr;
  // Layout: the titles of results 0..3 and the notice when no advertisement is ready.
  std::vector<std::string> resultTitles = {"Stage clear", "Stage failed", "Game over", "Continue?"};
  std::string noAdsText = "No video is ready right now.";
  std::string oneMoreAdUnit = "house-rewarded-relay";  // from the platform settings when present
  float continueTime = 10.f;  // layout: seconds of the continue countdown (real time)

  // ---- What the labels show ----
  std::string scoreText = "0", volumeScoreText, bestScoreText = "0", ballCountText = "x1";
  int speedNotices = 0;
  // The result shown: -1 none, 0 stage won, 1 stage lost, 2 endless or hundred-ball result,
  // 3 the continue offer.
  int resultNum = -1;
  int pendingResult = -1;
  bool isContinueGame = false;  // the continue countdown is running
  float time_ = 0;              // countdown left
  bool isShowAds = false;       // the one-more advertisement is up
  static constexpr int continueCost = 300;

  // ---- Boss progress ----
  int totalBossHp = 0;  // hit points of every boss of the stage
  int losBossHp = 0;    // hit points the bosses have lost
  float bossScore = 0;  // losBossHp / totalBossHp: what the bar shows
  int ret = 0;          // stars earned by boss damage

  void SetScore();
  void SetVolumeScore(int points);
  void SetBestScore();
  void CheckScoreStar() {}
  // Each boss adds its hit points once when it starts.
  void sumBossHp(int hp);
  // A boss lost `damage` hit points: 10 points each, and the bar and stars follow the damage done.
  void CheckBossStar(int damage = 1);
  void SetBallCount(int n);
  void SetSpeedPanel() { ++speedNotices; }
  void BottmSetting() {}
  void ShowDownBtn(bool show) { (void)show; }
  void SetMoney() {}
  void BrickPanelSetting() {}
  // Shows result `num` after `time` seconds of real time.
  void SetDelayResult(int num, float time);
  // Opens result `num` now (2: endless and hundred-ball result, 3: the continue offer).
  void Continue(int num);
  // Clears the one-more flags ("SaveFile", "SetOneMore").
  void Result();
  // The board has carried out a continue: the offer and its panel go.
  void ClickContinueBtn();
  // The continue button: pays 300 coins and continues; with fewer coins nothing happens.
  void ClickContinueCoinBtn();
  // Declines the offer (button, back key or the countdown): the game ends.
  void FalseContinue();
  // Greys the one-more button once the one more turn has been used.
  void ResultOneMoreBtnDelete();
  // The one-more button: a rewarded advertisement; watched to the end it grants the turn, and once
  // it closes the next classic game resumes from the snapshot.
  void ClickOneMoreBtn();
  // Replay: a new game of the same mode. Lobby: back to the lobby. Both forget the snapshot.
  void ClickReplayBtn();
  void ResetGame();
  // Starts the classic game that resumes the snapshot, keeping the score.
  void StartResumedGame();

  static std::string FormatCount(int n);  // "{0:N0}"

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void Show(int num);
  void HideResult();
  void ShowButtons(int num);
  void PrepareOneMoreAd();
  void SetResultText(const std::string& text);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool oneMoreEarned_ = false;
  bool adUnitMade_ = false;
};

}  // namespace sv
