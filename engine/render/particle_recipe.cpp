/*
 * Turns the JSON text of a particle effect into a set of optional settings and copies those onto
 * an emitter. Load fetches the text from the running engine's resources, hands it to Parse and
 * keeps the outcome in a process-wide cache. Parse goes through the keys one at a time and gives
 * up at the first one it can't accept, so callers get a complete recipe or none. ApplyTo then
 * writes just the settings that were present.
 */
#include "engine/render/particle_recipe.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace sv {
namespace {

using Json = nlohmann::json;

// "#F0707F" gives 240, 112, 127 with alpha 255; the two extra digits in "#FFFFFF00" set alpha to
// 0.
std::optional<Color> ParseColor(const Json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string s = j.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  // Digits are checked up front because strtol would also accept a sign or leading space. The cast
  // keeps negative char values out of isxdigit, where they are undefined.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  auto byte = [&](size_t at) { return static_cast<int>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)); };
  return Color::RGBA8(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
}

// [a, b] or a single number for both.
std::optional<Vec2> ParsePair(const Json& j) {
  if (j.is_number()) return Vec2{j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return Vec2{j[0].get<float>(), j[1].get<float>()};
  return std::nullopt;
}

// One bad entry refuses the whole list. An empty array is valid and yields an engaged, empty
// vector, which ApplyTo uses to clear the emitter's bursts.
std::optional<std::vector<ParticleBurst>> ParseBursts(const Json& j) {
  if (!j.is_array()) return std::nullopt;
  std::vector<ParticleBurst> out;
  for (const Json& b : j) {
    if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer()) return std::nullopt;
    // Unknown keys are refused here as in the recipe itself, so a misspelt "time" can't quietly
    // become a burst at 0 seconds.
    for (auto& [k, v] : b.items())
      if (k != "time" && k != "count") return std::nullopt;
    ParticleBurst burst;
    burst.count = b["count"].get<int>();
    if (b.contains("time")) {
      if (!b["time"].is_number()) return std::nullopt;
      burst.time = b["time"].get<float>();
    }
    if (burst.count < 0 || burst.time < 0) return std::nullopt;
    out.push_back(burst);
  }
  return out;
}

}  // namespace

std::optional<ParticleRecipe> ParticleRecipe::Parse(std::string_view text, std::string_view source) {
  // A string_view need not end in a null, which the %s in the log calls needs.
  const std::string src(source);
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    SV_LOG_ERROR("particle recipe %s is not a JSON object", src.c_str());
    return std::nullopt;
  }
  ParticleRecipe r;
  for (auto& item : j.items()) {
    // Named, not a structured binding: lambdas may not capture those before clang 16 (the browser
    // toolchain's compiler).
    const std::string& key = item.key();
    const Json& v = item.value();
    // The helpers below write their verdict into `ok`, and the check after the key chain turns a
    // false into a refusal.
    bool ok = true;
    auto number = [&](std::optional<float>& out, bool nonNegative) {
      ok = v.is_number() && (!nonNegative || v.get<float>() >= 0);
      if (ok) out = v.get<float>();
    };
    auto flag = [&](std::optional<bool>& out) {
      ok = v.is_boolean();
      if (ok) out = v.get<bool>();
    };
    auto pair = [&](std::optional<Vec2>& out, bool nonNegative) {
      auto p = ParsePair(v);
      ok = p && (!nonNegative || (p->x >= 0 && p->y >= 0));
      if (ok) out = p;
    };
    auto colour = [&](std::optional<Color>& out) {
      out = ParseColor(v);
      ok = out.has_value();
    };
    if (key == "sprite") {
      ok = v.is_string() && !v.get<std::string>().empty();
      if (ok) r.sprite = v.get<std::string>();
    } else if (key == "maxParticles" || key == "depth") {
      // Only "depth" may be zero or negative; "maxParticles" must be at least 1.
      ok = v.is_number_integer() && (key == "depth" || v.get<int>() > 0);
      if (ok) (key == "depth" ? r.depth : r.maxParticles) = v.get<int>();
    } else if (key == "playOnAwake") {
      flag(r.playOnAwake);
    } else if (key == "loop") {
      flag(r.loop);
    } else if (key == "worldSpace") {
      flag(r.worldSpace);
    } else if (key == "duration") {
      number(r.duration, true);
      // `ok` is tested first because a refused number leaves the optional empty, and reading it
      // would be undefined. Zero passes the helper, so it is refused here.
      ok = ok && *r.duration > 0;
    } else if (key == "rate") {
      number(r.rate, true);
    } else if (key == "direction") {
      number(r.direction, false);
    } else if (key == "spread") {
      number(r.spread, true);
    } else if (key == "spawnRadius") {
      number(r.spawnRadius, true);
    } else if (key == "bursts") {
      r.bursts = ParseBursts(v);
      ok = r.bursts.has_value();
    } else if (key == "lifetime") {
      pair(r.lifetime, true);
      // The minimum must be above zero and no greater than the maximum: [0.4,0.8] passes,
      // [0.8,0.4] is refused.
      ok = ok && r.lifetime->x > 0 && r.lifetime->y >= r.lifetime->x;
    } else if (key == "speed") {
      pair(r.speed, false);
    } else if (key == "size") {
      // These are start and end sizes, so no order is required: [20,6] shrinks the particle.
      pair(r.size, true);
    } else if (key == "gravity") {
      // Gravity is a vector, so the single-number shorthand of ParsePair is not accepted.
      ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
      if (ok) r.gravity = Vec2{v[0].get<float>(), v[1].get<float>()};
    } else if (key == "startColor") {
      colour(r.startColor);
    } else if (key == "endColor") {
      colour(r.endColor);
    } else if (key == "comment") {
      // Checked but not stored, which leaves authors room for a note in the file.
      ok = v.is_string();
    } else {
      SV_LOG_ERROR("particle recipe %s: unknown key '%s'", src.c_str(), key.c_str());
      return std::nullopt;
    }
    if (!ok) {
      SV_LOG_ERROR("particle recipe %s: bad value for '%s'", src.c_str(), key.c_str());
      return std::nullopt;
    }
  }
  return r;
}

