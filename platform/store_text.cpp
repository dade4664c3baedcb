/*
 * Translates between text and the typed values of a settings store. Set picks a parser from the
 * type name and calls a setter once the whole value has parsed, so bad input leaves the store
 * unchanged. In the other direction ToJsonValue asks the store for the key's type and uses the
 * matching getter, and ToJson prints the result.
 */
#include "platform/store_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sv {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text must be used up, so "12x" fails, as do "+5", which from_chars does not accept,
// and 2147483648, which overflows.
bool ParseInt(std::string_view s, int32_t* out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float* out) {
  // strtof needs a terminating zero, which a string_view does not promise; hence the copy.
  std::string t(Trim(s));
  if (t.empty()) return false;
  char* end = nullptr;
  *out = std::strtof(t.c_str(), &end);
  // Refuses trailing characters, and also "nan", "inf" and 1e40, which overflows to infinity; JSON
  // has no numbers for these.
  return end == t.c_str() + t.size() && std::isfinite(*out);
}

// Shortest text that reads back as the same float, as a double, so 0.1f dumps as 0.1.
double FloatForJson(float f) {
  // Room for the longest short form of a float plus the terminator that to_chars does not write
  // and strtod needs. A plain cast of 0.1f would print as 0.10000000149011612.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  *end = '\0';
  return ec == std::errc() ? std::strtod(buf, nullptr) : static_cast<double>(f);
}
}  // namespace

// Names must match exactly, and a new StoreType has to join this list to be accepted. `out` is
// untouched on failure.
bool StoreText::ParseType(std::string_view name, StoreType* out) {
  for (auto t : {StoreType::kInt, StoreType::kBool, StoreType::kText, StoreType::kFloat, StoreType::kInts,
                 StoreType::kVec2}) {
    if (name == StoreTypeName(t)) {
      *out = t;
      return true;
    }
  }
  return false;
}

// `error` must not be null; it is written on failure alone.
bool StoreText::Set(ISettingsStore& store, std::string_view key, std::string_view typeName,
                    std::string_view value, std::string* error) {
  StoreType type;
  if (!ParseType(typeName, &type)) {
    *error = "unknown type \"" + std::string(typeName) + "\" (int, bool, text, float, ints, vec2)";
    return false;
  }
  auto bad = [&] {
    *error = "\"" + std::string(value) + "\" is not a " + StoreTypeName(type) + " value";
    return false;
  };
  switch (type) {
    case StoreType::kInt: {
      int32_t v;
      if (!ParseInt(value, &v)) return bad();
      store.SetInt(key, v);
      return true;
    }
    case StoreType::kBool: {
      std::string_view v = Trim(value);
      if (v != "true" && v != "false") return bad();
      store.SetBool(key, v == "true");
      return true;
    }
    // Stored as given, with surrounding spaces kept and empty text allowed.
    case StoreType::kText:
      store.SetString(key, value);
      return true;
    case StoreType::kFloat: {
      float v;
      if (!ParseFloat(value, &v)) return bad();
      store.SetFloat(key, v);
      return true;
    }
    case StoreType::kInts: {
      std::string_view v = Trim(value);
      // Brackets are optional: "[1, 2]" and "1,2" store the same array, and both "[]" and an empty
      // text store an empty one.
      if (!v.empty() && v.front() == '[') {
        if (v.back() != ']') return bad();
        v = Trim(v.substr(1, v.size() - 2));
      }
      std::vector<int32_t> ints;
      while (!v.empty()) {
        size_t comma = v.find(',');
        int32_t n;
        // Without a comma substr takes the rest. "1,,2" fails here because its second piece is
        // empty.
        if (!ParseInt(v.substr(0, comma), &n)) return bad();
        ints.push_back(n);
        if (comma == std::string_view::npos) break;
        v = v.substr(comma + 1);
        if (Trim(v).empty()) return bad();  // "1,2," has a missing entry
      }
      store.SetIntArray(key, ints);
      return true;
    }
    case StoreType::kVec2: {
      // Splits at the first comma, so "1,2,3" fails: "2,3" is not a float.
      size_t comma = value.find(',');
      float x, y;
      if (comma == std::string_view::npos || !ParseFloat(value.substr(0, comma), &x) ||
          !ParseFloat(value.substr(comma + 1), &y)) {
        return bad();
      }
      store.SetVector2(key, {x, y});
      return true;
    }
  }
  return bad();
}

nlohmann::json StoreText::ToJsonValue(const ISettingsStore& store, std::string_view key) {
  StoreType type;
  // Null marks an absent key, distinct from a stored 0, false or empty text.
  if (!store.TypeOf(key, &type)) return nullptr;
  switch (type) {
    case StoreType::kInt:
      return store.GetInt(key);
    case StoreType::kBool:
      return store.GetBool(key);
    case StoreType::kText:
      return store.GetString(key);
    case StoreType::kFloat:
      return FloatForJson(store.GetFloat(key));
    case StoreType::kInts:
      return store.GetIntArray(key);
    case StoreType::kVec2: {
      Vec2 v = store.GetVector2(key);
      return nlohmann::json::array({FloatForJson(v.x), FloatForJson(v.y)});
    }
  }
  return nullptr;
}

std::string StoreText::ToJson(const ISettingsStore& store, std::string_view key) {
  // Bytes that are not valid UTF-8 become replacement characters; by default dump would throw on
  // them. The -1 keeps the output on one line.
  return ToJsonValue(store, key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sv
