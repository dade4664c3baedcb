/*
 * Moves one ball between rest and flight. SetMove enables physics and records the launch speed;
 * the collision handlers then restore that speed and feed the roDel timer that triggers nudges. As
 * a power ball it uses a trigger collider, so the trigger handlers do the brick hits and wall
 * bounces. StopBall ends the flight and slides the ball to the launch point held by BallManager.
 */
#include "game/balls/ball_move.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_context.h"
#include "engine/tweener.h"
#include "game/balls/ball_manager.h"
#include "game/balls/wall_control.h"
#include "game/board/brick_collider.h"
#include "game/data/data_manager.h"

namespace sv {

void BallMove::OnCloned(const CloneMap& map) {
  rd = map.Map(rd);
  cc2D = map.Map(cc2D);
  t_pos = map.Map(t_pos);
}

void BallMove::Awake() {
  if (!rd) rd = gameObject()->GetComponent<Rigidbody2D>();
  if (!cc2D) cc2D = gameObject()->GetComponent<CircleCollider2D>();
  if (!t_pos) t_pos = gameObject()->GetComponent<TweenPosition>();
}

void BallMove::Start() {
  BallManager* vm = BallManager::instance;
  if (vm) {
    bool listed = false;
    for (BallMove* b : vm->ballList) listed = listed || b == this;
    if (!listed) vm->ballList.push_back(this);
  }
  if (DataManager::instance && vm) {
    std::string s = DataManager::instance->GetBall(vm->ballSpriteCnt);
    // An empty name keeps the default sprite.
    if (!s.empty()) sprite_ = s;
  }
}

void BallMove::SetMove(float forceX, float force) {
  if (cc2D) cc2D->SetEnabled(true);
  isMove = true;
  spriteShown = true;
  if (t_pos) t_pos->SetEnabled(false);
  if (rd) rd->SetBodyType(RigidbodyType2D::kDynamic);
  transform()->localRotation = forceX;
  const float r = forceX * kDeg2Rad;
  // Angle 0 is straight up and positive leans left: 30 degrees at force 1700 gives about (-850,
  // 1472).
  const Vec2 v = Vec2{-std::sin(r), std::cos(r)} * force;
  if (rd) rd->SetVelocity(v);
  save_vel = v;
  testForce = v.Length();
  saveForce = force;
  ball_Pos_ = save_ball_Pos = transform()->position();
  roDel = 0;
  brickHits = 0;
  nudges = 0;
}

void BallMove::FixedUpdate() {
  if (isMove) roDel += engine()->time.fixedDeltaTime();
}

// Only raises a speed that fell below the launch speed, keeping its direction; a ball made faster
// by a nudge is not slowed.
void BallMove::RestoreSpeed() {
  if (!rd) return;
  const Vec2 v = rd->velocity();
  if (v.Length() < testForce) rd->SetVelocity(v.Normalized() * saveForce);
}

Vec2 BallMove::Nudged(Vec2 v) {
  const float angle = std::atan2(v.y, v.x);
  v.y += angle >= 0 ? kNudge : -kNudge;
  return v;
}

// Brick contact resets roDel before the limit is tested, so a nudge comes from hitting something
// else after roTime seconds without a brick. The speed is restored first, so the nudge adds to the
// full speed.
void BallMove::OnCollisionEnter2D(const Collision2D& c) {
  if (!isMove || !c.gameObject) return;
  if (c.gameObject->CompareTag("Brick")) {
    roDel = 0;
    ++brickHits;
    RestoreSpeed();
  } else if (c.gameObject->CompareTag("RBounce")) {
    RestoreSpeed();
  }
  const float limit = BallManager::instance ? BallManager::instance->roTime : 2.f;
  if (roDel >= limit && rd) {
    rd->SetVelocity(Nudged(rd->velocity()));
    ++nudges;
    roDel = 0;
  }
}

void BallMove::OnCollisionExit2D(const Collision2D& c) {
  if (!c.gameObject) return;
  if (c.gameObject->CompareTag("RBounce")) RestoreSpeed();
  // Once clear of the wall, a power ball becomes a trigger again.
  if (c.gameObject->CompareTag("Wall") && isPowerBall && cc2D) cc2D->SetTrigger(true);
}

// A trigger gets no bounce from the physics, so the power ball passes through bricks, reporting
// each hit, and is mirrored at walls by hand.
void BallMove::OnTriggerEnter2D(Collider2D* other) {
  if (!isPowerBall || !other) return;
  GameObject* go = other->gameObject();
  if (go->CompareTag("Brick")) {
    if (auto* relay = go->GetComponent<BrickCollider>()) relay->PassBall(gameObject());
  } else if (go->CompareTag("Wall") && rd) {
    Vec2 v = rd->velocity();
    auto* wc = go->GetComponent<WallControl>();
    if (wc && wc->isSideWall) {
      v.x = -v.x;
    } else {
      v.y = -v.y;
    }
    rd->SetVelocity(v);
  }
}

void BallMove::OnTriggerExit2D(Collider2D* other) {
  if (!other || !rd) return;
  if (other->gameObject()->CompareTag("Brick")) RestoreSpeed();
  const Vec2 v = rd->velocity();
  // Keeps the last real direction, which OnTriggerStay2D needs to restart a ball that has stalled
  // inside a brick.
  if (v.SqrLength() >= 1e-10f) save_vel = v;
}

void BallMove::OnTriggerStay2D(Collider2D* other) {
  if (!other || !rd || !other->gameObject()->CompareTag("Brick")) return;
  if (rd->velocity().SqrLength() < 1e-10f) rd->SetVelocity(save_vel.Normalized() * saveForce);
}

// With isShow the slide starts at the ball's current height, as for a recall in mid-flight;
// otherwise it starts at landY. Without a tween the ball jumps straight home.
void BallMove::StopBall(bool isShow) {
  isMove = false;
  if (cc2D) cc2D->SetEnabled(false);
  if (rd) {
    rd->SetVelocity({0, 0});
    rd->SetBodyType(RigidbodyType2D::kKinematic);
  }
  BallManager* vm = BallManager::instance;
  const float homeX = vm ? (vm->isUndo_ ? vm->undoPosX : vm->ballPosX) : 0.f;
  const Vec3 p = transform()->localPosition;
  const float startY = isShow ? p.y : landY;
  transform()->localPosition = {p.x, startY, p.z};
  if (t_pos) {
    t_pos->from = {p.x, startY, p.z};
    t_pos->to = {homeX, vm ? static_cast<float>(vm->ballY) : slideY, p.z};
    t_pos->duration = slideDuration;
    t_pos->ResetToBeginning();
    t_pos->PlayForward();
  } else {
    transform()->localPosition = {homeX, vm ? static_cast<float>(vm->ballY) : slideY, p.z};
  }
  roDel = 0;
  transform()->localRotation = 0;
}

void BallMove::SetTrigger(bool isTrue) {
  isPowerBall = isTrue;
  if (cc2D) {
    cc2D->SetTrigger(isTrue);
    cc2D->SetRadius(isTrue ? 18.f : 8.f);
  }
}

void BallMove::RotateBall() {
  const float limit = BallManager::instance ? BallManager::instance->roTime : 2.f;
  if (roDel >= limit && rd) {
    rd->SetVelocity(Nudged(rd->velocity()));
    ++nudges;
  }
}

void BallMove::FalseSprite() {
  if (DataManager::instance && DataManager::instance->CurGameMode() == GameMode::SHOOTING) return;
  // The ball marked isFirst stays visible at the launch point while the others vanish into it. The
  // mark is used up by this call.
  if (!isFirst) spriteShown = false;
  isFirst = false;
}

void BallMove::CollectDraw(RenderContext& ctx) {
  if (!spriteShown) return;
  const float s = isPowerBall ? 40.f : 28.f;
  DrawItem& it = ctx.Add(DrawKind::kSprite);
  it.depth = 6;
  it.transform = Mat23::TRS(transform()->position().xy(), 0, {1, 1});
  it.local = {-s / 2, -s / 2, s, s};
  it.color = Color(1, 1, 1, ctx.state.alpha);
  it.sprite = sprite_;
}

}  // namespace sv
