// DondestroyManager: the holder object of the preload scene that survives every scene load; the
// first one is `instance`, a later one destroys its own object. isFirst records that the opening
// animation has been shown in this run.
#pragma once

#include "engine/component.h"

namespace sv {

class DondestroyManager : public Component {
  SV_COMPONENT(DondestroyManager)

 public:
  static DondestroyManager* instance;
  ~DondestroyManager() override;

  bool isFirst = false;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
