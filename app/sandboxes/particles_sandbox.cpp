// The particles sandbox: one cell per kind of effect the game uses (a fountain, brick-break
// bursts, sparkles, a trail behind a moving emitter, rising smoke, a boss blast), each labelled and
// framed, for checking the emitter by eye.
#include <cmath>

#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "ui/label.h"

namespace sv {
namespace {

// Layout, in world units.
struct ParticlesLayout {
  // With gaps of 10 the two columns stand at x -175 and 175 and the three rows at y 360, -10 and
  // -380, so the six cells span 690 by 1100.
  Vec2 cell{340, 360};        // each effect's framed cell
  Vec2 firstCell{-175, 360};  // centre of the top-left cell
  float labelOffsetY = -150;  // the caption below the effect
  float fontSize = 28;
  float frameWidth = 3;
  Color frame = Color::RGBA8(122, 72, 88, 160);
  Color ink = Color::RGBA8(92, 54, 72);
};

// Circles its object round where it started, in game time.
class Orbit : public Component {
  SV_COMPONENT(Orbit)
 public:
  float radius = 90;
  // At 180 degrees a second a full turn takes two seconds.
  float degreesPerSecond = 180;

 protected:
  // The centre is read once, when the component starts, so the object must have its position by
  // then; Emitter sets it before the Orbit is added.
  void Start() override { centre_ = transform()->localPosition.xy(); }
  void Update() override {
    // The angle comes from the clock and isn't summed up frame by frame, so the path doesn't
    // depend on the frame rate. At 0.5 s it is 90 degrees, which puts the object 90 units above
    // its centre.
    float a = static_cast<float>(engine()->time.time()) * degreesPerSecond * kDeg2Rad;
    transform()->localPosition = Vec3(centre_ + Vec2{std::cos(a), std::sin(a)} * radius, 0);
  }

