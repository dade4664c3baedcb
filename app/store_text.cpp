/*
 * Converts between the text of a script and the typed values of a settings store. StoreSetFromText
 * chooses a parser by type name and writes only once the whole value has been read, so a refused
 * value leaves the key as it was. StoreValueJson goes the other way, asking the store for the
 * key's type before choosing the getter.
 */
#include "app/store_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace sv {
namespace {

bool ToInt(std::string_view s, int32_t* out) {
  // The copy supplies the terminating zero that strtoll needs and a string_view does not promise.
  std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but does not clear it on success, so an old error would
  // be taken for a new one.
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  // 3000000000 fits a long long and is stopped by the range test instead. *out is left alone on
  // failure.
  if (*end || errno || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

bool ToFloat(std::string_view s, float* out) {
  std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (*end) return false;
  *out = static_cast<float>(v);
  return true;
}

// The parts are views into s, so its text must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // The "<=" keeps an empty part after a last comma: "1," gives "1" and "", and ToInt then refuses
  // the list.
  while (start <= s.size()) {
    size_t c = s.find(',', start);
    if (c == std::string_view::npos) c = s.size();
    std::string_view part = s.substr(start, c - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    out.push_back(part);
    start = c + 1;
  }
  return out;
}

}  // namespace

bool StoreSetFromText(ISettingsStore& store, std::string_view key, std::string_view type,
                      std::string_view value, std::string* why) {
  if (type == "int") {
    int32_t v;
    // The comma operator sets the reason and then returns false.
    if (!ToInt(value, &v)) return *why = "not a 32-bit int", false;
    store.SetInt(key, v);
  } else if (type == "bool") {
    if (value != "true" && value != "false" && value != "1" && value != "0")
      return *why = "not a bool", false;
    store.SetBool(key, value == "true" || value == "1");
  } else if (type == "text") {
    // Quoted text is decoded as JSON, so escapes work. If it does not parse as a string it is
    // stored as written, quotes included.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      auto j = nlohmann::json::parse(value, nullptr, false);
      if (j.is_string()) {
        store.SetString(key, j.get<std::string>());
        return true;
      }
    }
    store.SetString(key, value);
  } else if (type == "float") {
    float v;
    if (!ToFloat(value, &v)) return *why = "not a number", false;
    store.SetFloat(key, v);
  } else if (type == "ints") {
    std::string_view body = value;
    if (body.size() >= 2 && body.front() == '[' && body.back() == ']') body = body.substr(1, body.size() - 2);
    std::vector<int32_t> ints;
    // SplitCommas gives one empty part for empty text, which ToInt would refuse; skipping it lets
    // "[]" store an empty list.
    if (!body.empty()) {
      for (std::string_view part : SplitCommas(body)) {
        int32_t v;
        if (!ToInt(part, &v)) return *why = "not a list of ints", false;
        ints.push_back(v);
      }
    }
    store.SetIntArray(key, ints);
  } else if (type == "vec2") {
    auto parts = SplitCommas(value);
    Vec2 v;
    // The count is tested first, so parts[1] is read only when it exists.
    if (parts.size() != 2 || !ToFloat(parts[0], &v.x) || !ToFloat(parts[1], &v.y))
      return *why = "not x,y", false;
    store.SetVector2(key, v);
  } else {
    *why = "unknown type";
    return false;
  }
  return true;
}

nlohmann::json StoreValueJson(const ISettingsStore& store, std::string_view key) {
  StoreType t;
  // An absent key becomes JSON null.
  if (!store.TypeOf(key, &t)) return nullptr;
  switch (t) {
    case StoreType::kInt:
      return store.GetInt(key);
    case StoreType::kBool:
      return store.GetBool(key);
    case StoreType::kText:
      return store.GetString(key);
    case StoreType::kFloat:
      return store.GetFloat(key);
    case StoreType::kInts:
      return store.GetIntArray(key);
    case StoreType::kVec2: {
      Vec2 v = store.GetVector2(key);
      // A vector set from "1.5,2" reads back as [1.5,2.0].
      return nlohmann::json::array({v.x, v.y});
    }
  }
  return nullptr;
}

}  // namespace sv
