// ParticleRecipe: the settings of a ParticleEmitter as authored content (content/particles/NAME.json),
// so an effect's look is tuned without touching a scene builder. Parsed strictly: a key the emitter
// does not have, or a value of the wrong kind, refuses the whole recipe (a typo must not silently fall
// back to a default look).
//
// {"sprite":"FX_Crumb","maxParticles":64,"playOnAwake":false,"loop":false,"duration":0.6,"rate":0,
//  "bursts":[{"time":0,"count":18}],"lifetime":[0.4,0.8],"speed":[160,340],"direction":90,
//  "spread":360,"spawnRadius":12,"gravity":[0,-900],"size":[20,6],
//  "startColor":"#F0707F","endColor":"#FFFFFF00","worldSpace":true,"depth":5}
//
// Every key is optional (the emitter's default stays). Colours are "#RRGGBB" or "#RRGGBBAA";
// "lifetime", "speed" and "size" are [min, max] or [start, end]; a single number sets both.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/particle_emitter.h"

namespace sv {

struct ParticleRecipe {
  // Each present key overrides the emitter field of the same meaning.
  std::optional<std::string> sprite;
  std::optional<int> maxParticles;
  std::optional<bool> playOnAwake, loop, worldSpace;
  std::optional<float> duration, rate, direction, spread, spawnRadius;
  std::optional<std::vector<ParticleBurst>> bursts;
  std::optional<Vec2> lifetime, speed, size, gravity;
  std::optional<Color> startColor, endColor;
  std::optional<int> depth;

  // nullopt (with a log line naming `source` and the offending key) when the text is not a valid recipe.
  static std::optional<ParticleRecipe> Parse(std::string_view json, std::string_view source);
  // Loads (and caches per loader) "particles/NAME" from the running engine's resources; nullptr when
  // missing or invalid (logged once).
  static std::shared_ptr<const ParticleRecipe> Load(std::string_view path);

  // Sets the emitter's fields; leaves the seed and the live particles alone.
  void ApplyTo(ParticleEmitter& emitter) const;
};

}  // namespace sv
