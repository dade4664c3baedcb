// StoreValueCodec: the plain byte form of one record value, before sealing and after opening.
// int and float are 4 bytes little-endian, bool one byte 0 or 1, text its UTF-8 bytes, an int array a
// 4-byte count then the entries, a 2-D vector two floats. Decode accepts exactly what Encode writes
// and nothing else, so a damaged value never reads as a different one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/memory_settings_store.h"

namespace sv {

class StoreValueCodec {
 public:
  static std::string Encode(const MemorySettingsStore::Value& value);
  static std::optional<MemorySettingsStore::Value> Decode(StoreType type, std::string_view bytes);
  // Longest int array a record holds; a larger count is damage, not data.
  static constexpr uint32_t kMaxInts = 1u << 20;
};

}  // namespace sv
