/*
 * Hands landing balls to BallManager. Checking isMove keeps a ball already stopped from being
 * counted twice towards the volley's end.
 */
#include "game/balls/bottom_wall.h"

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/balls/ball_manager.h"
#include "game/balls/ball_move.h"

namespace sv {

void BottomWall::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Ball")) return;
  BallMove* ball = other->gameObject()->GetComponent<BallMove>();
  if (ball && ball->isMove && BallManager::instance) BallManager::instance->SetBall(ball);
}

}  // namespace sv
