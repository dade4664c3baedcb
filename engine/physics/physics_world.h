// PhysicsWorld: the engine's 2-D physics, one per Engine, over Box2D 2.4.
//
// Units: world units in, world units out; Box2D runs at 100 world units = 1 metre. The world steps
// once per fixed step (10 ms) after FixedUpdate. A step: bodies created or changed since the last
// step are built, non-dynamic bodies follow their transforms, Box2D steps, swept bodies move, the
// poses of moved bodies are written back, and then the contact callbacks run. Every contact gives
// exactly one enter and one exit (triggers also a stay per step in between), including contacts
// between two non-dynamic colliders when one is a trigger, which Box2D itself never reports.
// Creating, removing, activating or changing bodies and colliders from a callback takes effect
// after the callbacks, in the order it was asked for; velocities change at once.
//
// Swept bodies (see Rigidbody2D) are circles that never meet each other, so they stay out of Box2D:
// each one sweeps exactly against the colliders around it, reflecting off what it hits
// (bounciness 1 and friction 0 keep the speed exactly). They treat every other body as standing
// still during the step, and no Box2D body feels them. This keeps a thousand balls out of Box2D's
// pair finding, which is what made large volleys too slow.
//
// Layers 0..31 with a symmetric collision matrix (all pairs collide by default). Queries hit
// triggers unless queriesHitTriggers is cleared.
#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/physics/circle_sweep.h"
#include "engine/physics/raycast_hit2d.h"

namespace sv {

class Engine;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
 public:
  static constexpr float kUnitsPerMeter = 100.f;
  static constexpr int kLayerCount = 32;

  // The engine's world, created on first use and destroyed with the engine.
  static PhysicsWorld& Of(Engine& engine);

  explicit PhysicsWorld(Engine* engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // World units per second squared; none by default.
  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  // Lets eligible bullets bypass Box2D; off, every body goes through Box2D.
  bool sweepBullets = true;
  bool queriesHitTriggers = true;

  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const { return masks_[layer & 31]; }

  // The first collider in `layerMask` that a circle of `radius` at `origin` meets moving
  // `distance` along `direction` (infinite distances are capped at 100,000 units).
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                          uint32_t layerMask = 0xffffffffu);

  // One fixed step; the engine's fixed-step hook calls it.
  void Step();
  int64_t stepCount() const { return steps_; }
  int sweptBodyCount() const;
  b2World& box2d() { return world_; }

  // Called by the components.
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void ColliderChanged(Collider2D* c, bool endContacts);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void BodyChanged(Rigidbody2D* rb);
  void VelocityChanged(Rigidbody2D* rb);
  Vec2 BodyVelocity(const Rigidbody2D* rb) const;

 private:
  enum class OpKind {
    kAddCollider,
    kRemoveCollider,
    kColliderChanged,
    kColliderReset,
    kAddBody,
    kRemoveBody,
    kBodyChanged
  };
  struct Op {
    OpKind kind;
    Collider2D* collider;
    Rigidbody2D* body;
  };
  struct Pair {
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    bool was = false;
    bool now = false;
    bool hasInfo = false;
    Vec2 point, normal, relVel;  // normal from b towards a; relVel a minus b
  };
  enum class EventKind { kCollisionEnter, kCollisionExit, kTriggerEnter, kTriggerStay, kTriggerExit };
  struct Event {
    EventKind kind;
    Pair pair;
  };
  class Listener : public b2ContactListener {
   public:
    explicit Listener(PhysicsWorld* w) : w_(w) {}
    void BeginContact(b2Contact* contact) override;

   private:
    PhysicsWorld* w_;
  };
  class Filter : public b2ContactFilter {
   public:
    explicit Filter(PhysicsWorld* w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    PhysicsWorld* w_;
  };

  bool LayersCollide(const Collider2D* a, const Collider2D* b) const;
  void Request(Op op);
  void Apply(const Op& op, std::vector<Event>& events);
  void Deliver(std::vector<Event>& events);
  void Dispatch(std::vector<Event>& events);
  void Flush();

  void Sync();
  void FollowTransforms();
  void RebuildBody(Rigidbody2D* rb);
  void RebuildCollider(Collider2D* c);
  void DestroyFixture(Collider2D* c);
  void DestroyBody(Rigidbody2D* rb);
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  bool SweepEligible(const Rigidbody2D* rb) const;
  void EndPairsOf(const Collider2D* c, std::vector<Event>& events);

  Pair& Touch(Collider2D* a, Collider2D* b);
  void TouchWithInfo(Collider2D* a, Collider2D* b, Vec2 point, Vec2 normalBtoA, Vec2 relVelAminusB);
  void CollectBox2DContacts();
  void SweepBodies(float dt);
  void SweepOne(Rigidbody2D* rb, float dt);
  void StaticOverlaps();
  void WriteBack();
  void BuildEvents(std::vector<Event>& events);
  const SweepShape& WorldGeom(Collider2D* c);
  bool IsStaticSide(const Collider2D* c) const;

  Engine* engine_;
  b2World world_;
  Listener listener_{this};
  Filter filter_{this};
  Vec2 gravity_;
  uint32_t masks_[kLayerCount];
  int hook_ = 0;
  int inCallbacks_ = 0;
  bool stepping_ = false;
  int64_t steps_ = 0;
  int64_t geomEpoch_ = 0;
  uint32_t nextId_ = 1;
  bool anyDirty_ = false;
  std::vector<Op> ops_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, size_t> pairIndex_;
  std::vector<b2Fixture*> query_;
};

}  // namespace sv
