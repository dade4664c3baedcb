#include "game/balls/touch_area.h"

#include "game/balls/ball_manager.h"

namespace sv {

// Drops the position because BallManager reads the pointer itself.
void TouchArea::OnPress(bool pressed, Vec2 pos) {
  (void)pos;
  if (BallManager::instance) BallManager::instance->OnPress(pressed);
}

}  // namespace sv
