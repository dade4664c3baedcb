// Value decoding of the record: the first byte picks the type, the rest is the value's bytes as a
// damaged or hostile file could hold them. Decoding must never crash, must accept only the canonical
// form (decode then encode gives the input back), and opening the bytes as a sealed value must fail
// cleanly unless they are one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store_value_codec.h"
#include "platform/value_sealer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const sv::ValueSealer sealer = sv::ValueSealer::FromSecretStrings({"fuzz"});
  auto type = static_cast<sv::StoreType>(data[0] % 7);
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  if (auto value = sv::StoreValueCodec::Decode(type, bytes)) {
    if (sv::MemorySettingsStore::TypeOfValue(*value) != type) std::abort();
    if (sv::StoreValueCodec::Encode(*value) != bytes) std::abort();
    // What decodes must survive sealing under its key and type, and only under those.
    std::string blob = sealer.Seal("key", type, bytes);
    auto opened = sealer.Open("key", type, blob);
    if (!opened || *opened != bytes) std::abort();
    if (sealer.Open("key2", type, blob)) std::abort();
  }
  if (auto opened = sealer.Open("key", type, bytes)) {
    sv::StoreValueCodec::Decode(type, *opened);
  }
  return 0;
}
