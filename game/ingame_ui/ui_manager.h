// UIManager: the in-game interface as far as the board and the volley reach it. This is the
// placeholder until the heads-up display and the result screens are in: it keeps the labels'
// texts (score, points just earned, best score, ball count, speed), and shows a plain result panel
// for a finished game or the continue offer. Every call the board makes is recorded so that tests
// and the dump can see it.
#pragma once

#include <functional>
#include <string>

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

  // ---- What the labels show ----
  std::string scoreText = "0", volumeScoreText, bestScoreText = "0", ballCountText = "x1";
  int speedNotices = 0;
  // The result shown: -1 none, 0 stage won, 1 stage lost, 2 endless or hundred-ball result,
  // 3 the continue offer.
  int resultNum = -1;
  int pendingResult = -1;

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

  static std::string FormatCount(int n);  // "{0:N0}"

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void Show(int num);
};

}  // namespace sv
