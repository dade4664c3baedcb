// MemorySettingsStore: an ISettingsStore held in memory only. The cache of the disk store and the
// store of unit tests that need no disk.
#pragma once

#include <map>
#include <variant>

#include "engine/settings_store.h"

namespace sv {

class MemorySettingsStore : public ISettingsStore {
 public:
  using Value = std::variant<int32_t, bool, std::string, float, std::vector<int32_t>, Vec2>;

  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  bool GetBool(std::string_view key, bool def = false) const override;
  std::string GetString(std::string_view key, std::string_view def = {}) const override;
  float GetFloat(std::string_view key, float def = 0.f) const override;
  std::vector<int32_t> GetIntArray(std::string_view key) const override;
  Vec2 GetVector2(std::string_view key, Vec2 def = {}) const override;

  void SetInt(std::string_view key, int32_t v) override { Put(key, v); }
  void SetBool(std::string_view key, bool v) override { Put(key, v); }
  void SetString(std::string_view key, std::string_view v) override { Put(key, std::string(v)); }
  void SetFloat(std::string_view key, float v) override { Put(key, v); }
  void SetIntArray(std::string_view key, const std::vector<int32_t>& v) override { Put(key, v); }
  void SetVector2(std::string_view key, Vec2 v) override { Put(key, v); }

  bool HasKey(std::string_view key) const override;
  bool TypeOf(std::string_view key, StoreType* out) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;

  static StoreType TypeOfValue(const Value& v) { return static_cast<StoreType>(v.index() + 1); }
  const Value* Find(std::string_view key) const;

 protected:
  // Every change passes through here, so a subclass can track what a frame wrote.
  virtual void Put(std::string_view key, Value v);
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace sv
