/*
 * Hands out the board's random draws, choosing the source anew on each call: an installed override
 * first, then the platform's, then a local one built on first use.
 */
#include "game/board/board_random.h"

#include "platform/platform_services.h"
#include "platform/random_source.h"

namespace sv {
namespace {
RandomSource* gOverride = nullptr;
}  // namespace

RandomSource& BoardRandom::Source() {
  if (gOverride) return *gOverride;
  if (PlatformServices* p = PlatformServices::Current()) return p->Random();
  static RandomSource fallback;
  return fallback;
}

// Only the pointer is kept, so the source must outlive its use here.
void BoardRandom::SetOverride(RandomSource* source) {
  gOverride = source;
}

int BoardRandom::Range(int minInclusive, int maxExclusive) {
  return Source().Range(minInclusive, maxExclusive);
}

uint8_t BoardRandom::CryptoByte() {
  uint8_t b = 0;
  Source().CryptoBytes(&b, 1);
  return b;
}

}  // namespace sv
