/*
 * Runs Box2D for colliders and bodies, and adds its own exact sweep for eligible bullet circles,
 * which get no Box2D body. Added or changed components are only marked; Sync builds their Box2D
 * objects before a step or an outside query. Box2D contacts, the sweep and the overlap test
 * between non-dynamic colliders all mark entries in one pair list, which BuildEvents compares with
 * the previous step to make enter, stay and exit events. Transforms are written back before those
 * events go out, and requests posted from a callback wait until the callbacks return.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace sv {
namespace {

constexpr float kToMeters = 1.f / PhysicsWorld::kUnitsPerMeter;
constexpr float kToUnits = PhysicsWorld::kUnitsPerMeter;
// A swept circle this close to a solid still touches it (Box2D's own slop).
constexpr float kContactSlop = b2_linearSlop;
// After a bounce the circle stands this far off the surface, so rounding never puts it inside.
constexpr float kStandOff = 1e-5f;
// Bounds the work for a circle caught between close surfaces; motion left after the last bounce is
// dropped for that step.
constexpr int kMaxBouncesPerStep = 8;
constexpr float kMaxCastUnits = 100000.f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x * kToMeters, v.y * kToMeters};
}
Vec2 ToUnits(b2Vec2 v) {
  return {v.x * kToUnits, v.y * kToUnits};
}
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
// Needs a tolerance because a relative pose is recomputed from two world matrices and picks up
// rounding as the body turns; an exact test would rebuild fixtures needlessly.
bool NearMatrix(const Mat23& x, const Mat23& y) {
  constexpr float e = 1e-4f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
         std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}
// Exact comparison is enough where the stored matrix was read from the same transform: any
// difference then means the transform was changed.
bool SameMatrix(const Mat23& x, const Mat23& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
// Takes the lengths of the matrix columns, so a mirrored axis loses its sign. With a = 0 and b = 2
// the x scale is 2, and AngleOf reads the same column as a quarter turn.
Vec2 ScaleOf(const Mat23& m) {
  return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}
float AngleOf(const Mat23& m) {
  return std::atan2(m.b, m.a);
}
// A collider's pose in its body's object space.
Mat23 RelativeToBody(const Rigidbody2D* rb, const Collider2D* c) {
  return rb->transform()->WorldToLocal() * c->transform()->LocalToWorld();
}
// Puts the smaller id in the high half, so (7, 3) and (3, 7) share one key whichever collider
// reports the touch.
uint64_t PairKey(uint32_t x, uint32_t y) {
  return x < y ? (uint64_t{x} << 32) | y : (uint64_t{y} << 32) | x;
}

class Collect : public b2QueryCallback {
 public:
  explicit Collect(std::vector<b2Fixture*>* out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_->push_back(f);
    // True tells Box2D to carry on; false would end the query after the first fixture.
    return true;
  }

 private:
  std::vector<b2Fixture*>* out_;
};

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // Created on first use. The slot is untyped, so whatever is stored under this key must be a
  // PhysicsWorld for the cast below to hold; the shared pointer still remembers the right
  // destructor.
  std::shared_ptr<void>& slot = engine.services["physics"];
  if (!slot) slot = std::make_shared<PhysicsWorld>(&engine);
  return *static_cast<PhysicsWorld*>(slot.get());
}

PhysicsWorld::PhysicsWorld(Engine* engine) : engine_(engine), world_(b2Vec2(0, 0)) {
  // All bits set: layers collide with one another and with themselves until SetLayerCollision
  // clears a pair.
  for (uint32_t& m : masks_) m = 0xffffffffu;
  world_.SetContactListener(&listener_);
  world_.SetContactFilter(&filter_);
  hook_ = engine_->AddFixedStepHook([this] { Step(); });
}

// The engine destroys its objects first, so no component is left linked to the world.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
  return gravity_;
}

void PhysicsWorld::SetGravity(Vec2 g) {
  gravity_ = g;
  world_.SetGravity(ToB2(g));
  // Gravity decides whether a body may be swept, so each body has to be judged again at the next
  // Sync.
  for (Rigidbody2D* rb : bodies_) rb->state_.dirty = true;
  anyDirty_ = true;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // Only the low five bits count, so layer 33 means layer 1. Both rows are written below to keep
  // the table symmetric; lookups may then pass the two layers in either order.
  a &= 31;
  b &= 31;
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
  // Box2D filters a pair when its contact is made; Refilter makes it ask again for contacts that
  // already exist.
  for (Collider2D* c : colliders_)
    if (c->state_.fixture) c->state_.fixture->Refilter();
  // SweepEligible depends on whether a layer collides with itself, so a change here can turn
  // sweeping on or off.
  for (Rigidbody2D* rb : bodies_) rb->state_.dirty = true;
  anyDirty_ = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  return (masks_[a & 31] >> (b & 31)) & 1u;
}

bool PhysicsWorld::LayersCollide(const Collider2D* a, const Collider2D* b) const {
  return GetLayerCollision(a->gameObject()->layer, b->gameObject()->layer);
}

int PhysicsWorld::sweptBodyCount() const {
  int n = 0;
  for (Rigidbody2D* rb : bodies_) n += rb->state_.swept ? 1 : 0;
  return n;
}

// ---- requests from the components -------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
  // Set at once even when the request is queued, so later calls on the collider already find the
  // world.
  c->state_.world = this;
  Request({OpKind::kAddCollider, c, nullptr});
}
void PhysicsWorld::RemoveCollider(Collider2D* c) {
  Request({OpKind::kRemoveCollider, c, nullptr});
}
void PhysicsWorld::ColliderChanged(Collider2D* c, bool endContacts) {
  Request({endContacts ? OpKind::kColliderReset : OpKind::kColliderChanged, c, nullptr});
}
void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  rb->state_.world = this;
  Request({OpKind::kAddBody, nullptr, rb});
}
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  Request({OpKind::kRemoveBody, nullptr, rb});
}
void PhysicsWorld::BodyChanged(Rigidbody2D* rb) {
  Request({OpKind::kBodyChanged, nullptr, rb});
}

void PhysicsWorld::VelocityChanged(Rigidbody2D* rb) {
  // Writes straight through, without a request or a rebuild. A swept body has no Box2D body, and
  // SweepOne reads velocity_ itself.
  if (b2Body* b = rb->state_.body) {
    b->SetLinearVelocity(ToB2(rb->velocity_));
    b->SetAwake(true);
  }
}

Vec2 PhysicsWorld::BodyVelocity(const Rigidbody2D* rb) const {
  // Box2D owns the velocity while a body exists there; otherwise velocity_ holds the current
  // value.
  if (const b2Body* b = rb->state_.body) return ToUnits(b->GetLinearVelocity());
  return rb->velocity_;
}

void PhysicsWorld::Request(Op op) {
  // During callbacks the lists and pairs must stay as the events describe them, so the request is
  // queued for Flush. Outside callbacks it applies at once, and the exits it causes are delivered
  // before this returns.
  if (inCallbacks_ > 0) {
    ops_.push_back(op);
    return;
  }
  std::vector<Event> events;
  Apply(op, events);
  Dispatch(events);
}

void PhysicsWorld::Apply(const Op& op, std::vector<Event>& events) {
  Collider2D* c = op.collider;
  Rigidbody2D* rb = op.body;
  switch (op.kind) {
    case OpKind::kAddCollider:
      // A duplicate add is ignored. Each registration takes a fresh id, so a collider that leaves
      // and comes back is never matched with a pair from its earlier stay.
      if (c->state_.registered) return;
      c->state_.registered = true;
      c->state_.id = nextId_++;
      c->state_.dirty = true;
      colliders_.push_back(c);
      anyDirty_ = true;
      return;
    case OpKind::kRemoveCollider:
      if (!c->state_.registered) return;
      EndPairsOf(c, events);
      // Detach frees a fixture that sits on a rigidbody; DestroyFixture then deals with a static
      // collider's own body.
      Detach(c);
      DestroyFixture(c);
      EraseValue(colliders_, c);
      c->state_.registered = false;
      c->state_.dirty = false;
      c->state_.moved = false;
      return;
    case OpKind::kColliderReset:
      if (!c->state_.registered) return;
      // Ending the pairs here lets the next step create new ones, whose trigger flag is read
      // afresh in Touch.
      EndPairsOf(c, events);
      [[fallthrough]];
    case OpKind::kColliderChanged:
      if (!c->state_.registered) return;
      c->state_.dirty = true;
      // Rebuilding the body in turn marks all its colliders, so they get new fixtures together.
      if (c->state_.body) c->state_.body->state_.dirty = true;
      anyDirty_ = true;
      return;
    case OpKind::kAddBody:
      if (rb->state_.registered) return;
      rb->state_.registered = true;
      rb->state_.dirty = true;
      bodies_.push_back(rb);
      // Colliders below this object may now belong to this body; marking them makes Sync look up
      // their owner again.
      for (Collider2D* k : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (k->state_.registered) k->state_.dirty = true;
      anyDirty_ = true;
      return;
    case OpKind::kRemoveBody: {
      if (!rb->state_.registered) return;
      // Must come before DestroyBody, because the live velocity is kept in the Box2D body and
      // would be lost with it.
      rb->velocity_ = BodyVelocity(rb);
      DestroyBody(rb);
      // Iterates over a copy because Detach erases from the list being walked.
      std::vector<Collider2D*> attached = rb->state_.colliders;
      for (Collider2D* k : attached) {
        Detach(k);
        // Without this body the collider falls to another registered body above it, or becomes
        // static, at the next Sync.
        k->state_.dirty = true;
      }
      EraseValue(bodies_, rb);
      rb->state_.registered = false;
      rb->state_.swept = false;
      rb->state_.sweptCollider = nullptr;
      anyDirty_ = true;
      return;
    }
    case OpKind::kBodyChanged:
      if (!rb->state_.registered) return;
      // A body that is no longer simulated gets no fixtures when rebuilt, so its contacts end now
      // with proper exits.
      if (!rb->simulated_)
        for (Collider2D* k : rb->state_.colliders) EndPairsOf(k, events);
      rb->state_.dirty = true;
      anyDirty_ = true;
      return;
  }
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
  if (events.empty()) return;
  // The counter makes Request queue its work and keeps Step from running until the callbacks have
  // returned.
  ++inCallbacks_;
  // An object switched off still hears the exits its switching off caused; a dying one hears nothing.
  bool exiting = false;
  auto send = [&exiting](Collider2D* self, auto&& fn) {
    GameObject* go = self->gameObject();
    if ((!exiting && !go->activeInHierarchy()) || go->destroyPending()) return;
    // By index: a callback may add components (removal waits for the end of the frame).
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (Component* k = comps[i].get(); k->enabled()) fn(k);
  };
  for (Event& e : events) {
    Pair& p = e.pair;
    exiting = e.kind == EventKind::kCollisionExit || e.kind == EventKind::kTriggerExit;
    switch (e.kind) {
      case EventKind::kCollisionEnter:
      case EventKind::kCollisionExit: {
        bool enter = e.kind == EventKind::kCollisionEnter;
        // The pair's normal points from b to a and its velocity is a's minus b's. That already
        // suits a as receiver; for b both are negated.
        Collision2D ca{p.b, p.a, p.b->state_.body, p.b->gameObject(), p.point, p.normal, p.relVel};
        Collision2D cb{p.a, p.b, p.a->state_.body, p.a->gameObject(), p.point, -p.normal, -p.relVel};
        send(p.a, [&](Component* k) { enter ? k->OnCollisionEnter2D(ca) : k->OnCollisionExit2D(ca); });
        send(p.b, [&](Component* k) { enter ? k->OnCollisionEnter2D(cb) : k->OnCollisionExit2D(cb); });
        break;
      }
      case EventKind::kTriggerEnter:
        send(p.a, [&](Component* k) { k->OnTriggerEnter2D(p.b); });
        send(p.b, [&](Component* k) { k->OnTriggerEnter2D(p.a); });
        break;
      case EventKind::kTriggerStay:
        send(p.a, [&](Component* k) { k->OnTriggerStay2D(p.b); });
        send(p.b, [&](Component* k) { k->OnTriggerStay2D(p.a); });
        break;
      case EventKind::kTriggerExit:
        send(p.a, [&](Component* k) { k->OnTriggerExit2D(p.b); });
        send(p.b, [&](Component* k) { k->OnTriggerExit2D(p.a); });
        break;
    }
  }
  --inCallbacks_;
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
  Deliver(events);
  // Only the outermost delivery flushes; a nested one leaves the queue to the call that started
  // it.
  if (inCallbacks_ == 0) Flush();
}

void PhysicsWorld::Flush() {
  while (!ops_.empty()) {
    std::vector<Op> ops;
    // Swapping empties the queue before anything runs, so requests made by the callbacks of
    // Deliver land in a new batch. The loop goes on until a round adds none.
    ops.swap(ops_);
    std::vector<Event> events;
    for (const Op& op : ops) Apply(op, events);
    Deliver(events);
  }
}

// ---- building bodies and fixtures ---------------------------------------------------------------

void PhysicsWorld::Detach(Collider2D* c) {
  if (Rigidbody2D* rb = c->state_.body) {
    // A static collider's own body is left alone here; it is freed by DestroyFixture.
    if (c->state_.fixture && !c->state_.ownBody) {
      rb->state_.body->DestroyFixture(c->state_.fixture);
      c->state_.fixture = nullptr;
    }
    EraseValue(rb->state_.colliders, c);
    if (rb->state_.sweptCollider == c) rb->state_.sweptCollider = nullptr;
    // The list of colliders decides whether the body can be swept, so losing one calls for a
    // rebuild.
    rb->state_.dirty = true;
    anyDirty_ = true;
  }
  c->state_.body = nullptr;
}

void PhysicsWorld::Attach(Collider2D* c) {
  Rigidbody2D* rb = c->gameObject()->GetComponentInParent<Rigidbody2D>();
  // A body that is not registered, for instance a disabled one, counts as absent and the collider
  // is treated as static.
  if (rb && !rb->state_.registered) rb = nullptr;
  // An unchanged owner returns early; otherwise each collider edit would detach and rejoin its
  // body.
  if (rb == c->state_.body) return;
  Detach(c);
  c->state_.body = rb;
  if (rb) {
    rb->state_.colliders.push_back(c);
    rb->state_.dirty = true;
  }
}

void PhysicsWorld::DestroyFixture(Collider2D* c) {
  // Destroying the body frees its fixture too, so the fixture must not be destroyed separately.
  if (c->state_.ownBody) {
    world_.DestroyBody(c->state_.ownBody);
    c->state_.ownBody = nullptr;
  } else if (c->state_.fixture) {
    c->state_.fixture->GetBody()->DestroyFixture(c->state_.fixture);
  }
  c->state_.fixture = nullptr;
  // No epoch is negative, so WorldGeom has to compute the outline again.
  c->state_.geomEpoch = -1;
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
  if (!rb->state_.body) return;
  // Box2D frees a body's fixtures along with it, so the pointers are cleared first; otherwise a
  // later DestroyFixture would use freed memory.
  for (Collider2D* k : rb->state_.colliders)
    if (!k->state_.ownBody) k->state_.fixture = nullptr;
  world_.DestroyBody(rb->state_.body);
  rb->state_.body = nullptr;
}

bool PhysicsWorld::SweepEligible(const Rigidbody2D* rb) const {
  if (!sweepBullets || !rb->simulated_ || !rb->bullet_ || rb->type_ != RigidbodyType2D::kDynamic)
    return false;
  // The sweep moves a single circle and reads only that collider, so a compound body stays with
  // Box2D.
  if (rb->state_.colliders.size() != 1) return false;
  const Collider2D* c = rb->state_.colliders[0];
  if (c->gameObject() != rb->gameObject() || !dynamic_cast<const CircleCollider2D*>(c)) return false;
  // SweepOne moves in straight legs at constant velocity, which holds only when no gravity acts on
  // the body.
  if ((gravity_.x != 0 || gravity_.y != 0) && rb->gravityScale_ != 0) return false;
  int layer = rb->gameObject()->layer;
  // Swept circles own no fixture, so SweepOne's query cannot find another one. Bodies whose layer
  // collides with itself therefore stay in Box2D.
  return !GetLayerCollision(layer, layer);
}

void PhysicsWorld::RebuildBody(Rigidbody2D* rb) {
  rb->state_.dirty = false;
  // Saves the velocity before the old body goes; it is handed to the new one further down.
  rb->velocity_ = BodyVelocity(rb);
  DestroyBody(rb);
  rb->state_.swept = false;
  rb->state_.sweptCollider = nullptr;
  // Their fixtures went with the old body, so Sync must build them again once the new body exists.
  for (Collider2D* k : rb->state_.colliders) k->state_.dirty = true;
  if (!rb->simulated_) return;
  Mat23 m = rb->transform()->LocalToWorld();
  // The starting point for FollowTransforms, which treats any later difference as a move from
  // outside.
  rb->state_.lastMatrix = m;
  rb->state_.hasMatrix = true;
  if (SweepEligible(rb)) {
    rb->state_.swept = true;
    rb->state_.sweptCollider = rb->state_.colliders[0];
    rb->state_.posX = m.tx * kToMeters;
    rb->state_.posY = m.ty * kToMeters;
    // No Box2D body is made: the position lives in posX and posY, in metres, and SweepOne advances
    // it.
    return;
  }
  b2BodyDef def;
  def.type = rb->type_ == RigidbodyType2D::kDynamic     ? b2_dynamicBody
             : rb->type_ == RigidbodyType2D::kKinematic ? b2_kinematicBody
                                                        : b2_staticBody;
  def.position.Set(m.tx * kToMeters, m.ty * kToMeters);
  def.angle = AngleOf(m);
  def.bullet = rb->bullet_;
  def.gravityScale = rb->gravityScale_;
  def.linearVelocity = ToB2(rb->velocity_);
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->state_.body = world_.CreateBody(&def);
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
  c->state_.dirty = false;
  DestroyFixture(c);
  Rigidbody2D* rb = c->state_.body;
  b2Body* body = nullptr;
  Mat23 frame;
  if (rb) {
    // Nothing to build: the body is switched off, or it is swept and WorldGeom takes the outline
    // from the collider directly.
    if (!rb->simulated_ || rb->state_.swept || !rb->state_.body) return;
    body = rb->state_.body;
    frame = Mat23::TRS(ToUnits(body->GetPosition()), body->GetAngle() * kRad2Deg, {1, 1});
  } else {
    frame = c->transform()->LocalToWorld();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(frame.tx * kToMeters, frame.ty * kToMeters);
    def.angle = AngleOf(frame);
    body = world_.CreateBody(&def);
    c->state_.ownBody = body;
    c->state_.lastMatrix = frame;
    c->state_.lastScale = ScaleOf(frame);
  }
  // Shape points go from the collider's space into the body's unscaled frame.
  Mat23 toBody = Mat23::TRS({frame.tx, frame.ty}, AngleOf(frame) * kRad2Deg, {1, 1}).Inverse() *
                 c->transform()->LocalToWorld();
  // Recorded so that FollowTransforms can tell when a child has moved within the body.
  if (rb) c->state_.lastMatrix = RelativeToBody(rb, c);
  Collider2D::LocalShape ls = c->GetLocalShape();
  b2CircleShape circle;
  b2PolygonShape poly;
  b2FixtureDef fd;
  if (ls.circle) {
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2, 1)
    // becomes 1 unit.
    Vec2 s = ScaleOf(toBody);
    circle.m_p = ToB2(toBody.Apply(ls.center));
    circle.m_radius = ls.radius * std::max(s.x, s.y) * kToMeters;
    if (circle.m_radius <= 0) return;
    fd.shape = &circle;
  } else {
    b2Vec2 pts[8];
    float area = 0;
    // Box2D bodies carry no scale, so it is baked into the points: under scale (2, 1) the corner
    // (0.5, 0.5) lands at (1, 0.5) units before the change to metres. A later change of scale
    // therefore needs a new fixture.
    for (int i = 0; i < ls.count; ++i) pts[i] = ToB2(toBody.Apply(ls.points[i]));
    // The cross products add up to twice the signed area. Only its size is tested below, since a
    // mirrored scale reverses the winding and makes it negative.
    for (int i = 0; i < ls.count; ++i) area += b2Cross(pts[i], pts[(i + 1) % ls.count]);
    if (ls.count < 3 || std::fabs(area) < 4 * b2_linearSlop * b2_linearSlop) {
      LogOnce(LogLevel::kWarn, "physics-degenerate:" + c->gameObject()->Path(),
              "physics: collider on %s has no area; it takes no part", c->gameObject()->Path().c_str());
      if (c->state_.ownBody) {
        world_.DestroyBody(c->state_.ownBody);
        c->state_.ownBody = nullptr;
      }
      return;
    }
    // Set builds a convex hull from the points, so their winding does not matter here.
    poly.Set(pts, ls.count);
    fd.shape = &poly;
  }
  fd.density = 1;
  fd.friction = c->material_.friction;
  fd.restitution = c->material_.bounciness;
  fd.isSensor = c->isTrigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->state_.fixture = body->CreateFixture(&fd);
  // Makes StaticOverlaps look for triggers that the new fixture already overlaps.
  c->state_.moved = true;
}

void PhysicsWorld::Sync() {
  // The order lets one pass suffice. Attach can mark bodies dirty by changing their collider
  // lists, RebuildBody then drops fixtures and marks colliders, and RebuildCollider needs the
  // finished body to put its fixture on.
  if (anyDirty_) {
    anyDirty_ = false;
    for (Collider2D* c : colliders_)
      if (c->state_.dirty) Attach(c);
    for (Rigidbody2D* rb : bodies_)
      if (rb->state_.dirty) RebuildBody(rb);
    for (Collider2D* c : colliders_)
      if (c->state_.dirty) RebuildCollider(c);
  }
  FollowTransforms();
  // Poses may have changed, so outlines cached by WorldGeom are out of date.
  ++geomEpoch_;
}

void PhysicsWorld::FollowTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->state_.body && !rb->state_.swept) continue;
    Mat23 m = rb->transform()->LocalToWorld();
    // WriteBack stores the matrix it produced, so a difference here comes from outside the
    // simulation, such as a script moving the object.
    if (SameMatrix(m, rb->state_.lastMatrix)) continue;
    Vec2 oldScale = ScaleOf(rb->state_.lastMatrix), s = ScaleOf(m);
    rb->state_.lastMatrix = m;
    if (rb->state_.swept) {
      // A swept body simply jumps to the new place; its scale is read from lastMatrix when needed.
      rb->state_.posX = m.tx * kToMeters;
      rb->state_.posY = m.ty * kToMeters;
      continue;
    }
    rb->state_.body->SetTransform(b2Vec2(m.tx * kToMeters, m.ty * kToMeters), AngleOf(m));
    // A sleeping body would otherwise stay asleep at its new place, even with nothing beneath it.
    rb->state_.body->SetAwake(true);
    bool rescaled = std::fabs(oldScale.x - s.x) > 1e-6f || std::fabs(oldScale.y - s.y) > 1e-6f;
    for (Collider2D* k : rb->state_.colliders) {
      // Scale is part of the fixture's points, so SetTransform alone cannot show it.
      if (rescaled) RebuildCollider(k);
      k->state_.moved = true;
    }
  }
  // Colliders on child objects may move within their body (a block growing, a part sliding).
  for (Rigidbody2D* rb : bodies_)
    if (rb->state_.body)
      for (Collider2D* k : rb->state_.colliders)
        if (k->gameObject() != rb->gameObject() && k->state_.fixture &&
            !NearMatrix(RelativeToBody(rb, k), k->state_.lastMatrix))
          RebuildCollider(k);
  for (Collider2D* c : colliders_) {
    if (!c->state_.ownBody) continue;
    Mat23 m = c->transform()->LocalToWorld();
    if (SameMatrix(m, c->state_.lastMatrix)) continue;
    Vec2 s = ScaleOf(m);
    // A pure move or turn only needs SetTransform below, which is much cheaper than a new body and
    // fixture.
    if (std::fabs(s.x - c->state_.lastScale.x) > 1e-6f || std::fabs(s.y - c->state_.lastScale.y) > 1e-6f) {
      RebuildCollider(c);
      continue;
    }
    c->state_.lastMatrix = m;
    c->state_.ownBody->SetTransform(b2Vec2(m.tx * kToMeters, m.ty * kToMeters), AngleOf(m));
    c->state_.moved = true;
  }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Step() {
  // Refuses to nest: a step started from within a step or a callback would change pairs still in
  // use.
  if (stepping_ || inCallbacks_ > 0) return;
  stepping_ = true;
  float dt = static_cast<float>(TicksToSeconds(kFixedStepTicks));
  Sync();
  world_.Step(dt, velocityIterations, positionIterations);
  // Box2D has just moved its bodies, so the sweep must see them where they are now.
  ++geomEpoch_;
  CollectBox2DContacts();
  SweepBodies(dt);
  // This is the last source of touches; BuildEvents clears the marks and has to run after all of
  // them.
  StaticOverlaps();
  // Runs before the events go out, so callbacks see objects where the step left them.
  WriteBack();
  ++steps_;
  stepping_ = false;
  std::vector<Event> events;
  BuildEvents(events);
  Dispatch(events);
}

PhysicsWorld::Pair& PhysicsWorld::Touch(Collider2D* a, Collider2D* b) {
  uint64_t key = PairKey(a->state_.id, b->state_.id);
  auto it = pairIndex_.find(key);
  if (it == pairIndex_.end()) {
    // The index holds positions in pairs_, so whatever removes or shifts pairs must rebuild it.
    it = pairIndex_.emplace(key, pairs_.size()).first;
    Pair p;
    p.a = a;
    p.b = b;
    p.trigger = a->isTrigger_ || b->isTrigger_;
    pairs_.push_back(p);
  }
  // The reference lasts only until the next new pair, since growing the vector may move its
  // elements.
  Pair& p = pairs_[it->second];
  p.now = true;
  return p;
}

void PhysicsWorld::TouchWithInfo(Collider2D* a, Collider2D* b, Vec2 point, Vec2 normalBtoA,
                                 Vec2 relVelAminusB) {
  Pair& p = Touch(a, b);
  if (p.was || p.hasInfo) return;  // an exit reports where its contact began
  p.hasInfo = true;
  // The pair keeps the order of its first touch. If this caller names the colliders the other way
  // round, both vectors are flipped to fit.
  bool same = p.a == a;
  p.point = point;
  p.normal = same ? normalBtoA : -normalBtoA;
  p.relVel = same ? relVelAminusB : -relVelAminusB;
}

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  // Sensor contacts have no manifold, so there is no point or normal to record.
  if (a->isTrigger_ || b->isTrigger_) {
    w_->Touch(a, b);
    return;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  b2Vec2 pt = contact->GetManifold()->pointCount > 0 ? wm.points[0]
                                                     : contact->GetFixtureA()->GetBody()->GetPosition();
  b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(pt);
  b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(pt);
  // Box2D's normal runs from A to B, and TouchWithInfo wants it from B to A.
  w_->TouchWithInfo(a, b, ToUnits(pt), Vec2(-wm.normal.x, -wm.normal.y), ToUnits(va - vb));
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  return ca && cb && w_->LayersCollide(ca, cb);
}

void PhysicsWorld::CollectBox2DContacts() {
  // Box2D announces a contact only when it begins, while the marks are cleared every step. Walking
  // the list marks lasting contacts again; details recorded at the beginning are kept by
  // TouchWithInfo.
  for (b2Contact* k = world_.GetContactList(); k; k = k->GetNext())
    if (k->IsTouching() && k->IsEnabled()) listener_.BeginContact(k);
}

const SweepShape& PhysicsWorld::WorldGeom(Collider2D* c) {
  SweepShape& g = c->state_.geom;
  // The outline is computed at most once per epoch, though a sweep asks for it many times.
  if (c->state_.geomEpoch == geomEpoch_) return g;
  c->state_.geomEpoch = geomEpoch_;
  if (b2Fixture* f = c->state_.fixture) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      auto* cs = static_cast<const b2CircleShape*>(s);
      g.circle = true;
      g.center = b2Mul(xf, cs->m_p);
      g.radius = cs->m_radius;
    } else {
      auto* ps = static_cast<const b2PolygonShape*>(s);
      g.circle = false;
      g.count = ps->m_count;
      for (int i = 0; i < ps->m_count; ++i) {
        g.v[i] = b2Mul(xf, ps->m_vertices[i]);
        // Normals are directions, so they are rotated but not moved.
        g.n[i] = b2Mul(xf.q, ps->m_normals[i]);
      }
    }
  } else if (Rigidbody2D* rb = c->state_.body; rb && rb->state_.swept) {
    Collider2D::LocalShape ls = c->GetLocalShape();
    // Only rotation and scale come from the matrix; the position comes from posX and posY, which
    // may be ahead of the transform.
    const Mat23& m = rb->state_.lastMatrix;
    Vec2 s = ScaleOf(m), off = m.ApplyVector(ls.center);
    g.circle = true;
    g.center = b2Vec2(rb->state_.posX + off.x * kToMeters, rb->state_.posY + off.y * kToMeters);
    g.radius = ls.radius * std::max(s.x, s.y) * kToMeters;
  } else {
    g.circle = true;
    // CircleCast recognises the negative radius and skips the collider.
    g.radius = -1;  // takes no part
  }
  CircleSweep::UpdateBounds(g);
  return g;
}

void PhysicsWorld::SweepBodies(float dt) {
  for (Rigidbody2D* rb : bodies_)
    if (rb->state_.swept && rb->state_.sweptCollider) SweepOne(rb, dt);
}

void PhysicsWorld::SweepOne(Rigidbody2D* rb, float dt) {
  Collider2D* self = rb->state_.sweptCollider;
  Collider2D::LocalShape ls = self->GetLocalShape();
  const Mat23& m = rb->state_.lastMatrix;
  Vec2 scale = ScaleOf(m), offW = m.ApplyVector(ls.center);
  float r = ls.radius * std::max(scale.x, scale.y) * kToMeters;
  b2Vec2 off(offW.x * kToMeters, offW.y * kToMeters);
  b2Vec2 p = b2Vec2(rb->state_.posX, rb->state_.posY) + off;
  b2Vec2 vel = ToB2(rb->velocity_);
  bool selfTrigger = self->isTrigger_;
  uint32_t mask = masks_[self->gameObject()->layer & 31];

  // Covers the whole path however often it bends, as long as bounces add no speed. With r = 0.1,
  // speed 10 and dt = 0.02 the reach is 0.3 plus the slop.
  float reach = r + vel.Length() * dt + kContactSlop;
  b2AABB box;
  box.lowerBound = p - b2Vec2(reach, reach);
  box.upperBound = p + b2Vec2(reach, reach);
  query_.clear();
  Collect collect(&query_);
  world_.QueryAABB(&collect, box);
  Collider2D* cands[64];
  int n = 0;
  for (b2Fixture* f : query_) {
    Collider2D* o = ColliderOf(f);
    // QueryAABB does not consult the contact filter, so the layer rule is applied by hand.
    if (!o || o == self || !((mask >> (o->gameObject()->layer & 31)) & 1u)) continue;
    // Box2D's boxes are fattened; most of what they return is out of reach this step.
    if (n < 64 && CircleSweep::Near(WorldGeom(o), box.lowerBound, box.upperBound)) cands[n++] = o;
  }
  // Free flight: nothing is near, so the circle moves in full and its velocity stays as it was.
  if (n == 0) {
    p += dt * vel;
    rb->state_.posX = p.x - off.x;
    rb->state_.posY = p.y - off.y;
    return;
  }

  float remaining = 1;
  for (int iter = 0; iter < kMaxBouncesPerStep && remaining > 0; ++iter) {
    // The translation for the unused part of the step, taken from the current velocity, which each
    // bounce changes.
    b2Vec2 d = (remaining * dt) * vel;
    b2Vec2 pad(r + kContactSlop, r + kContactSlop);
    b2Vec2 segLo = b2Min(p, p + d) - pad, segHi = b2Max(p, p + d) + pad;
    SweepHit best;
    // Lies above every valid fraction, so the first real hit always replaces it.
    best.t = 2;
    Collider2D* hit = nullptr;
    if (!selfTrigger) {
      for (int i = 0; i < n; ++i) {
        if (cands[i]->isTrigger_ || !CircleSweep::Near(WorldGeom(cands[i]), segLo, segHi)) continue;
        SweepHit h;
        if (CircleSweep::Cast(WorldGeom(cands[i]), p, r, d, &h) && h.t < best.t) {
          best = h;
          hit = cands[i];
        }
      }
    }
    float t = hit ? best.t : 1.f;
    // Triggers are tested only along the part actually travelled, so one behind the wall that
    // stops this leg is not touched.
    b2Vec2 seg = t * d;
    b2Vec2 tLo = b2Min(p, p + seg) - pad, tHi = b2Max(p, p + seg) + pad;
    for (int i = 0; i < n; ++i) {
      // Solid pairs were handled by the cast. A circle that is itself a trigger skips that cast
      // and passes through everything, so here it touches solids as well.
      if (!(selfTrigger || cands[i]->isTrigger_)) continue;
      const SweepShape& g = WorldGeom(cands[i]);
      if (CircleSweep::Near(g, tLo, tHi) && CircleSweep::Touches(g, p, r, seg)) Touch(self, cands[i]);
    }
    p += seg;
    if (!hit) break;
    b2Vec2 nrm = best.normal;
    // Must come before the bounce changes vel, so the event reports the velocity of impact.
    TouchWithInfo(self, hit, ToUnits(p - r * nrm), Vec2(nrm.x, nrm.y), ToUnits(vel));
    float e = std::max(self->material_.bounciness, hit->material_.bounciness);
    float mu = std::sqrt(self->material_.friction * hit->material_.friction);
    float vn = b2Dot(vel, nrm);
    if (vn < 0) {
      // Velocity (3, -4) on normal (0, 1) with e = 1 has vn = -4 and becomes (3, 4).
      vel -= ((1 + e) * vn) * nrm;
      b2Vec2 tang = vel - b2Dot(vel, nrm) * nrm;
      float tl = tang.Length();
      // Friction is limited by the strength of the bounce and by the slide itself, so it can stop
      // the slide but not reverse it. Going on from (3, 4) with mu = 0.25, the limit is 0.25 * 2 *
      // 4 = 2 and the result is (1, 4).
      float jt = std::min(tl, mu * (1 + e) * -vn);
      if (tl > 0) vel -= (jt / tl) * tang;
    }
    p += kStandOff * nrm;
    // The fraction t refers to the current leg, not to the whole step: hits at 0.25 and then 0.5
    // leave 0.75 and then 0.375.
    remaining *= 1 - t;
  }
  // Contacts that still touch where the step ends (a ball resting against a wall, inside a trigger).
  b2Vec2 endPad(r + kContactSlop, r + kContactSlop);
  for (int i = 0; i < n; ++i) {
    b2Vec2 nrm;
    const SweepShape& g = WorldGeom(cands[i]);
    if (!CircleSweep::Near(g, p - endPad, p + endPad)) continue;
    float dist = CircleSweep::Distance(g, p, &nrm);
    if (selfTrigger || cands[i]->isTrigger_) {
      // A trigger needs real overlap, while a solid also counts as touching within the slop; this
      // keeps a resting circle's contact alive from step to step.
      if (dist < r) Touch(self, cands[i]);
    } else if (dist <= r + kContactSlop) {
      TouchWithInfo(self, cands[i], ToUnits(p - r * nrm), Vec2(nrm.x, nrm.y), ToUnits(vel));
    }
  }
  // The sweep tracked the circle's centre, so the collider's offset is taken off again to get the
  // body's position.
  rb->state_.posX = p.x - off.x;
  rb->state_.posY = p.y - off.y;
  rb->velocity_ = ToUnits(vel);
}

bool PhysicsWorld::IsStaticSide(const Collider2D* c) const {
  // Kinematic bodies count as static here: Box2D makes no contact between two bodies unless one is
  // dynamic.
  return c->state_.fixture && c->state_.fixture->GetBody()->GetType() != b2_dynamicBody;
}

void PhysicsWorld::StaticOverlaps() {
  auto overlap = [](const Collider2D* x, const Collider2D* y) {
    b2Fixture* fx = x->state_.fixture;
    b2Fixture* fy = y->state_.fixture;
    return b2TestOverlap(fx->GetShape(), 0, fy->GetShape(), 0, fx->GetBody()->GetTransform(),
                         fy->GetBody()->GetTransform());
  };
  // Pairs already known are tested every step even if nothing moved, or a resting overlap would
  // end with a false exit.
  for (Pair& p : pairs_)
    if (p.trigger && IsStaticSide(p.a) && IsStaticSide(p.b) && overlap(p.a, p.b)) p.now = true;
  for (Collider2D* c : colliders_) {
    // New overlaps can arise only where something was built or moved, so only those colliders are
    // searched.
    if (!c->state_.moved) continue;
    c->state_.moved = false;
    if (!IsStaticSide(c)) continue;
    query_.clear();
    Collect collect(&query_);
    world_.QueryAABB(&collect, c->state_.fixture->GetAABB(0));
    std::vector<b2Fixture*> found = query_;
    for (b2Fixture* f : found) {
      Collider2D* o = ColliderOf(f);
      if (!o || o == c || !IsStaticSide(o) || !(c->isTrigger_ || o->isTrigger_)) continue;
      // Parts of one body do not trigger each other, and the query itself ignores layers.
      if (f->GetBody() == c->state_.fixture->GetBody() || !LayersCollide(c, o)) continue;
      if (overlap(c, o)) Touch(c, o);
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    Transform* t = rb->transform();
    if (rb->state_.swept) {
      Vec2 w(rb->state_.posX * kToUnits, rb->state_.posY * kToUnits);
      // A swept body that did not move leaves its transform untouched.
      if (w.x == rb->state_.lastMatrix.tx && w.y == rb->state_.lastMatrix.ty) continue;
      t->SetPosition(w);
      // Read back after the write, so FollowTransforms does not take the simulation's own move for
      // one from outside.
      rb->state_.lastMatrix = t->LocalToWorld();
      continue;
    }
    b2Body* b = rb->state_.body;
    // Static bodies follow their transforms and sleeping ones have not moved, so neither has
    // anything to write.
    if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    if (b->GetType() == b2_kinematicBody && b->GetLinearVelocity().LengthSquared() == 0 &&
        b->GetAngularVelocity() == 0)
      continue;
    t->SetPosition(ToUnits(b->GetPosition()));
    t->SetRotation(b->GetAngle() * kRad2Deg);
    rb->state_.lastMatrix = t->LocalToWorld();
    // The flag is used by StaticOverlaps in the next step, as this step's search is already done.
    if (b->GetType() == b2_kinematicBody)
      for (Collider2D* k : rb->state_.colliders) k->state_.moved = true;
  }
}

void PhysicsWorld::BuildEvents(std::vector<Event>& events) {
  size_t j = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    // A copy goes into each event, so callbacks do not depend on pairs_, which may change by then.
    // A pair touched only in steps 5 and 6 gives an enter at 5, a stay at 6 if it is a trigger,
    // and an exit at 7.
    Pair p = pairs_[i];
    if (p.now && !p.was)
      events.push_back({p.trigger ? EventKind::kTriggerEnter : EventKind::kCollisionEnter, p});
    else if (p.now && p.trigger)
      events.push_back({EventKind::kTriggerStay, p});
    else if (!p.now && p.was)
      events.push_back({p.trigger ? EventKind::kTriggerExit : EventKind::kCollisionExit, p});
    // Pairs that were not touched are left out. The others slide down to position j, which never
    // passes i, so no unread entry is overwritten.
    if (!p.now) continue;
    p.was = true;
    p.now = false;
    pairs_[j++] = p;
  }
  pairs_.resize(j);
  // Compacting shifted the positions, so the index is made anew from what is left.
  pairIndex_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i)
    pairIndex_.emplace(PairKey(pairs_[i].a->state_.id, pairs_[i].b->state_.id), i);
}

void PhysicsWorld::EndPairsOf(const Collider2D* c, std::vector<Event>& events) {
  bool any = false;
  for (const Pair& p : pairs_) {
    if (p.a != c && p.b != c) continue;
    any = true;
    // Only a pair whose enter was already sent gets an exit, so the two stay matched.
    if (p.was) events.push_back({p.trigger ? EventKind::kTriggerExit : EventKind::kCollisionExit, p});
  }
  if (!any) return;
  pairs_.erase(
      std::remove_if(pairs_.begin(), pairs_.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
      pairs_.end());
  pairIndex_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i)
    pairIndex_.emplace(PairKey(pairs_[i].a->state_.id, pairs_[i].b->state_.id), i);
}

// ---- queries ----------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      uint32_t layerMask) {
  RaycastHit2D out;
  Vec2 dir = direction.Normalized();
  // A zero direction has no path to follow and yields an empty result.
  if (dir.SqrLength() == 0) return out;
  // Written as a negation so that NaN is capped too, along with infinity. Fraction and distance in
  // the result then refer to the capped length.
  if (!(distance < kMaxCastUnits)) distance = kMaxCastUnits;
  if (distance < 0) return out;
  // Brings in changes made since the last step. Within a step or a callback the world is queried
  // as it stands, since a rebuild could disturb work in progress.
  if (inCallbacks_ == 0 && !stepping_) Sync();
  b2Vec2 p = ToB2(origin);
  float r = radius * kToMeters;
  b2Vec2 d = ToB2(dir * distance);
  b2AABB box;
  box.lowerBound = b2Min(p, p + d) - b2Vec2(r, r);
  box.upperBound = b2Max(p, p + d) + b2Vec2(r, r);
  query_.clear();
  Collect collect(&query_);
  world_.QueryAABB(&collect, box);
  std::vector<Collider2D*> cands;
  for (b2Fixture* f : query_)
    if (Collider2D* c = ColliderOf(f)) cands.push_back(c);
  // Swept bodies have no fixture for the query to find, so they are added by hand without a box
  // test.
  for (Rigidbody2D* rb : bodies_)
    if (rb->state_.swept && rb->state_.sweptCollider) cands.push_back(rb->state_.sweptCollider);
  SweepHit best;
  best.t = 2;
  for (Collider2D* c : cands) {
    if (!((layerMask >> (c->gameObject()->layer & 31)) & 1u)) continue;
    if (c->isTrigger_ && !queriesHitTriggers) continue;
    const SweepShape& g = WorldGeom(c);
    if (g.circle && g.radius < 0) continue;
    SweepHit h;
    if (CircleSweep::Cast(g, p, r, d, &h) && h.t < best.t) {
      best = h;
      out.collider = c;
    }
  }
  if (!out.collider) return out;
  b2Vec2 centre = p + best.t * d;
  out.centroid = ToUnits(centre);
  out.normal = Vec2(best.normal.x, best.normal.y);
  // The contact lies one radius from the circle's centre, against the normal.
  out.point = ToUnits(centre - r * best.normal);
  out.fraction = best.t;
  // With a distance of 10 and a fraction of 0.25 the circle travelled 2.5 units.
  out.distance = best.t * distance;
  return out;
}

}  // namespace sv
