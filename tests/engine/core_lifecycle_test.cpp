/*
 * Checks the order and timing of component life-cycle calls, scene switches, deferred destruction,
 * cloning and parent transforms. Recorder components append each call to one shared journal, and
 * the tests compare counts and positions in it after stepping frames. Activation callbacks run
 * inside the call that causes them, while scene switches and destruction wait for the end of the
 * frame. Many tests therefore check once before and once after a call to Frames.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "tests/support/engine_fixture.h"

namespace sv {
namespace {

using test::EngineTest;

// Records every life-cycle call as "name:Event".
struct Journal {
  std::vector<std::string> lines;
  int Count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
  // Gives the first occurrence, or -1 when the line is absent. Since -1 sorts before every real
  // index, a less-than check on two indices proves an order only if the left one is known to
  // exist.
  int IndexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public Component {
  SV_COMPONENT(Recorder)
  // Set at construction: AddComponent on an active object wakes the component at once.
  Recorder(Journal* j, std::string name) : journal(j), id(std::move(name)) {}
  Journal* journal;
  std::string id;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* what) { journal->lines.push_back(id + ":" + what); }
};

// The id serves as both object name and journal prefix. On an active object outside a scene load,
// Awake and OnEnable are already logged when this returns.
GameObject* MakeRecorded(Engine& e, Journal& j, const std::string& id, Transform* parent = nullptr) {
  GameObject* go = e.CreateObject(id, parent);
  go->AddComponent<Recorder>(&j, id);
  return go;
}

// The journal outlives the engine, which still reports OnDisable/OnDestroy when it shuts down.
class LifecycleTest : public EngineTest {
 protected:
  // The journal belongs to the derived fixture, so it would be destroyed before the base's engine.
  // Dropping the engine here lets the final callbacks write to a live journal.
  void TearDown() override { engine.reset(); }
  Journal j;
};

TEST_F(LifecycleTest, NewSceneWakesEveryComponentBeforeAnyStarts) {
  engine->scenes.Register(0, "Test", [&](Engine& e) {
    GameObject* a = MakeRecorded(e, j, "a");
    MakeRecorded(e, j, "b", a->transform());
    MakeRecorded(e, j, "c");
  });
  // This only requests the switch. The registered builder runs at the end of the next frame, so
  // nothing is in the journal yet.
  engine->scenes.LoadScene(0);
  Frames(1);  // the switch happens at the end of this frame
  EXPECT_EQ(engine->scenes.activeName(), "Test");
  for (const char* id : {"a", "b", "c"}) EXPECT_EQ(j.Count(std::string(id) + ":Awake"), 1) << id;
  EXPECT_EQ(j.Count("a:Start"), 0) << "Start waits for the next frame";
  Frames(1);
  int lastAwake = std::max({j.IndexOf("a:Awake"), j.IndexOf("b:Awake"), j.IndexOf("c:Awake")});
  int firstStart = std::min({j.IndexOf("a:Start"), j.IndexOf("b:Start"), j.IndexOf("c:Start")});
  // The minimum is -1 if even one of the three has not started, so this also proves that all of
  // them did.
  ASSERT_GE(firstStart, 0);
  EXPECT_LT(lastAwake, firstStart);
  for (const char* id : {"a", "b", "c"}) {
    std::string s(id);
    EXPECT_LT(j.IndexOf(s + ":OnEnable"), j.IndexOf(s + ":Start"));
    EXPECT_LT(j.IndexOf(s + ":Start"), j.IndexOf(s + ":Update"));
  }
}

TEST_F(LifecycleTest, RuntimeComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  MakeRecorded(*engine, j, "x");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
  Frames(2);
  EXPECT_EQ(j.Count("x:Start"), 1);
  // Two frames give two updates, so Start runs in the same frame as the first Update and does not
  // use up a frame of its own.
  EXPECT_EQ(j.Count("x:Update"), 2);
  EXPECT_LT(j.IndexOf("x:Start"), j.IndexOf("x:Update"));
}

TEST_F(LifecycleTest, ParentActivationReachesOnlyChildrenThatAreActiveThemselves) {
  GameObject* parent = MakeRecorded(*engine, j, "p");
  GameObject* on = MakeRecorded(*engine, j, "on", parent->transform());
  GameObject* off = engine->CreateObject("off", parent->transform());
  // Must come before the recorder is added, or the component would wake at once and the later
  // check that it never woke would fail.
  off->SetActive(false);
  off->AddComponent<Recorder>(&j, "off");
  Frames(1);
  // Drops the set-up calls, so the counts below cover only what SetActive causes. No frame runs
  // before they are read, which shows the callbacks are immediate.
  j.lines.clear();

  parent->SetActive(false);
  EXPECT_EQ(j.Count("p:OnDisable"), 1);
  EXPECT_EQ(j.Count("on:OnDisable"), 1);
  EXPECT_EQ(j.Count("off:OnDisable"), 0);
  EXPECT_FALSE(on->activeInHierarchy());
  EXPECT_TRUE(on->activeSelf());
  Frames(1);
  EXPECT_EQ(j.Count("on:Update"), 0) << "inactive objects do not update";

  j.lines.clear();
  parent->SetActive(true);
  EXPECT_EQ(j.Count("p:OnEnable"), 1);
  EXPECT_EQ(j.Count("on:OnEnable"), 1);
  EXPECT_EQ(j.Count("off:OnEnable"), 0);
  EXPECT_EQ(j.Count("off:Awake"), 0) << "a never-active object has not woken";

  off->SetActive(true);
  EXPECT_EQ(j.Count("off:Awake"), 1);
  EXPECT_EQ(j.Count("off:OnEnable"), 1);
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabled) {
  GameObject* go = engine->CreateObject("holder");
  // With the object inactive, adding the component does not wake it. That leaves time to disable
  // it before its first activation; on an active object OnEnable would already have been logged.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&j, "r");
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r:Awake"}));
  r->SetEnabled(true);
  EXPECT_EQ(j.Count("r:OnEnable"), 1);
}

TEST_F(LifecycleTest, DeactivationStopsCoroutinesButNotScheduledCalls) {
  GameObject* go = engine->CreateObject("owner");
  auto* r = go->AddComponent<Recorder>(&j, "r");
  int ticks = 0, invoked = 0;
  // The body is called again after each wait. It keeps returning NextFrame, so it would run
  // forever unless something stops it.
  r->StartCoroutine([&]() -> Yield {
    ++ticks;
    return NextFrame();
  });
  r->Invoke("Later", 0.5, [&] { ++invoked; });
  Frames(3);
  int before = ticks;
  // A lower bound, which leaves open whether the first pass runs inside StartCoroutine or in the
  // first frame.
  EXPECT_GE(before, 3);
  go->SetActive(false);
  // One second, well past the 0.5 s delay of the scheduled call, which therefore comes due while
  // the object is inactive.
  Frames(60);
  EXPECT_EQ(ticks, before) << "the coroutine must stop with its object";
  EXPECT_EQ(invoked, 1) << "Invoke survives deactivation";
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, before) << "a stopped coroutine stays stopped";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* root = MakeRecorded(*engine, j, "root");
  MakeRecorded(*engine, j, "child", root->transform());
  GameObject* killer = engine->CreateObject("killer");
  struct Killer : Component {
    SV_COMPONENT(Killer)
    GameObject* target = nullptr;
    Engine* eng = nullptr;
    bool sawAfterDestroy = false;

   protected:
    void Update() override {
      if (!target) return;
      eng->Destroy(target);
      sawAfterDestroy = eng->Find("root/child") != nullptr;
      // Cleared so that later updates do not destroy the same object again; the pointer dangles
      // once the frame has ended.
      target = nullptr;
    }
  };
  auto* k = killer->AddComponent<Killer>();
  k->target = root;
  k->eng = engine.get();
  size_t objects = engine->objectCount();
  Frames(1);
  EXPECT_TRUE(k->sawAfterDestroy) << "still there for the rest of the frame";
  // Root and child both go, although only the root was passed to Destroy.
  EXPECT_EQ(engine->objectCount(), objects - 2);
  EXPECT_EQ(j.Count("root:OnDestroy"), 1);
  EXPECT_EQ(j.Count("child:OnDestroy"), 1);
  EXPECT_LT(j.IndexOf("child:OnDisable"), j.IndexOf("child:OnDestroy"));
  EXPECT_EQ(engine->Find("root"), nullptr);
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsObjectsAcrossSceneLoads) {
  engine->scenes.Register(0, "First", [&](Engine& e) {
    GameObject* keep = MakeRecorded(e, j, "keep");
    // Called before the child exists, yet the child survives too: the protection covers whatever
    // is under the root when the scene changes.
    e.DontDestroyOnLoad(keep);
    MakeRecorded(e, j, "keepChild", keep->transform());
    MakeRecorded(e, j, "local1");
  });
  engine->scenes.Register(1, "Second", [&](Engine& e) { MakeRecorded(e, j, "local2"); });
  engine->scenes.LoadScene(0);
  Frames(2);
  engine->scenes.LoadScene(1);
  EXPECT_EQ(engine->scenes.activeName(), "First") << "the switch waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(engine->scenes.activeName(), "Second");
  EXPECT_NE(engine->Find("keep"), nullptr);
  EXPECT_NE(engine->Find("keep/keepChild"), nullptr);
  EXPECT_EQ(engine->Find("local1"), nullptr);
  EXPECT_EQ(j.Count("local1:OnDestroy"), 1);
  EXPECT_EQ(j.Count("keep:OnDestroy"), 0);
  EXPECT_EQ(j.Count("keep:Awake"), 1) << "kept objects do not wake again";
  engine->scenes.LoadScene(0);
  Frames(1);
  // Reloading the first scene builds a second keep and keepChild beside the surviving pair. With
  // the new local1 that makes 2 + 2 + 1 = 5, as local2 went with its scene.
  EXPECT_EQ(engine->FindGameObjectsWithTag("Untagged").size(), 5u)
      << "both keeps with their children, and local1";
  EXPECT_EQ(engine->Find("local2"), nullptr);
}

class Holder : public Component {
  SV_COMPONENT(Holder)
  int hits = 0;
  std::string label;
  GameObject* part = nullptr;     // inside the tree: must point at the copy
  GameObject* outside = nullptr;  // outside the tree: must stay

 protected:
  // Runs on the copy after its fields were copied, when both pointers still refer to the
  // original's objects. Map returns the copy of an object inside the cloned tree and hands back an
  // outside one unchanged. A component that holds object pointers needs this, or its copy would
  // act on the template's parts.
  void OnCloned(const CloneMap& map) override {
    part = map.Map(part);
    outside = map.Map(outside);
  }
};

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndMapsInnerReferences) {
  GameObject* other = engine->CreateObject("other");
  GameObject* tmpl = engine->CreateObject("Brick");
  tmpl->tag = "Brick";
  tmpl->layer = 8;
  tmpl->transform()->localPosition = {10, 20, 0};
  GameObject* face = engine->CreateObject("Face", tmpl->transform());
  face->SetActive(false);
  auto* h = tmpl->AddComponent<Holder>();
  h->hits = 7;
  h->label = "seven";
  h->part = face;
  h->outside = other;
  tmpl->SetActive(false);

  GameObject* copy = engine->Instantiate(tmpl, other->transform());
  ASSERT_NE(copy, tmpl);
  EXPECT_EQ(copy->tag, "Brick");
  EXPECT_EQ(copy->layer, 8);
  EXPECT_FALSE(copy->activeSelf()) << "the copy keeps the original's active flag";
  EXPECT_EQ(copy->transform()->parent(), other->transform());
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->hits, 7);
  EXPECT_EQ(hc->label, "seven");
  // Compared with the Face found under the copy, since a pointer to the template's own Face would
  // have the same name and active flag.
  EXPECT_EQ(hc->part, copy->transform()->Find("Face")->gameObject());
  EXPECT_EQ(hc->outside, other);
  EXPECT_FALSE(hc->part->activeSelf());
  hc->hits = 1;
  EXPECT_EQ(h->hits, 7) << "copies are independent";
}

TEST_F(LifecycleTest, TransformWorldAndLocalRoundTrip) {
  GameObject* p = engine->CreateObject("p");
  p->transform()->localPosition = {100, 50, 0};
  p->transform()->localRotation = 90;
  p->transform()->localScale = {2, 2, 1};
  GameObject* c = engine->CreateObject("c", p->transform());
  c->transform()->localPosition = {10, 0, 0};
  // Scale, then rotation, then translation: (10, 0) doubles to (20, 0), turns by 90 degrees to (0,
  // 20) and moves by (100, 50) to (100, 70).
  Vec3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 70, 1e-3);
  // Goes the other way through the parent: the offset (-100, -50) turns back to (-50, 100) and
  // halves to a local position of (-25, 50).
  c->transform()->SetPosition(Vec3{0, 0, 0});
  EXPECT_NEAR(c->transform()->position().x, 0, 1e-3);
  EXPECT_NEAR(c->transform()->position().y, 0, 1e-3);
  // Without a parent, local values are world values, so the local position must become the world
  // position of 0 and the local scale must take over the parent's 2.
  c->transform()->SetParent(nullptr);
  EXPECT_NEAR(c->transform()->localPosition.x, 0, 1e-3);
  EXPECT_NEAR(c->transform()->localScale.x, 2, 1e-3) << "world scale kept when leaving the parent";
}

TEST(EngineCurrent, IsTheNewestLiveEngineWhateverOrderEnginesGoIn) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  EXPECT_EQ(Engine::Current(), second.get());
  first.reset();  // a replaced engine dies after its successor is built
  EXPECT_EQ(Engine::Current(), second.get());
  // A newer engine that dies first hands the role back to the newest one still alive, not to null.
  auto third = std::make_unique<Engine>();
  third.reset();
  EXPECT_EQ(Engine::Current(), second.get());
  second.reset();
  EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
}  // namespace sv
