/*
 * Keeps typed values in a sorted map, one variant per key. The typed getters share one path, Find
 * and then As, while the typed setters end in Put.
 */
#include "platform/memory_settings_store.h"

namespace sv {

// The pointer leads into the map: it holds until the key is deleted, and a Put on the same key
// changes what it points to.
const MemorySettingsStore::Value* MemorySettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Null for a missing key and for a value of another type alike, with no conversion: after
// SetInt("a", 3), GetFloat("a", 1) returns 1.
template <class T>
static const T* As(const MemorySettingsStore::Value* v) {
  return v ? std::get_if<T>(v) : nullptr;
}

int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t def) const {
  auto* v = As<int32_t>(Find(key));
  return v ? *v : def;
}
bool MemorySettingsStore::GetBool(std::string_view key, bool def) const {
  auto* v = As<bool>(Find(key));
  return v ? *v : def;
}
std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) const {
  auto* v = As<std::string>(Find(key));
  return v ? *v : std::string(def);
}
float MemorySettingsStore::GetFloat(std::string_view key, float def) const {
  auto* v = As<float>(Find(key));
  return v ? *v : def;
}
std::vector<int32_t> MemorySettingsStore::GetIntArray(std::string_view key) const {
  auto* v = As<std::vector<int32_t>>(Find(key));
  return v ? *v : std::vector<int32_t>{};
}
Vec2 MemorySettingsStore::GetVector2(std::string_view key, Vec2 def) const {
  auto* v = As<Vec2>(Find(key));
  return v ? *v : def;
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

bool MemorySettingsStore::TypeOf(std::string_view key, StoreType* out) const {
  const Value* v = Find(key);
  if (!v) return false;
  if (out) *out = TypeOfValue(*v);
  return true;
}

// Looks up by view first, so a std::string key is built only for a new entry. The new value may
// change the key's type.
void MemorySettingsStore::Put(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(v));
  } else {
    it->second = std::move(v);
  }
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() {
  values_.clear();
}

std::vector<std::string> MemorySettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace sv