std::shared_ptr<const ParticleRecipe> ParticleRecipe::Load(std::string_view path) {
  Engine* e = Engine::Current();
  // Returns before touching the cache, so a call made too early doesn't stop a later one from
  // loading.
  if (!e || !e->resources) return nullptr;
  // The loader is part of the key, so the same path under two loaders gives two entries. Entries
  // stay for the life of the process, so a changed file isn't read again through the same loader.
  static std::map<std::pair<IResourceLoader*, std::string>, std::shared_ptr<const ParticleRecipe>> cache;
  auto key = std::make_pair(e->resources, std::string(path));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const ParticleRecipe> result;
  if (auto text = e->resources->LoadText(path)) {
    if (auto r = Parse(*text, path)) result = std::make_shared<ParticleRecipe>(std::move(*r));
  } else {
    LogOnce(LogLevel::kError, "particles:" + std::string(path), "particle recipe %s is missing",
            std::string(path).c_str());
  }
  // Failures are stored as null too, which spares later calls the read and a repeat of Parse's
  // error.
  cache[key] = result;
  return result;
}

// Absent keys keep whatever the emitter holds at this moment, which may come from an earlier
// recipe. The tint `color` has no key and is untouched.
void ParticleRecipe::ApplyTo(ParticleEmitter& e) const {
  if (sprite) e.sprite = *sprite;
  if (maxParticles) e.maxParticles = *maxParticles;
  if (playOnAwake) e.playOnAwake = *playOnAwake;
  if (loop) e.loop = *loop;
  if (worldSpace) e.worldSpace = *worldSpace;
  if (duration) e.duration = *duration;
  if (rate) e.rate = *rate;
  if (direction) e.direction = *direction;
  if (spread) e.spread = *spread;
  if (spawnRadius) e.spawnRadius = *spawnRadius;
  if (bursts) e.bursts = *bursts;
  if (lifetime) e.lifetimeMin = lifetime->x, e.lifetimeMax = lifetime->y;
  if (speed) e.speedMin = speed->x, e.speedMax = speed->y;
  if (size) e.startSize = size->x, e.endSize = size->y;
  if (gravity) e.gravity = *gravity;
  if (startColor) e.startColor = *startColor;
  if (endColor) e.endColor = *endColor;
  if (depth) e.depth = *depth;
}

}  // namespace sv
