// StoreText: the settings store as scenario scripts and the dump see it. Set parses a value from text
// by a type name (int, bool, text, float, ints, vec2): ints as "[1,2,3]" or "1,2,3", vec2 as "x,y",
// bool as true/false. ToJson renders any key's value as one JSON value ("null" when absent).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/settings_store.h"

namespace sv {

class StoreText {
 public:
  // False with `error` set, and the store untouched, for an unknown type or a malformed value.
  static bool Set(ISettingsStore& store, std::string_view key, std::string_view typeName,
                  std::string_view value, std::string* error);
  static nlohmann::json ToJsonValue(const ISettingsStore& store, std::string_view key);
  static std::string ToJson(const ISettingsStore& store, std::string_view key);
  static bool ParseType(std::string_view name, StoreType* out);
};

}  // namespace sv
