/*
 * Runs a volley as a cycle of flags. Start makes one ball and, after a short delay, SetFirstBall
 * opens aiming by clearing isPlayGame. Touch input through OnPress or the slider through SliderPos
 * sets forceX and arms isSliderFire, without which SetFire does nothing. FixedUpdate then launches
 * balls through WaitFires, and landed ones come back through SetBall. Once upCountBall reaches
 * ballCnt, or ResetBall recalls the balls outside SHOOTING mode, LastSetting closes the volley and
 * resets the state for the next.
 */
#include "game/balls/ball_manager.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/balls/ball_move.h"
#include "game/board/brick_manager.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "game/ingame_ui/ui_manager.h"
#include "ui/slider.h"
#include "ui/widget.h"

namespace sv {

BallManager* BallManager::instance = nullptr;

namespace {
GameMode CurMode() {
  return DataManager::instance ? DataManager::instance->CurGameMode() : GameMode::CLASSIC;
}
bool InGameState() {
  return !LobbyController::instance || LobbyController::instance->uiState == UIState::InGame;
}
}  // namespace

bool BallManager::ShootingMode() const {
  return CurMode() == GameMode::SHOOTING;
}

void BallManager::Awake() {
  instance = this;
}

void BallManager::OnDestroy() {
  // If another manager has registered since, its registration is left alone.
  if (instance == this) instance = nullptr;
}

void BallManager::OnCloned(const CloneMap& map) {
  ballInstant = map.Map(ballInstant);
  bundleTrans = map.Map(bundleTrans);
  box_ = map.Map(box_);
  sd = map.Map(sd);
  firstBall = map.Map(firstBall);
  for (auto*& b : ballList) b = map.Map(b);
}

void BallManager::Start() {
  isPlayGame = true;
  if (DataManager::instance) {
    const int pre = DataManager::instance->PreBallSprite();
    ballSpriteCnt = pre > 0 ? pre : DataManager::instance->BallSprite();
    ballHit = ShootingMode() ? attack : DataManager::instance->FirePower();
    if (ballHit < 1) ballHit = 1;
  }
  if (!bundleTrans) bundleTrans = gameObject();
  GameBallset();
  fireTime = 2;
  money = 0;
  attack = 1;
  isMove = false;
  isFire = false;
  isDelay = true;
  force = ShootingMode() ? 680.f : 1700.f;
  // The character hands the balls over when its animation reaches the delivery point; until the
  // characters are in, the delivery is a short wait.
  Invoke("SetFirstBall", deliveryDelay, [this] {
    isDelay = false;
    SetFirstBall();
  });
}

BallMove* BallManager::MakeBall(Vec2 localPos) {
  if (!ballInstant) return nullptr;
  GameObject* go = engine()->Instantiate(ballInstant->gameObject(), bundleTrans->transform());
  go->SetActive(true);
  go->transform()->localScale = {1, 1, 1};
  go->transform()->localPosition = {localPos.x, localPos.y, 0};
  BallMove* b = go->GetComponent<BallMove>();
  if (b) {
    // BallMove::Start also adds its ball to the list, so both places check first; a ball listed
    // twice would be launched twice in one volley.
    bool listed = false;
    for (BallMove* o : ballList) listed = listed || o == b;
    if (!listed) ballList.push_back(b);
    // A waiting ball has no active collider and a kinematic body until SetMove reverses both at
    // launch.
    if (b->cc2D) b->cc2D->SetEnabled(false);
    if (b->rd) b->rd->SetBodyType(RigidbodyType2D::kKinematic);
    b->slideY = static_cast<float>(ballY);
  }
  return b;
}

void BallManager::GameBallset() {
  firstBall = MakeBall({0, static_cast<float>(ballY)});
  ballPosX = 0;
  undoPosX = 0;
  if (UIManager::instance) UIManager::instance->SetBallCount(ballCnt);
}

void BallManager::SetFirstBall() {
  isPlayGame = false;
  if (CurMode() != GameMode::CLASSIC) StageStart();
  if (UIManager::instance) UIManager::instance->SetBallCount(ballCnt);
  if (!ballList.empty()) ballList.front()->spriteOn();
  SetTouchArea(true);
}

// maxStageBall includes the ball GameBallset already made: a value of 30 makes 29 more and takes
// ballCnt from 1 to 30. The extras stay hidden because they sit on the same spot as the first.
void BallManager::StageStart() {
  const int more = (DataManager::instance ? DataManager::instance->maxStageBall : 1) - 1;
  for (int i = 0; i < more; ++i) {
    BallMove* b = MakeBall({ballPosX, static_cast<float>(ballY)});
    if (b) b->spriteShown = false;
  }
  if (more > 0) ballCnt += more;
  upCountBall = 0;
  firstBall = nullptr;
}

void BallManager::SetTouchArea(bool on) {
  if (box_) {
    if (auto* w = box_->GetComponent<Widget>()) w->SetEnabled(on);
  }
}

// A missing touch area or widget counts as on, so AimReady does not depend on the layout having
// one.
bool BallManager::TouchAreaOn() const {
  if (!box_) return true;
  auto* w = box_->GetComponent<Widget>();
  return !w || w->enabled();
}

// Runs 0.2 s after a volley ends, so touch input returns slightly later than isPlayGame is
// cleared.
void BallManager::SetFalseGame() {
  SetTouchArea(true);
}

Vec2 BallManager::LaunchPoint() const {
  if (!ballList.empty()) return ballList.front()->transform()->position().xy();
  return bundleTrans ? bundleTrans->transform()->TransformPoint({ballPosX, static_cast<float>(ballY)})
                     : Vec2{ballPosX, static_cast<float>(ballY)};
}

bool BallManager::AimReady() const {
  UIManager* ui = UIManager::instance;
  return InGameState() && !isDelay && !isPlayGame && !isFire && TouchAreaOn() && !ballList.empty() &&
         !(ui && (ui->resultNum >= 0 || ui->pendingResult >= 0)) && BallsMoving() == 0;
}

int BallManager::BallsMoving() const {
  int n = 0;
  for (BallMove* b : ballList) n += b->isMove ? 1 : 0;
  return n;
}

void BallManager::OnPress(bool isBool) {
  if (isDelay || !InGameState()) {
    guideOn = false;
    isArrow = false;
    arrowShown = false;
    return;
  }
  guideOn = true;
  if (isPlayGame) return;
  isArrow = isBool;
  // The press and the release both take the pointer's height, so a press released in the same
  // frame is judged where it happened.
  forceY = engine()->input.mousePosition().y;
  // The first event to get this far after CancleFire is used up here: it clears the pause but
  // cannot fire.
  if (onPause) {
    onPause = false;
    return;
  }
  if (!isBool) {
    guideOn = false;
    // A release lower than 150 pixels cancels the shot; at or above that it fires at the last
    // forceX.
    if (forceY >= kFireHeight) {
      isSliderFire = true;
      SetFire();
    }
  }
  arrowShown = isArrow;
}

void BallManager::UpdateAim(Vec2 screen) {
  const Vec2 p = Input::ScreenToWorld(screen);
  const Vec2 b = LaunchPoint();
  // With x passed first, atan2 measures from the vertical, positive to the right: a pointer 100
  // right of and 100 above the launch point gives 45 degrees. One level with the ball gives 90,
  // held to 80 so that shots keep climbing.
  forceX = Clamp(std::atan2(p.x - b.x, p.y - b.y) * kRad2Deg, -kMaxAngle, kMaxAngle);
  forceY = screen.y;
  arrowShown = guideOn = forceY >= kFireHeight;
}

void BallManager::LateUpdate() {
  if (isArrow && !isPlayGame) UpdateAim(engine()->input.mousePosition());
  if (isSliderSet && !isPlayGame) {
    // Slider 0 gives -80 degrees, 0.5 gives 5, and 1 gives 90, which the clamp cuts to 80.
    forceX = Clamp(170.f * sliderFloat - 80.f, -kMaxAngle, kMaxAngle);
    forceY = engine()->input.mousePosition().y;
    if (forceY >= kSliderCancel) {
      noneFire = true;
      isSliderFire = false;
      arrowShown = false;
    } else {
      isSliderFire = true;
      guideOn = arrowShown = true;
    }
  }
}

void BallManager::SliderPos(bool isTrue, float sliderF) {
  if (isTrue) {
    // After a drag past kSliderCancel, the next slider change drops the aim and recentres the
    // slider. noneFire holds until the release clears it.
    if (noneFire) {
      isSliderFire = isSliderSet = false;
      if (sd) sd->Set(0.5f, false);
      return;
    }
    guideOn = true;
    sliderFloat = sliderF;
    isSliderSet = true;
    return;
  }
  guideOn = false;
  noneFire = isSliderFire = isSliderSet = false;
  if (sd) sd->Set(0.5f, false);
}

// isSliderFire is spent here, so a repeated call does nothing until a new aim arms it. Clearing
// firstBall lets the first ball to land set the next launch point.
void BallManager::SetFire() {
  if (!isSliderFire) return;
  isFire = isSpeedUp = isPlayGame = true;
  SetTouchArea(false);
  firstBall = nullptr;
  isSliderFire = false;
  arrowShown = false;
  fireTicks_ = 0;
  fireDelay = 0;
  if (UIManager::instance) UIManager::instance->ShowDownBtn(true);
  if (sd) sd->Set(0.5f, false);
}

void BallManager::FixedUpdate() {
  Engine* e = engine();
  if (isFire) {
    fireTicks_ += kFixedStepTicks;
    fireDelay = static_cast<float>(TicksToSeconds(fireTicks_));
    // In SHOOTING mode fireTime is a rate, not a duration: 2 means two shots a second, one every
    // 0.5 s.
    const Ticks period = ShootingMode() ? SecondsToTicks(1.0 / fireTime) : kFireTicks;
    if (fireTicks_ >= period) {
      WaitFires();
      fireTicks_ = 0;
      fireDelay = 0;
    }
  }
  if (isSpeedUp && e->time.timeScale > 0) {
    delaySpeedUp += e->time.fixedDeltaTime() / e->time.timeScale;
    // Two seconds of real time, counted in steps of 1/timeScale hundredths.
    if (delaySpeedUp >= 2.0 - 1e-9) {
      // The scale goes from 1 to 2 to 3, one interval apart; the interval after reaching 3 only
      // ends the ramp.
      if (e->time.timeScale >= 3) {
        e->time.timeScale = 3;
        isSpeedUp = false;
      } else {
        e->time.timeScale += 1;
        if (UIManager::instance) UIManager::instance->SetSpeedPanel();
      }
      delaySpeedUp = 0;
    }
  }
}

// Launches one ball per call in list order. The call after the last ball finds none left, stops
// the firing and rewinds fireCnt for the next volley.
void BallManager::WaitFires() {
  if (fireCnt < static_cast<int>(ballList.size())) {
    // The sign flips because aiming counts right as positive while SetMove counts left as
    // positive.
    ballList[static_cast<size_t>(fireCnt)]->SetMove(-forceX, force);
    if (UIManager::instance) UIManager::instance->SetBallCount(ballCnt - fireCnt - 1);
    fireCnt += 1;
  } else {
    isFire = false;
    fireCnt = 0;
  }
}

// Takes in one landed ball. ballPosX must be set before StopBall, which slides the ball towards
// it. The volley closes when the landings equal ballCnt exactly, so each ball must be counted once
// per volley.
void BallManager::SetBall(BallMove* ball) {
  if (!ball) return;
  if (!firstBall) {
    firstBall = ball;
    isUndo_ = false;
    Vec3 p = ball->transform()->localPosition;
    p.x = Clamp(p.x, -kLaunchClampX, kLaunchClampX);
    ball->transform()->localPosition = p;
    ballPosX = p.x;
  }
  upCountBall += 1;
  const bool last = upCountBall == ballCnt;
  ball->StopBall(false);
  if (ball == firstBall) ball->isFirst = true;
  if (last) {
    isPlayGame = false;
    Invoke("SetFalseGame", 0.2, [this] { SetFalseGame(); });
    LastSetting();
  }
}

// Recalls the balls in mid-volley. isUndo_ is set first because StopBall reads it to choose
// between undoPosX and ballPosX as the slide's target. Without undo, the ball that already landed
// first is left where it is.
void BallManager::ResetBall(bool undo) {
  isUndo_ = undo;
  bool first = true;
  for (BallMove* b : ballList) {
    if (!undo && b == firstBall) continue;
    if (first) {
      b->isFirst = true;
      b->spriteOn();
      first = false;
    }
    b->StopBall(true);
  }
  if (!firstBall && !ballList.empty()) {
    // Nobody landed yet: the launch point stays where it was.
    firstBall = ballList.front();
  }
  // An undo takes the launch point back to where the volley left from, whoever landed first.
  if (undo) RetunrnFirstBall();
  fireCnt = 0;
  isPlayGame = false;
  Invoke("SetFalseGame", 0.2, [this] { SetFalseGame(); });
  // SHOOTING mode leaves isFire alone and does not close the volley.
  if (!ShootingMode()) {
    isFire = false;
    LastSetting();
  }
}

// Closes the volley in one of three ways. A cleared stage skips the new balls and the usual row
// step. An undo resets the score state but adds no balls and takes no row step. Otherwise the
// collected balls join, the board steps and the launch point is saved.
void BallManager::LastSetting() {
  BrickManager* bm = BrickManager::instance;
  const GameMode m = CurMode();
  UIManager* ui = UIManager::instance;
  // Must run last on each path: it zeroes plusBallCnt and firstBall, which the steps before it
  // still read.
  auto finish = [&] {
    if (ui) {
      ui->startShow += 1;
      ui->ShowDownBtn(false);
      ui->SetBallCount(ballCnt);
      ui->BottmSetting();
    }
    delaySpeedUp = 0;
    upCountBall = 0;
    isSpeedUp = false;
    engine()->time.timeScale = 1;
    firstBall = nullptr;
    plusBallCnt = 0;
    if (bm) bm->isAllBomb = false;
    ++volleys;
  };
  // A boss stage won by its bosses is over even with extra lines left.
  if ((m == GameMode::STAGE || m == GameMode::BALL100) && bm && bm->isClear &&
      (!bm->isAddLineMore() || bm->IsBossStage())) {
    if (m == GameMode::BALL100) {
      bm->SetUpCount(false);
      if (ui) ui->Continue(2);
    } else if (!(ui && (ui->resultNum >= 0 || ui->pendingResult >= 0))) {
      bm->SetBrickGray(0, 1);
    }
    finish();
    return;
  }
  bool hundredDone = false;
  if (m == GameMode::BALL100 && !isUndo_ && bm) {
    bm->SetUpCount(false);
    // BALL100 takes its row step here, before ResetScore; the flag prevents a second step below
    // and triggers Continue afterwards.
    hundredDone = true;
  }
  if (bm) bm->ResetScore();
  if (!isUndo_) {
    for (int i = 0; i < plusBallCnt; ++i) {
      BallMove* b = MakeBall({ballPosX, static_cast<float>(ballY)});
      if (b) b->spriteShown = false;
    }
    ballCnt += plusBallCnt;
    BallMove* mark = firstBall ? firstBall : (ballList.empty() ? nullptr : ballList.front());
    if (mark) mark->isFirst = true;
    // Every ball home and resting at the launch point.
    for (BallMove* b : ballList)
      if (b->isMove) b->StopBall(false);
    if (bm && !bm->isAllBomb && !hundredDone) bm->SetUpCount(false);
    // Remembers where the next volley will leave from, so that an undo can return there.
    undoPosX = ballPosX;
    isFirstShot = false;
  }
  if (hundredDone && ui) ui->Continue(2);
  finish();
}

float BallManager::RetunrnFirstBall() {
  if (isUndo_) ballPosX = undoPosX;
  return ballPosX;
}

// Outside SHOOTING mode new balls are only counted and join when the volley closes. In SHOOTING
// each is made at once and passed through SetBall, which counts it as landed.
void BallManager::PlusBall(int i) {
  if (!ShootingMode()) {
    plusBallCnt += i;
    return;
  }
  for (int k = 0; k < i; ++k) {
    if (BallMove* b = MakeBall({ballPosX, static_cast<float>(ballY)})) SetBall(b);
  }
}

void BallManager::Init() {
  for (BallMove* b : ballList) b->StopBall(false);
}

void BallManager::CancleFire() {
  onPause = true;
  arrowShown = false;
}

// Setting isDelay makes OnPress and AimReady refuse input from here on.
void BallManager::SetSpeedUpOff() {
  isSpeedUp = false;
  delaySpeedUp = 0;
  engine()->time.timeScale = 1;
  isDelay = true;
  if (LobbyController::instance) LobbyController::instance->isResult = true;
  isMove = false;
  isArrow = false;
}

}  // namespace sv
