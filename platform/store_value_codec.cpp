/*
 * Turns one settings value into bytes and back. Encode picks the layout from the alternative the
 * variant holds, while Decode is told the type by its caller, because the bytes carry no type tag.
 * Both build on the same four-byte helpers, so a change to one direction must be matched in the
 * other. Decode checks the length before it reads a number and answers nullopt on a mismatch.
 */
#include "platform/store_value_codec.h"

#include <cstring>

namespace sv {

namespace {
// Shifting instead of copying memory gives the same bytes on any host: 258 becomes 02 01 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}
uint32_t GetU32(const char* p) {
  uint32_t v = 0;
  // The step through unsigned char matters: where char is signed, a byte such as 0x80 would
  // otherwise widen to 0xffffff80 and set the higher bits too.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}
void PutFloat(std::string& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutU32(out, bits);
}
float GetFloat(const char* p) {
  uint32_t bits = GetU32(p);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// Built in place: moving a finished variant into the optional trips a false "maybe uninitialized" of
// GCC 12 in the sanitizer build.
template <class T>
std::optional<MemorySettingsStore::Value> Make(T v) {
  return std::optional<MemorySettingsStore::Value>(std::in_place, std::in_place_type<T>, std::move(v));
}
}  // namespace

std::string StoreValueCodec::Encode(const MemorySettingsStore::Value& value) {
  std::string out;
  switch (MemorySettingsStore::TypeOfValue(value)) {
    case StoreType::kInt:
      PutU32(out, static_cast<uint32_t>(std::get<int32_t>(value)));
      break;
    case StoreType::kBool:
      out.push_back(std::get<bool>(value) ? 1 : 0);
      break;
    case StoreType::kText:
      out = std::get<std::string>(value);
      break;
    case StoreType::kFloat:
      PutFloat(out, std::get<float>(value));
      break;
    case StoreType::kInts: {
      const auto& ints = std::get<std::vector<int32_t>>(value);
      out.reserve(4 + 4 * ints.size());
      PutU32(out, static_cast<uint32_t>(ints.size()));
      for (int32_t v : ints) PutU32(out, static_cast<uint32_t>(v));
      break;
    }
    case StoreType::kVec2: {
      Vec2 v = std::get<Vec2>(value);
      PutFloat(out, v.x);
      PutFloat(out, v.y);
      break;
    }
  }
  return out;
}

std::optional<MemorySettingsStore::Value> StoreValueCodec::Decode(StoreType type, std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  switch (type) {
    case StoreType::kInt:
      if (n != 4) return std::nullopt;
      return Make(static_cast<int32_t>(GetU32(p)));
    case StoreType::kBool:
      if (n != 1 || (p[0] != 0 && p[0] != 1)) return std::nullopt;
      return Make(p[0] == 1);
    case StoreType::kText:
      return Make(std::string(bytes));
    case StoreType::kFloat:
      if (n != 4) return std::nullopt;
      return Make(GetFloat(p));
    case StoreType::kInts: {
      if (n < 4) return std::nullopt;
      uint32_t count = GetU32(p);
      // The limit is tested before the vector is allocated, so a damaged count cannot ask for a
      // huge block. The size must then match exactly: a count of 2 needs 4 + 2 * 4 = 12 bytes.
      if (count > kMaxInts || n != 4 + size_t{count} * 4) return std::nullopt;
      std::vector<int32_t> ints(count);
      for (uint32_t i = 0; i < count; ++i) ints[i] = static_cast<int32_t>(GetU32(p + 4 + 4 * size_t{i}));
      return Make(std::move(ints));
    }
    case StoreType::kVec2:
      if (n != 8) return std::nullopt;
      return Make(Vec2{GetFloat(p), GetFloat(p + 4)});
  }
  return std::nullopt;
}

}  // namespace sv
