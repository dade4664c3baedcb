// BallManager: the volley. It owns every ball of the game, turns touch or slider input into a launch
// angle, fires the balls one every 0.04 s of game time, speeds the game up while a volley lasts,
// collects the balls as they land (the first one fixes the next launch point), and closes each
// volley: new balls join, the score multiplier resets and the board takes its row step.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/time.h"

namespace sv {

class BallMove;
class Widget;
class Slider;

class BallManager : public Component {
  SV_COMPONENT(BallManager)

 public:
  static BallManager* instance;
  static constexpr int normalHit = 1;
  static constexpr float kMaxAngle = 80.f;
  static constexpr float kFireHeight = 150.f;    // screen pixels from the bottom
  static constexpr float kSliderCancel = 700.f;  // screen pixels from the bottom
  static constexpr float kLaunchClampX = 295.f;
  static constexpr Ticks kFireTicks = 40'000;

  float forceX = 0;
  float force = 1700;
  std::vector<BallMove*> ballList;
  bool isPlayGame = true;
  BallMove* ballInstant = nullptr;  // layout: the template
  GameObject* bundleTrans = nullptr;
  BallMove* firstBall = nullptr;
  int ballHit = 1;
  int ballY = -432;  // layout
  int ballCnt = 1;
  int upCountBall = 0;
  int plusBallCnt = 0;
  float ballPosX = 0;
  float undoPosX = 0;
  bool isArrow = false;
  bool isFire = false;
  bool isFirstShot = true;
  bool isSpeedUp = false;
  float forceY = 0;
  float fireDelay = 0;
  double delaySpeedUp = 0;
  bool isUndo_ = false;
  float roTime = 2.f;
  GameObject* box_ = nullptr;  // layout: the touch area
  int fireCnt = 0;
  std::vector<BallMove*> delBall;
  Slider* sd = nullptr;  // layout
  int ballSpriteCnt = 0;
  bool onPause = false;
  int money = 0, attack = 1;
  float fireTime = 2;
  bool isMove = false;
  bool isDelay = false;
  bool isSliderFire = false;
  bool isSliderSet = false;
  bool noneFire = false;
  float sliderFloat = 0.5f;
  // Seconds after the start before the balls are delivered (the character's part until it exists).
  float deliveryDelay = 0.3f;
  bool guideOn = false;
  bool arrowShown = false;
  int volleys = 0;  // closed volleys

  void OnPress(bool isBool);
  void SliderPos(bool isTrue, float sliderF);
  void SetFire();
  void CancleFire();
  void SetBall(BallMove* ball);
  void ResetBall(bool undo);
  void LastSetting();
  float RetunrnFirstBall();
  void PlusBall(int i);
  void Init();
  void SetSpeedUpOff();
  void SetFalseGame();
  void GameBallset();
  void SetFirstBall();
  void StageStart();
  void GetMoney(int n) { money += n; }
  // A press and release at the launch point now would fire a volley.
  bool AimReady() const;
  bool TouchAreaOn() const;
  // The launch point in world units.
  Vec2 LaunchPoint() const;
  int BallsMoving() const;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

 private:
  BallMove* MakeBall(Vec2 localPos);
  void WaitFires();
  void SetTouchArea(bool on);
  void UpdateAim(Vec2 screen);
  bool ShootingMode() const;
  Ticks fireTicks_ = 0;
};

}  // namespace sv
