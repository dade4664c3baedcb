// BallMove: one ball. The volley launches it at an angle and speed; the physics world moves it and
// bounces it off walls and bricks. It keeps its launch speed against losses, nudges itself off
// paths that stop touching bricks for roTime seconds, acts as a power ball when told to, and when it
// lands it stops and slides home along the launch line.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace sv {

class Rigidbody2D;
class CircleCollider2D;
class TweenPosition;

class BallMove : public Component {
  SV_COMPONENT(BallMove)

 public:
  static constexpr float kNudge = 200.f;

  Vec3 ball_Pos_;
  Vec3 save_ball_Pos;
  Vec2 save_vel;
  int ballIdx = 0;
  Rigidbody2D* rd = nullptr;
  CircleCollider2D* cc2D = nullptr;
  std::string sprite_ = "Ball_Skin_00";
  TweenPosition* t_pos = nullptr;
  float slideY = -432.f;  // layout: the slide's target y
  float landY = -440.f;   // layout: where a landed ball's slide starts
  float slideDuration = 0.25f;
  bool isMove = false;
  bool isFirst = false;
  float roDel = 0;
  std::array<int, 2> randomCnt = {-1, 1};
  float testForce = 0;
  float saveForce = 0;
  bool isPowerBall = false;
  bool spriteShown = true;
  // Contacts with bricks and nudges since launch (soak tests).
  int brickHits = 0;
  int nudges = 0;

  void SetMove(float forceX, float force);
  void StopBall(bool isShow);
  void SetTrigger(bool isTrue);
  void RotateBall();
  void spriteOn() { spriteShown = true; }
  void FalseSprite();
  // The nudge: +200 to vy moving up (or level), -200 moving down.
  static Vec2 Nudged(Vec2 v);

  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void CollectDraw(RenderContext& ctx) override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void RestoreSpeed();
};

}  // namespace sv
