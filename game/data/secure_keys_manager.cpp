#include "game/data/secure_keys_manager.h"

#include "engine/engine.h"
#include "platform/platform_services.h"

namespace sv {

void SecureKeysManager::Awake() {
  PlatformServices* p = PlatformServices::Current();
  if (keys.empty() && p) keys = p->Settings().storeSecretKeys;
  SqliteSettingsStore* store = storeOverride ? storeOverride : (p ? &p->Record() : nullptr);
  if (store && !keys.empty()) store->SetSecretKeys(keys);
  const bool dev = developmentRunOverride >= 0 ? developmentRunOverride == 1 : (p && p->Config().dev);
  // Keys do not linger in the scene of a release run.
  if (!dev) {
    keys.clear();
    engine()->Destroy(this);
  }
}

}  // namespace sv
