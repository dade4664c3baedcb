/*
 * Guards one static pointer: Awake claims it, and both OnDestroy and the destructor clear it only
 * while it still points at this object, so a discarded duplicate leaves the first holder
 * registered.
 */
#include "game/data/dondestroy_manager.h"

#include "engine/engine.h"

namespace sv {

DondestroyManager* DondestroyManager::instance = nullptr;

DondestroyManager::~DondestroyManager() {
  if (instance == this) instance = nullptr;
}

void DondestroyManager::Awake() {
  if (instance && instance != this) {
    engine()->Destroy(gameObject());
    return;
  }
  instance = this;
  engine()->DontDestroyOnLoad(gameObject());
}

void DondestroyManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace sv
