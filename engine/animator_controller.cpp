/*
 * Parses controller JSON into an AnimatorController and provides the lookups and track sampling
 * needed to play it. Parse rejects only text that is not a JSON object. Below that level a field
 * of the wrong type takes its default and a malformed entry is skipped, in some cases with a
 * warning. The sections are read in a fixed order, because a condition's default mode depends on
 * the parameters and a transition's target is checked against the states. Evaluate and TextAt then
 * read the parsed keys, which stay in file order and are expected to ascend in time.
 */
#include "engine/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace sv {
namespace {

// Matches the exact, case-sensitive name; nullopt lets Parse warn and drop the track instead of
// moving the wrong property.
std::optional<AnimProperty> PropertyByName(const std::string& n) {
  static const std::pair<const char*, AnimProperty> kNames[] = {
      {"posX", AnimProperty::kPosX},     {"posY", AnimProperty::kPosY},
      {"posZ", AnimProperty::kPosZ},     {"scaleX", AnimProperty::kScaleX},
      {"scaleY", AnimProperty::kScaleY}, {"rotation", AnimProperty::kRotation},
      {"alpha", AnimProperty::kAlpha},   {"sprite", AnimProperty::kSprite},
      {"active", AnimProperty::kActive}};
  for (auto& [name, p] : kNames)
    if (n == name) return p;
  return std::nullopt;
}

std::optional<AnimCondition::Mode> ModeByName(const std::string& n) {
  static const std::pair<const char*, AnimCondition::Mode> kNames[] = {
      {"trigger", AnimCondition::kTrigger},  {"true", AnimCondition::kTrue},
      {"false", AnimCondition::kFalse},      {"greater", AnimCondition::kGreater},
      {"less", AnimCondition::kLess},        {"equals", AnimCondition::kEquals},
      {"notEqual", AnimCondition::kNotEqual}};
  for (auto& [name, m] : kNames)
    if (n == name) return m;
  return std::nullopt;
}

// A value of the wrong type counts as absent: "speed":"2" yields def, where calling get on it
// directly would throw.
float Num(const nlohmann::json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}
std::string Str(const nlohmann::json& j, const char* key, const std::string& def = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
bool Bool(const nlohmann::json& j, const char* key, bool def) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

}  // namespace

// Times outside the keys clamp to the first or last value, and an empty track gives 0. Between
// keys it interpolates linearly: with keys [0,1],[0.5,1.1],[1,1] and t = 0.25, a is the first key
// and b the second, giving 1 + 0.1 * 0.25 / 0.5 = 1.05.
float AnimTrack::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t is below the last key's time, so the search stops at that key at the latest and keys[i]
  // exists.
  size_t i = 1;
  while (i < keys.size() && keys[i].time <= t) ++i;
  const AnimKey& a = keys[i - 1];
  const AnimKey& b = keys[i];
  if (step || b.time <= a.time) return a.value;
  return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
}

// The last listed key with time <= t wins, so of two keys at the same time the later one counts.
// Before the first key its text already applies. The empty string is static because the result is
// returned by reference.
const std::string& AnimTrack::TextAt(float t) const {
  static const std::string kEmpty;
  const std::string* cur = keys.empty() ? &kEmpty : &keys.front().text;
  for (const AnimKey& k : keys)
    if (k.time <= t) cur = &k.text;
  return *cur;
}

