// ISettingsStore: the typed key-value record the game keeps its progress in.
//
// Values are typed (int, bool, text, float, int array, 2-D vector). Reading an absent key, or a key
// stored with another type, gives the default passed in. Writes are visible to reads at once; when
// they reach the disk is the implementation's business (the engine calls EndFrame once per frame and
// FlushDurable at pause and quit). Implementations never throw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace sv {

enum class StoreType : uint8_t { kInt = 1, kBool = 2, kText = 3, kFloat = 4, kInts = 5, kVec2 = 6 };

const char* StoreTypeName(StoreType t);

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
  virtual bool GetBool(std::string_view key, bool def = false) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;
  virtual float GetFloat(std::string_view key, float def = 0.f) const = 0;
  virtual std::vector<int32_t> GetIntArray(std::string_view key) const = 0;
  virtual Vec2 GetVector2(std::string_view key, Vec2 def = {}) const = 0;

  virtual void SetInt(std::string_view key, int32_t v) = 0;
  virtual void SetBool(std::string_view key, bool v) = 0;
  virtual void SetString(std::string_view key, std::string_view v) = 0;
  virtual void SetFloat(std::string_view key, float v) = 0;
  virtual void SetIntArray(std::string_view key, const std::vector<int32_t>& v) = 0;
  virtual void SetVector2(std::string_view key, Vec2 v) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  // The type the key is stored with, or false when absent.
  virtual bool TypeOf(std::string_view key, StoreType* out) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() const = 0;

  // Called by the frame loop once per frame: everything written this frame reaches the disk together.
  virtual void EndFrame() {}
  // A durable commit now (pause, quit, a cleared stage, a purchase).
  virtual void FlushDurable() {}
};

}  // namespace sv
