// ParticleEmitter: sprite particles from an object: a steady rate and timed bursts per cycle, each
// particle with a lifetime, a launch velocity in a cone, gravity, and size and colour interpolated
// from start to end over its life (an end alpha of 0 fades it out).
//
// Simulated on the fixed steps of game time, so a pause freezes it, a speed-up speeds it, and the same
// seed gives the same particles at any frame rate. Drawn as one textured mesh at `depth`. With
// `worldSpace` particles stay where they were emitted when the emitter moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/visual.h"

namespace sv {

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vec2 pos;  // world units (worldSpace) or the emitter's local units
  Vec2 vel;  // units per second
  float age = 0, life = 1;
};

class ParticleEmitter : public Component, public IVisual {
  SV_COMPONENT(ParticleEmitter)
 public:
  std::string sprite = "FX_Glow";
  uint32_t seed = 1;
  int maxParticles = 256;
  bool playOnAwake = true;  // starts playing before its first step
  bool loop = true;
  float duration = 1.f;  // seconds per cycle
  float rate = 0;        // particles per second while playing
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1.f, lifetimeMax = 1.f;
  float speedMin = 100.f, speedMax = 200.f;
  float direction = 90.f;  // degrees, 0 = +x, 90 = up; the object's rotation adds to it
  float spread = 360.f;    // full cone angle in degrees
  float spawnRadius = 0;
  Vec2 gravity;  // units per second squared
  float startSize = 32.f, endSize = 32.f;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  Color color;  // tint over the whole emitter (what tweeners change)
  bool worldSpace = true;
  int depth = 0;

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  // Emits `count` particles now (capped by maxParticles).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int aliveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  std::string GetSpriteName() const override { return sprite; }
  void SetSpriteName(const std::string& name) override { sprite = name; }

  void CollectDraw(RenderContext& ctx) override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  float Random01();
  float RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool seeded_ = false;
  uint64_t rng_ = 0;
  Ticks cycle_ = 0;      // game time into the current cycle
  float rateCarry_ = 0;  // fraction of a particle owed by `rate`
};

}  // namespace sv