// The first state of a given name wins. The pointer refers into the states vector, so it must not
// be kept across a change to that vector.
const AnimState* AnimatorController::FindState(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// The map compares std::string keys only, hence the temporary string for the lookup.
const AnimClip* AnimatorController::FindClip(std::string_view name) const {
  auto it = clips.find(std::string(name));
  return it == clips.end() ? nullptr : &it->second;
}

std::optional<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source) {
  // The false argument turns exceptions off; a syntax error comes back as a discarded value, which
  // the check below catches.
  auto j = nlohmann::json::parse(text, nullptr, false);
  std::string src(source);
  if (j.is_discarded() || !j.is_object()) {
    SV_LOG_ERROR("animation controller %s is not a JSON object", src.c_str());
    return std::nullopt;
  }
  AnimatorController c;
  if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
    for (auto& p : *it) {
      if (!p.is_object()) continue;
      AnimParam ap;
      ap.name = Str(p, "name");
      std::string type = Str(p, "type", "trigger");
      // An unrecognised type name ends up as a trigger, the same as a missing one.
      ap.type = type == "bool"    ? AnimParamType::kBool
                : type == "float" ? AnimParamType::kFloat
                : type == "int"   ? AnimParamType::kInt
                                  : AnimParamType::kTrigger;
      // Parameters of every type hold their default as a float, so true becomes 1. Booleans are
      // tested first because Num accepts only numbers and would turn true into 0.
      ap.defaultValue = p.contains("default") && p["default"].is_boolean()
                            ? (p["default"].get<bool>() ? 1.f : 0.f)
                            : Num(p, "default", 0);
      c.parameters.push_back(ap);
    }
  }
  if (auto it = j.find("clips"); it != j.end() && it->is_object()) {
    for (auto& [name, cj] : it->items()) {
      if (!cj.is_object()) continue;
      AnimClip clip;
      clip.name = name;
      clip.length = Num(cj, "length", 1);
      clip.loop = Bool(cj, "loop", false);
      if (auto tr = cj.find("tracks"); tr != cj.end() && tr->is_array()) {
        for (auto& tj : *tr) {
          if (!tj.is_object()) continue;
          auto prop = PropertyByName(Str(tj, "property"));
          if (!prop) {
            SV_LOG_WARN("%s: clip %s has a track with unknown property '%s'", src.c_str(), name.c_str(),
                        Str(tj, "property").c_str());
            continue;
          }
          AnimTrack t;
          t.path = Str(tj, "path");
          t.property = *prop;
          // Sprite names and on/off flags have no in-between values, so these two properties step
          // whatever "interp" says.
          t.step =
              Str(tj, "interp") == "step" || *prop == AnimProperty::kSprite || *prop == AnimProperty::kActive;
          if (auto ks = tj.find("keys"); ks != tj.end() && ks->is_array()) {
            for (auto& kj : *ks) {
              // A key is [time, value]; elements after the second are ignored.
              if (!kj.is_array() || kj.size() < 2 || !kj[0].is_number()) continue;
              AnimKey k;
              k.time = kj[0].get<float>();
              // The JSON type of the value picks the field it fills. With any other type, such as
              // null, the key is still kept, with value 0 and empty text.
              if (kj[1].is_number())
                k.value = kj[1].get<float>();
              else if (kj[1].is_string())
                k.text = kj[1].get<std::string>();
              else if (kj[1].is_boolean())
                k.value = kj[1].get<bool>() ? 1.f : 0.f;
              t.keys.push_back(k);
            }
          }
          clip.tracks.push_back(std::move(t));
        }
      }
      if (auto ev = cj.find("events"); ev != cj.end() && ev->is_array()) {
        for (auto& ej : *ev) {
          if (!ej.is_object()) continue;
          clip.events.push_back(
              {Num(ej, "time", 0), Str(ej, "function"), Str(ej, "text"), Num(ej, "number", 0)});
        }
      }
      c.clips.emplace(name, std::move(clip));
    }
  }
  if (auto it = j.find("states"); it != j.end() && it->is_array()) {
    for (auto& sj : *it) {
      if (!sj.is_object()) continue;
      c.states.push_back({Str(sj, "name"), Str(sj, "clip"), Num(sj, "speed", 1)});
    }
  }
  if (auto it = j.find("transitions"); it != j.end() && it->is_array()) {
    for (auto& tj : *it) {
      if (!tj.is_object()) continue;
      AnimTransition t;
      t.from = Str(tj, "from", "Any");
      t.to = Str(tj, "to");
      t.hasExitTime = Bool(tj, "hasExitTime", false);
      t.exitTime = Num(tj, "exitTime", 1);
      if (auto cs = tj.find("conditions"); cs != tj.end() && cs->is_array()) {
        for (auto& cj : *cs) {
          if (!cj.is_object()) continue;
          AnimCondition cond;
          cond.param = Str(cj, "param");
          std::string mode = Str(cj, "mode");
          if (!mode.empty()) {
            auto m = ModeByName(mode);
            if (!m) {
              SV_LOG_WARN("%s: unknown condition mode '%s'", src.c_str(), mode.c_str());
              continue;
            }
            cond.mode = *m;
          } else {
            // Without a mode, a condition on a bool parameter means "is true" and any other is a
            // trigger. This needs c.parameters to be filled already.
            cond.mode = AnimCondition::kTrigger;
            for (auto& p : c.parameters)
              if (p.name == cond.param && p.type == AnimParamType::kBool) cond.mode = AnimCondition::kTrue;
          }
          cond.value = Num(cj, "value", 0);
          t.conditions.push_back(cond);
        }
      }
      // Dropping the transition here guarantees that the target of each one kept can be found with
      // FindState.
      if (!c.FindState(t.to)) {
        SV_LOG_WARN("%s: transition to unknown state '%s'", src.c_str(), t.to.c_str());
        continue;
      }
      c.transitions.push_back(std::move(t));
    }
  }
  // Without an explicit default the first listed state is used, or an empty name when there are no
  // states.
  c.defaultState = Str(j, "defaultState", c.states.empty() ? "" : c.states.front().name);
  // A missing clip earns only a warning and the state stays usable as a transition target. An
  // empty clip name is accepted silently.
  for (auto& s : c.states) {
    if (!s.clip.empty() && !c.FindClip(s.clip)) {
      SV_LOG_WARN("%s: state '%s' names missing clip '%s'", src.c_str(), s.name.c_str(), s.clip.c_str());
    }
  }
  return c;
}

}  // namespace sv
