// SecureKeysManager: hands the encrypted store its secret key strings when the preload scene wakes,
// before anything reads the record (it must be the scene's first component). The strings are the
// platform setting "storeSecretKeys" unless the scene sets its own; they are never logged. Outside a
// development run the component then removes itself.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace sv {

class SqliteSettingsStore;

class SecureKeysManager : public Component {
  SV_COMPONENT(SecureKeysManager)

 public:
  std::vector<std::string> keys;  // empty: the platform setting
  SqliteSettingsStore* storeOverride = nullptr;
  int developmentRunOverride = -1;  // -1: the platform's run flag

 protected:
  void Awake() override;
};

}  // namespace sv
