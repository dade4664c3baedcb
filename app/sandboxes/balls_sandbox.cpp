// The balls sandbox: a 9 x 9 field of bricks and a volley of balls bouncing at constant speed, for
// checking the physics by eye; also the scene of the physics benchmarks and the field test.
#include <cmath>
#include <cstdint>

#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace sv {
namespace {

// Layout, in world units.
struct BallsFieldLayout {
  float wallX = 333;     // inner faces of the side walls
  float topY = 310;      // inner face of the top wall
  float bottomY = -440;  // inner face of the floor (solid here, so the balls never land)
  float wallThickness = 34;
  int columns = 9, rows = 9;
  float cell = 74;        // column pitch
  float firstRowY = 273;  // centre of the top row
  float brickSize = 44;   // smaller than the cell, so balls find their way between bricks
  float launchY = -400;
  float ballRadius = 8;
  float ballSpriteSize = 28;
  float ballSpeed = 1700;
  float spreadDeg = 70;  // launch angles within this of straight up
  int ballLayer = 8;
  int fieldLayer = 9;
};

void AddSprite(GameObject* go, const char* name, Vec2 size, Color color, int depth, bool draw) {
  if (!draw) return;
  auto* s = go->AddComponent<SpriteRenderer>();
  s->sprite = name;
  s->size = size;
  s->color = color;
  s->depth = depth;
}

GameObject* Solid(Engine& engine, Transform* parent, const char* name, const char* tag, Vec2 pos, Vec2 size,
                  int layer) {
  GameObject* go = engine.CreateObject(name, parent);
  go->tag = tag;
  go->layer = layer;
  go->transform()->localPosition = Vec3(pos);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetMaterial({1, 0});
  return go;
}

}  // namespace

void BuildBallsField(Engine& engine, int balls, bool draw) {
  const BallsFieldLayout L;
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  world.SetLayerCollision(L.ballLayer, L.ballLayer, false);
  GameObject* root = engine.CreateObject("Sandbox");
  Transform* rt = root->transform();

  float t = L.wallThickness, midY = (L.topY + L.bottomY) * 0.5f, h = L.topY - L.bottomY + 2 * t;
  Color wallColor = Color::RGBA8(90, 70, 110);
  AddSprite(Solid(engine, rt, "WallLeft", "Wall", {-L.wallX - t / 2, midY}, {t, h}, L.fieldLayer),
            "Sprite_Brick_Bg", {t, h}, wallColor, 1, draw);
  AddSprite(Solid(engine, rt, "WallRight", "Wall", {L.wallX + t / 2, midY}, {t, h}, L.fieldLayer),
            "Sprite_Brick_Bg", {t, h}, wallColor, 1, draw);
  AddSprite(Solid(engine, rt, "WallTop", "Wall", {0, L.topY + t / 2}, {2 * L.wallX, t}, L.fieldLayer),
            "Sprite_Brick_Bg", {2 * L.wallX, t}, wallColor, 1, draw);
  AddSprite(Solid(engine, rt, "Floor", "Wall", {0, L.bottomY - t / 2}, {2 * L.wallX, t}, L.fieldLayer),
            "Field_BottomLine", {2 * L.wallX, t}, Color::White(), 1, draw);

  GameObject* bricks = engine.CreateObject("Bricks", rt);
  for (int r = 0; r < L.rows; ++r) {
    for (int c = 0; c < L.columns; ++c) {
      Vec2 pos{-L.wallX + L.cell * (c + 0.5f), L.firstRowY - L.cell * r};
      GameObject* b =
          Solid(engine, bricks->transform(), "Brick", "Brick", pos, {L.brickSize, L.brickSize}, L.fieldLayer);
      // Colours run through the brick families, row by row.
      static const Color kColors[] = {Color::RGBA8(168, 110, 220), Color::RGBA8(96, 150, 235),
                                      Color::RGBA8(110, 200, 120), Color::RGBA8(240, 205, 80),
                                      Color::RGBA8(245, 150, 70),  Color::RGBA8(240, 120, 170)};
      AddSprite(b, "Sprite_Brick_Bg", {L.brickSize, L.brickSize}, kColors[r % 6], 2, draw);
    }
  }

  GameObject* ballRoot = engine.CreateObject("Balls", rt);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < balls; ++i) {
    GameObject* b = engine.CreateObject("Ball", ballRoot->transform());
    b->tag = "Ball";
    b->layer = L.ballLayer;
    float x = -L.wallX + 20 + (2 * L.wallX - 40) * (i + 0.5f) / static_cast<float>(balls);
    b->transform()->localPosition = {x, L.launchY, 0};
    float a = (next() * 2 - 1) * L.spreadDeg * kDeg2Rad;
    auto* rb = b->AddComponent<Rigidbody2D>();
    rb->SetBullet(true);
    rb->SetVelocity(Vec2{std::sin(a), std::cos(a)} * L.ballSpeed);
    auto* cc = b->AddComponent<CircleCollider2D>();
    cc->SetRadius(L.ballRadius);
    cc->SetMaterial({1, 0});
    AddSprite(b, "Ball_Skin_00", {L.ballSpriteSize, L.ballSpriteSize}, Color::White(), 5, draw);
  }
}

void BuildBallsSandbox(Engine& engine) {
  BuildBallsField(engine, 100, true);
}

}  // namespace sv
