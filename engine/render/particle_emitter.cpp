/*
 * Simulates particles at the fixed step and draws them as one mesh. Each step first moves and ages
 * the living particles and removes the expired ones, then adds new ones from bursts and the steady
 * rate, so a fresh particle stays put until the next step. Stopping ends only this emission;
 * particles already out live on unless they are cleared.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/render_context.h"

namespace sv {

void ParticleEmitter::Start() {
  // At Start rather than Awake, so a builder can set the bursts after AddComponent.
  if (playOnAwake && !playing_) Play();
}

void ParticleEmitter::Play() {
  playing_ = true;
  cycle_ = 0;
  rateCarry_ = 0;
  // Bursts at time 0 go out with the first step, not a step late.
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

float ParticleEmitter::Random01() {
  if (!seeded_) {
    // splitmix64 of the seed, so nearby seeds start far apart
    uint64_t z = static_cast<uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The low bit is forced on because an xorshift state of zero would stay zero for good.
    rng_ = (z ^ (z >> 31)) | 1;
    seeded_ = true;
  }
  // xorshift64*: the same numbers on every platform, unlike <random>'s distributions
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, which a float holds exactly, so the result reaches 0 but never 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1 << 24);
}

void ParticleEmitter::Spawn() {
  Particle p;
  float ang = direction + RandomRange(-spread * 0.5f, spread * 0.5f);
  float speed = RandomRange(speedMin, speedMax);
  // The square root spreads spawns evenly over the disc; a plain random radius would crowd the
  // centre.
  float r = spawnRadius > 0 ? spawnRadius * std::sqrt(Random01()) : 0.f;
  float ra = RandomRange(0.f, 360.f) * kDeg2Rad;
  p.life = std::max(0.01f, RandomRange(lifetimeMin, lifetimeMax));
  Vec2 offset{r * std::cos(ra), r * std::sin(ra)};
  if (worldSpace) {
    ang += transform()->rotation();
    p.pos = transform()->position().xy() + offset;
  } else {
    p.pos = offset;
  }
  p.vel = Vec2{std::cos(ang * kDeg2Rad), std::sin(ang * kDeg2Rad)} * speed;
  particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
  // At maxParticles the rest of the request is dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleEmitter::FixedUpdate() {
  const float dt = static_cast<float>(TicksToSeconds(kFixedStepTicks));
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
  if (!playing_) return;

  Ticks before = cycle_;
  cycle_ += kFixedStepTicks;
  Ticks cycleLen = std::max<Ticks>(kFixedStepTicks, SecondsToTicks(duration));
  for (const ParticleBurst& b : bursts) {
    Ticks t = SecondsToTicks(b.time);
    // The window excludes its start and includes its end, so a burst on a step boundary fires in
    // one step, not two.
    if (t > before && t <= cycle_) Emit(b.count);
  }
  if (rate > 0) {
    rateCarry_ += rate * dt;
    // Whole particles go out and the fraction carries over: at rate 30 and 0.01 s steps, the carry
    // grows by 0.3, so the fourth step emits one and keeps 0.2.
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (cycle_ >= cycleLen) {
    if (!loop) {
      playing_ = false;
      return;
    }
    // Subtracting keeps any overshoot, so loops do not drift when the duration is no multiple of
    // the step.
    cycle_ -= cycleLen;
    for (const ParticleBurst& b : bursts)
      if (b.time <= 0) Emit(b.count);
  }
}

void ParticleEmitter::CollectDraw(RenderContext& ctx) {
  if (particles_.empty() || sprite.empty()) return;
  float alpha = ctx.state.alpha * color.a;
  if (alpha <= 0) return;
  DrawItem& it = ctx.Add(DrawKind::kMesh);
  it.depth = depth;
  it.sprite = sprite;
  it.color = {color.r, color.g, color.b, alpha};
  // World-space particles took the object's position and rotation at spawn, so applying the
  // transform here would count them twice.
  if (!worldSpace) it.transform = transform()->LocalToWorld();
  it.vertices.reserve(particles_.size() * 4);
  it.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    float t = Clamp01(p.age / p.life);
    float h = Lerp(startSize, endSize, t) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, t);
    int base = static_cast<int>(it.vertices.size());
    it.vertices.push_back({{p.pos.x - h, p.pos.y - h}, {0, 1}, c});
    it.vertices.push_back({{p.pos.x + h, p.pos.y - h}, {1, 1}, c});
    it.vertices.push_back({{p.pos.x + h, p.pos.y + h}, {1, 0}, c});
    it.vertices.push_back({{p.pos.x - h, p.pos.y + h}, {0, 0}, c});
    for (int k : {0, 1, 2, 0, 2, 3}) it.indices.push_back(base + k);
  }
}

}  // namespace sv