 private:
  Vec2 centre_;
};

GameObject* Cell(Engine& e, Transform* root, const ParticlesLayout& L, int index, const char* caption) {
  // Cells fill row by row, two to a row, with integer division picking the row. Index 3 gives x =
  // -175 + 350 = 175 and y = 360 - 370 = -10.
  Vec2 at{L.firstCell.x + (index % 2) * (L.cell.x + 10), L.firstCell.y - (index / 2) * (L.cell.y + 10)};
  GameObject* cell = e.CreateObject(caption, root);
  cell->transform()->localPosition = Vec3(at, 0);
  auto* frame = cell->AddComponent<LineRenderer>();
  float hw = L.cell.x * 0.5f, hh = L.cell.y * 0.5f;
  // Four corners round the cell's own centre; loop draws the closing side.
  frame->points = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  frame->loop = true;
  frame->width = L.frameWidth;
  frame->color = L.frame;
  GameObject* text = e.CreateObject("Caption", cell->transform());
  text->transform()->localPosition = {0, L.labelOffsetY, 0};
  auto* label = text->AddComponent<Label>();
  label->text = caption;
  label->fontSize = L.fontSize;
  label->width = L.cell.x - 20;
  label->height = L.fontSize * 1.5f;
  label->color = L.ink;
  label->depth = 20;
  return cell;
}

// The position is relative to the given object's centre. Callers pass a different seed for each
// emitter, and depth 10 keeps the particles under the caption at 20.
ParticleEmitter* Emitter(Engine& e, GameObject* cell, const char* sprite, uint32_t seed, Vec2 at = {}) {
  GameObject* go = e.CreateObject("Emitter", cell->transform());
  go->transform()->localPosition = Vec3(at, 0);
  auto* p = go->AddComponent<ParticleEmitter>();
  p->sprite = sprite;
  p->seed = seed;
  p->depth = 10;
  return p;
}

}  // namespace

void BuildParticlesSandbox(Engine& engine) {
  const ParticlesLayout L;
  GameObject* root = engine.CreateObject("Particles");
  auto* bg = root->AddComponent<SpriteRenderer>();
  bg->sprite = "Field_Bg";
  bg->size = {Input::kScreenWidth, Input::kScreenHeight};
  bg->depth = -100;
  Transform* r = root->transform();

  // A glow shot straight up at 480 against gravity 1400 peaks after 0.34 s, about 82 units up, and
  // by 0.6 s has fallen back to 36. Lifetimes of 0.5 to 0.6 s therefore show both the rise and the
  // fall. The start at -110 leaves room above.
  ParticleEmitter* fountain = Emitter(engine, Cell(engine, r, L, 0, "Fountain"), "FX_Glow", 1, {0, -110});
  fountain->rate = 120;
  fountain->direction = 90;
  fountain->spread = 30;
  fountain->speedMin = 380;
  fountain->speedMax = 480;
  fountain->gravity = {0, -1400};
  fountain->lifetimeMin = 0.5f;
  fountain->lifetimeMax = 0.6f;
  fountain->startSize = 22;
  fountain->endSize = 6;
  fountain->startColor = Color::RGBA8(255, 150, 190);
  fountain->endColor = Color::RGBA8(255, 240, 160, 0);

  ParticleEmitter* burst = Emitter(engine, Cell(engine, r, L, 1, "Brick burst"), "FX_Crumb", 2, {0, 10});
  // Crumbs live 0.7 s at most, so those thrown at time 0 are gone before the 0.8 s duration is
  // over.
  burst->duration = 0.8f;
  burst->bursts = {{0, 28}};
  burst->speedMin = 150;
  burst->speedMax = 420;
  burst->gravity = {0, -900};
  burst->lifetimeMin = 0.4f;
  burst->lifetimeMax = 0.7f;
  burst->startSize = 20;
  burst->endSize = 8;
  burst->startColor = Color::RGBA8(240, 180, 90);
  burst->endColor = Color::RGBA8(200, 120, 60, 0);

  ParticleEmitter* sparkle = Emitter(engine, Cell(engine, r, L, 2, "Sparkles"), "FX_Star", 3, {0, 20});
  sparkle->rate = 25;
  sparkle->spawnRadius = 110;
  sparkle->speedMin = 10;
  sparkle->speedMax = 40;
  sparkle->lifetimeMin = 0.6f;
  sparkle->lifetimeMax = 1.2f;
  sparkle->startSize = 8;
  sparkle->endSize = 30;
  sparkle->startColor = Color::RGBA8(255, 230, 120);
  // The end colours here fade to alpha 0, so a star vanishes smoothly at its largest instead of
  // popping out.
  sparkle->endColor = Color::RGBA8(255, 255, 255, 0);

  ParticleEmitter* trail = Emitter(engine, Cell(engine, r, L, 3, "Trail"), "FX_Sprinkle", 4, {0, 20});
  // Orbit moves the emitter's own object. In the 0.5 s a sprinkle lives the emitter covers 90
  // degrees, so the trail is about a quarter of the circle, some 45 sprinkles at 90 a second.
  trail->gameObject()->AddComponent<Orbit>();
  trail->rate = 90;
  trail->speedMin = 0;
  trail->speedMax = 30;
  trail->lifetimeMin = trail->lifetimeMax = 0.5f;
  trail->startSize = 18;
  trail->endSize = 4;
  trail->startColor = Color::RGBA8(120, 200, 255);
  trail->endColor = Color::RGBA8(180, 120, 255, 0);
  // The ball is drawn on the moving object itself, one depth above the particles, so it leads the
  // trail and covers its newest end.
  auto* head = trail->gameObject()->AddComponent<SpriteRenderer>();
  head->sprite = "Ball_Skin_02";
  head->size = {28, 28};
  head->depth = 11;

  ParticleEmitter* smoke = Emitter(engine, Cell(engine, r, L, 4, "Smoke"), "FX_Smoke", 5, {0, -90});
  // At 12 a second and 1.4 to 1.8 s of life, about 17 to 22 puffs overlap at a time.
  smoke->rate = 12;
  smoke->direction = 90;
  smoke->spread = 40;
  smoke->speedMin = 60;
  smoke->speedMax = 110;
  smoke->spawnRadius = 20;
  smoke->lifetimeMin = 1.4f;
  smoke->lifetimeMax = 1.8f;
  smoke->startSize = 40;
  smoke->endSize = 130;
  smoke->startColor = Color::RGBA8(255, 255, 255, 200);
  smoke->endColor = Color::RGBA8(200, 190, 210, 0);

  ParticleEmitter* blast = Emitter(engine, Cell(engine, r, L, 5, "Blast"), "FX_Ring", 6, {0, 20});
  blast->duration = 1.2f;
  // Two rings, the second 0.1 s after the first. With no speed they stay on the spot and just grow
  // from 30 to 260; the second is gone at 0.7 s, within the 1.2 s duration.
  blast->bursts = {{0, 1}, {0.1f, 1}};
  blast->speedMin = blast->speedMax = 0;
  blast->lifetimeMin = blast->lifetimeMax = 0.6f;
  blast->startSize = 30;
  blast->endSize = 260;
  blast->startColor = Color::RGBA8(255, 200, 120);
  blast->endColor = Color::RGBA8(255, 120, 80, 0);
  // Hung under the blast's emitter, not under the cell, so it shares that offset of 20. Its equal
  // duration keeps both in step.
  ParticleEmitter* sparks = Emitter(engine, blast->gameObject(), "FX_Sparkle", 7);
  sparks->duration = 1.2f;
  sparks->bursts = {{0, 40}};
  sparks->speedMin = 200;
  sparks->speedMax = 500;
  sparks->gravity = {0, -300};
  sparks->lifetimeMin = 0.3f;
  sparks->lifetimeMax = 0.6f;
  sparks->startSize = 24;
  sparks->endSize = 6;
  sparks->startColor = Color::RGBA8(255, 250, 200);
  sparks->endColor = Color::RGBA8(255, 160, 60, 0);
}

}  // namespace sv
