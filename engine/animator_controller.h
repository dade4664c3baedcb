// AnimatorController: the states, transitions, parameters and clips an Animator plays, parsed from
// JSON (content/anim/NAME.json). Shared, immutable once parsed.
//
// {"parameters":[{"name":"Throw","type":"trigger"},{"name":"Speed","type":"float","default":0}],
//  "defaultState":"Idle",
//  "states":[{"name":"Idle","clip":"idle","speed":1}],
//  "transitions":[{"from":"Any","to":"Throw","conditions":[{"param":"Throw"}],
//                  "hasExitTime":false,"exitTime":1}],
//  "clips":{"idle":{"length":1,"loop":true,
//           "tracks":[{"path":"Body","property":"scaleY","interp":"linear","keys":[[0,1],[0.5,1.1],[1,1]]}],
//           "events":[{"time":0.5,"function":"FirstBallSet","text":"","number":0}]}}}
//
// Track properties: posX posY posZ scaleX scaleY rotation alpha sprite active. Condition modes:
// trigger (default for trigger parameters), true, false, greater, less, equals, notEqual.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

enum class AnimParamType { kTrigger, kBool, kFloat, kInt };
enum class AnimProperty { kPosX, kPosY, kPosZ, kScaleX, kScaleY, kRotation, kAlpha, kSprite, kActive };

struct AnimKey {
  float time = 0;
  float value = 0;
  std::string text;  // sprite names
};

struct AnimTrack {
  std::string path;  // child path from the animator's object; "" for the object itself
  AnimProperty property = AnimProperty::kPosX;
  bool step = false;  // hold each key until the next
  std::vector<AnimKey> keys;
  float Evaluate(float t) const;
  const std::string& TextAt(float t) const;
};

struct AnimEvent {
  float time = 0;
  std::string function;
  std::string text;
  float number = 0;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

struct AnimCondition {
  std::string param;
  enum Mode { kTrigger, kTrue, kFalse, kGreater, kLess, kEquals, kNotEqual } mode = kTrigger;
  float value = 0;
};

struct AnimTransition {
  std::string from;  // "Any" for any state
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
};

struct AnimState {
  std::string name;
  std::string clip;
  float speed = 1;
};

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::kTrigger;
  float defaultValue = 0;
};

class AnimatorController {
 public:
  // nullopt (with a log line naming `source`) when the text is not a valid controller.
  static std::optional<AnimatorController> Parse(std::string_view json, std::string_view source);

  std::vector<AnimParam> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::map<std::string, AnimClip> clips;
  std::string defaultState;

  const AnimState* FindState(std::string_view name) const;
  const AnimClip* FindClip(std::string_view name) const;
};

}  // namespace sv
