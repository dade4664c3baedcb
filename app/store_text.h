// The settings store as scripts see it: typed values written from text ("ints 1,2,3", "vec2 1.5,2")
// and any key's value rendered as one JSON value (null when absent).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/settings_store.h"

namespace sv {

// False with a reason for a value that does not fit its type.
bool StoreSetFromText(ISettingsStore& store, std::string_view key, std::string_view type,
                      std::string_view value, std::string* why);
nlohmann::json StoreValueJson(const ISettingsStore& store, std::string_view key);

}  // namespace sv
