// The engine contract: lifecycle order, active/enabled semantics, deferred destroy and null
// handles, lookups, templates, routines, delayed calls and scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Routine.h"
#include "core/Scene.h"
#include "core/Time.h"

using namespace engine;

namespace {

// Steps a real engine frame by frame and checks which callbacks ran, in what order, and what state
// they left. Test components append a line to a shared list as they are called, and the tests
// compare that list with the expected sequence; the fixture empties this one and creates a new
// engine before each test. Destruction, waits and delayed calls take effect as frames run, so many
// checks depend on the exact number of frames stepped before them.
std::vector<std::string> g_events;

class Probe : public Component {
 public:
  // Read when a callback runs, not when the component is added. On an active object Awake and
  // OnEnable run inside AddComponent, so they are logged under the default name even if the caller
  // changes it right afterwards.
  std::string tagName = "p";
  int updates = 0;
  void Awake() override { g_events.push_back(tagName + ".Awake"); }
  void OnEnable() override { g_events.push_back(tagName + ".OnEnable"); }
  void Start() override { g_events.push_back(tagName + ".Start"); }
  void Update() override {
    ++updates;
    g_events.push_back(tagName + ".Update");
  }
  void LateUpdate() override { g_events.push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tagName + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    g_events.clear();
    Engine::Create();
  }
  void TearDown() override { Engine::Destroy(); }
  void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
};

// Awake and OnEnable run within AddComponent, while Start waits for the first frame and comes just
// before the first Update.
TEST_F(EngineTest, LifecycleOrderOnAnActiveObject) {
  GameObject* go = CreateObject("a");
  Probe* p = go->AddComponent<Probe>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
  g_events.clear();
  Destroy(go);
  EXPECT_TRUE(g_events.empty()) << "destroy waits for the end of the frame";
  // The object is still alive during this frame, so it gets a full Update and LateUpdate before it
  // is disabled and destroyed at the end.
  Frame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
  (void)p;
}

TEST_F(EngineTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = CreateObject("a");
  go->SetActive(false);
  go->AddComponent<Probe>();
  Frame();
  EXPECT_TRUE(g_events.empty());
  go->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_events.clear();
  // No frame runs between the two calls, so the list shows that each switch calls its callback at
  // once instead of being merged with the other.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"})) << "awake only once";
}

TEST_F(EngineTest, DisabledComponentIsAwakeButGetsNoUpdateOrStart) {
  GameObject* go = CreateObject("a");
  // The object is made inactive first so that the component can be disabled before its Awake.
  // Added to an active object, it would have logged OnEnable already.
  go->SetActive(false);
  Probe* p = go->AddComponent<Probe>();
  p->SetEnabled(false);
  go->SetActive(true);
  Frame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake"}));
  // Start was held back along with Update; enabling lets the next frame run both, which is why
  // exactly one update is counted.
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(g_events.back(), "p.LateUpdate");
}

// Switching off the parent leaves the child's own flag set but makes it inactive in the hierarchy.
// OnDisable is still the last event after a whole frame, so nothing more was called on the probe.
TEST_F(EngineTest, ParentDeactivationReachesChildren) {
  GameObject* parent = CreateObject("parent");
  GameObject* child = CreateObject("child", &parent->transform);
  Probe* p = child->AddComponent<Probe>();
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(p->isActiveAndEnabled());
  Frame();
  EXPECT_EQ(p->updates, 0);
  EXPECT_EQ(g_events.back(), "p.OnDisable");
}

TEST_F(EngineTest, HandlesReadNullAfterDestroyAtFrameEnd) {
  GameObject* go = CreateObject("a");
  GameObject* child = CreateObject("b", &go->transform);
  Probe* p = child->AddComponent<Probe>();
  Ref<GameObject> ref(go);
  Ref<GameObject> childRef(child);
  Ref<Probe> compRef(p);
  Ref<Transform> tref(&child->transform);
  // Only the top object is named here, yet the child, its component and its transform must go with
  // it. The raw pointers may be used until the frame ends; after that only the Ref handles may be
  // asked.
  Destroy(go);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(go->isDestroyPending());
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(compRef.get(), nullptr);
  EXPECT_EQ(tref.get(), nullptr);
  EXPECT_EQ(Find("a"), nullptr);
}

TEST_F(EngineTest, DestroyingAComponentKeepsTheObject) {
  GameObject* go = CreateObject("a");
  Probe* p = go->AddComponent<Probe>();
  Ref<Probe> r(p);
  Destroy(p);
  Frame();
  EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(Find("a"), go);
}

// Find takes a path that starts with the root's own name, while FindChild and the transform's Find
// take one relative to the object they are called on. Only a is switched off, so b is hidden from
// the global lookups through its parent alone.
TEST_F(EngineTest, FindSeesActiveObjectsChildLookupSeesInactive) {
  GameObject* root = CreateObject("root");
  GameObject* a = CreateObject("a", &root->transform);
  GameObject* b = CreateObject("b", &a->transform);
  b->tag = "Player";
  a->SetActive(false);
  EXPECT_EQ(Find("b"), nullptr);
  EXPECT_EQ(Find("root/a/b"), nullptr) << "a find by path sees active objects only";
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  EXPECT_EQ(root->FindChild("a/b"), b);
  EXPECT_EQ(root->transform.Find("a"), &a->transform);
  a->SetActive(true);
  EXPECT_EQ(Find("b"), b);
  EXPECT_EQ(Find("root/a/b"), b);
  EXPECT_EQ(FindWithTag("Player"), b);
}

// Carries one reference to an object, one to a component and a plain value, so cloning can be
// checked for each kind of field.
class Holder : public Component {
 public:
  Ref<GameObject> target;
  Ref<Probe> probe;
  int value = 0;
};

TEST_F(EngineTest, InstantiateClonesFieldsAndPointsInnerReferencesAtTheClone) {
  GameObject* tmpl = CreateObject("tmpl");
  GameObject* inner = CreateObject("inner", &tmpl->transform);
  Probe* innerProbe = inner->AddComponent<Probe>();
  innerProbe->tagName = "inner";
  GameObject* outside = CreateObject("outside");
  Holder* h = tmpl->AddComponent<Holder>();
  // Both references point inside the tree being cloned, so in the clone they must lead to the
  // clone's own inner object and probe, not to the template's.
  h->target = inner;
  h->probe = innerProbe;
  h->value = 7;
  tmpl->transform.localPosition = {1, 2, 3};
  Holder* h2 = tmpl->GetComponent<Holder>();
  (void)h2;
  g_events.clear();
  GameObject* clone = Instantiate(*tmpl);
  EXPECT_EQ(clone->name, "tmpl(Clone)");
  Holder* ch = clone->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->value, 7);
  EXPECT_EQ(ch->target.get(), clone->FindChild("inner"));
  EXPECT_EQ(ch->probe.get(), clone->FindChild("inner")->GetComponent<Probe>());
  EXPECT_EQ(clone->transform.position(), Vector3(1, 2, 3));
  // The name "inner" in these events shows that fields are copied before Awake runs; otherwise the
  // clone's probe would log the default "p". Holder logs nothing, so these two lines are all there
  // is.
  EXPECT_EQ(g_events, (std::vector<std::string>{"inner.Awake", "inner.OnEnable"}));
  // A reference to something outside the tree stays as it was.
  h->target = outside;
  GameObject* clone2 = Instantiate(*tmpl);
  EXPECT_EQ(clone2->GetComponent<Holder>()->target.get(), outside);
}

TEST_F(EngineTest, TemplatesStayOutOfScenes) {
  // While a template is being built its components stay asleep, so the builder can set the name
  // after AddComponent and still have the clone's Awake logged as "box.Awake".
  Resources::RegisterTemplate("things/box", [](GameObject& root) {
    root.AddComponent<Probe>()->tagName = "box";
    CreateObject("lid", &root.transform);
  });
  GameObject* t = Resources::LoadTemplate("things/box");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(g_events.empty()) << "a template is never awake";
  EXPECT_EQ(Find("box"), nullptr);
  GameObject* c = Instantiate(*t);
  EXPECT_EQ(g_events, (std::vector<std::string>{"box.Awake", "box.OnEnable"}));
  EXPECT_NE(c->FindChild("lid"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("things/none"), nullptr);
}

// Releasing unused assets lets go of the built templates too, and of what only they held; the
// objects made from them stay, and the next use builds the template again.
TEST_F(EngineTest, ReleasedTemplatesAreBuiltAgainOnTheirNextUse) {
  struct Asset : Resource {};
  Resources::Add<Asset>("things/paint", std::make_shared<Asset>());
  struct Holding : Component {
    std::shared_ptr<Asset> asset;
  };
  int builds = 0;
  Resources::RegisterTemplate("things/crate", [&builds](GameObject& root) {
    ++builds;
    root.AddComponent<Holding>()->asset = Resources::Load<Asset>("things/paint");
    CreateObject("lid", &root.transform);
  });
  GameObject* clone = Instantiate(*Resources::LoadTemplate("things/crate"));
  // This second load must return the template already built, so the builder's count stays at one.
  ASSERT_NE(Resources::LoadTemplate("things/crate"), nullptr);
  EXPECT_EQ(builds, 1);

  Destroy(clone);
  // Drops the template from the cache, but its object, like the destroyed clone, lives until the
  // frame ends. Their components still hold the asset through shared pointers, so it counts as
  // used.
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(Resources::IsCached<Asset>("things/paint")) << "the template is gone only at the frame's end";
  // Asked for before any frame has run, the template is already built anew, and this second build
  // finds the paint still cached.
  clone = Instantiate(*Resources::LoadTemplate("things/crate"));
  EXPECT_EQ(builds, 2);
  Frame();
  ASSERT_NE(clone->FindChild("lid"), nullptr) << "what was made from it stays";
  EXPECT_NE(clone->GetComponent<Holding>()->asset, nullptr);

  Destroy(clone);
  // Two calls are needed with a frame between them. The first lets go of the template, the frame
  // destroys it and the clone along with their shared pointers, and only then can the second call
  // find the paint unused.
  Resources::UnloadUnusedAssets();
  Frame();
  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(Resources::IsCached<Asset>("things/paint")) << "nothing holds the paint any more";
  EXPECT_NE(Resources::LoadTemplate("things/crate"), nullptr);
  EXPECT_EQ(builds, 3);
}

class Counter : public Component {
 public:
  std::vector<std::string> log;
  Routine Count() {
    log.push_back("begin");
    co_await WaitForSeconds{1.0f};
    log.push_back("1s");
    co_await NextFrame{};
    log.push_back("frame");
    // Waits for the nested routine to finish: "child" is logged in the same resumption as "frame",
    // and "after child" follows in the same frame as "child done".
    co_await Child();
    log.push_back("after child");
  }
  Routine Child() {
    log.push_back("child");
    co_await WaitForSeconds{0.5f};
    log.push_back("child done");
  }
};

TEST_F(EngineTest, RoutinesWaitResumeAndNest) {
  GameObject* go = CreateObject("a");
  Counter* c = go->AddComponent<Counter>();
  c->StartCoroutine(c->Count());
  EXPECT_EQ(c->log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
  // 59 frames of 1/60 s come to about 0.983 s, just short of the one-second wait; the next frame
  // completes it.
  Engine::Get().RunFrames(59);
  EXPECT_EQ(c->log.size(), 1u);
  Frame();  // t = 1.0
  EXPECT_EQ(c->log.back(), "1s");
  Frame();
  EXPECT_EQ(c->log.back(), "child");
  // 30 frames of 1/60 s make up the child's 0.5 s wait. The outer routine then finishes within
  // that same frame, leaving none running.
  Engine::Get().RunFrames(30);
  EXPECT_EQ(c->log.back(), "after child");
  EXPECT_EQ(c->runningRoutineCount(), 0);
}

TEST_F(EngineTest, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
  GameObject* go = CreateObject("a");
  Counter* c = go->AddComponent<Counter>();
  c->StartCoroutine(c->Count());
  // Deactivating drops the waiting routine at once, and switching the object on again does not
  // bring it back; a new one has to be started.
  go->SetActive(false);
  EXPECT_EQ(c->runningRoutineCount(), 0);
  go->SetActive(true);
  EXPECT_EQ(c->StartCoroutine(c->Count()) != 0, true);
  Destroy(go);
  // Two seconds of frames, well past the one-second wait, so a routine that outlived its component
  // would have been resumed by now.
  Engine::Get().RunFrames(120);
  SUCCEED();  // no resumption on a destroyed component (ASan checks this)
}

TEST_F(EngineTest, InactiveObjectCannotStartARoutine) {
  GameObject* go = CreateObject("a");
  Counter* c = go->AddComponent<Counter>();
  go->SetActive(false);
  // Zero is the id of a refused start. Count() is still called to make the argument, but its body
  // does not run until it is started, so not even "begin" is logged.
  EXPECT_EQ(c->StartCoroutine(c->Count()), 0);
  EXPECT_TRUE(c->log.empty());
}

TEST_F(EngineTest, DelayedCallsByName) {
  GameObject* go = CreateObject("a");
  Probe* p = go->AddComponent<Probe>();
  int calls = 0;
  // Invoke looks the call up by this name, so the binding has to be made before the delayed call
  // can run anything.
  p->BindMethod("OnIdleEnd", [&] { ++calls; });
  p->Invoke("OnIdleEnd", 2.0f);
  EXPECT_TRUE(p->IsInvoking("OnIdleEnd"));
  // 119 frames come to about 1.983 s, so the two-second call is still waiting; frame 120 runs it.
  Engine::Get().RunFrames(119);
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(p->IsInvoking("OnIdleEnd"));
  p->Invoke("OnIdleEnd", 1.0f);
  p->CancelInvoke("OnIdleEnd");
  Engine::Get().RunFrames(120);
  EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, FixedStepsFollowGameTime) {
  class Fixed : public Component {
   public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  Fixed* f = CreateObject("f")->AddComponent<Fixed>();
  Engine::Get().RunFrames(60);  // one second at 60 fps: 50 steps of 0.02 s
  EXPECT_EQ(f->steps, 50);
  // Capped at 1/3 s, this frame holds 16 whole steps of 0.02 s (0.32 s), and the remainder of
  // about 0.013 s is too short for another.
  Engine::Get().Frame(5.0f);  // a long frame is capped at 1/3 s
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  EXPECT_EQ(f->steps, 50 + 16);
}

// One frame's order, with work made in the middle of a frame: an object created during an update
// starts on the next frame before any fixed step reaches it; a routine started during an update
// that waits a frame resumes on the next frame, after the updates and before the scene loads move
// on; an object destroyed from a destroy callback goes at the same frame's end; an object that
// never woke gets no destroy callback.
std::vector<std::string> g_frameLog;

// Logs its callbacks under the object's name and lets a test hang extra work on Update and
// OnDestroy, so that objects, routines and loads can be started or ended in the middle of a frame.
class FrameStep : public Component {
 public:
  std::function<void(FrameStep&, int frame)> onUpdate;
  std::function<void()> onDestroy;
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    // Once a frame, however many fixed steps it has.
    if (fixedFrame_ == Time::frameCount()) return;
    fixedFrame_ = Time::frameCount();
    Note("Fixed");
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this, static_cast<int>(Time::frameCount()));
  }
  void LateUpdate() override { Note("Late"); }
  void OnDestroy() override {
    Note("Destroy");
    if (onDestroy) onDestroy();
  }
  Routine Steps() {
    Note("routine 0");
    co_await NextFrame{};
    Note("routine 1");
    co_await NextFrame{};
    Note("routine 2");
  }
  void Note(const std::string& what) { g_frameLog.push_back(gameObject().name + "." + what); }

 private:
  // Starts at a value no frame count has, so the first fixed step is noted.
  long long fixedFrame_ = -1;
};

TEST_F(EngineTest, FrameOrderWithWorkMadeMidFrame) {
  g_frameLog.clear();
  SceneManager::RegisterScene("Extra", "Scenes/Extra", {[](Scene&) { g_frameLog.push_back("scene built"); }});
  auto make = [](const std::string& id, bool active = true) {
    GameObject* g = CreateObject(id);
    // The active state is set before the component is added; in the other order E would wake
    // inside AddComponent and later log a destroy.
    g->SetActive(active);
    return g->AddComponent<FrameStep>();
  };
  FrameStep* a = make("A");
  FrameStep* c = make("C");
  FrameStep* d = make("D");
  FrameStep* e = make("E", false);  // never woken
  // Runs while C is being destroyed at the end of frame 2, so D is added to the work of a pass
  // already under way, and must still go in that pass.
  c->onDestroy = [d] { Destroy(&d->gameObject()); };
  a->onUpdate = [c, e](FrameStep& self, int frame) {
    if (frame == 1) {
      CreateObject("B")->AddComponent<FrameStep>();
      self.StartCoroutine(self.Steps());
      // The callback can be attached after the call returns because the load does not complete
      // within it: the scene is built later in frame 1 and reported as loaded in frame 2.
      SceneManager::LoadSceneAsync("Extra")->completed = [](AsyncOperation&) { g_frameLog.push_back("scene loaded"); };
    } else if (frame == 2) {
      Destroy(&c->gameObject());
      Destroy(&e->gameObject());
    }
  };
  // The awake calls of A, C and D ran as they were made.
  const std::vector<std::vector<std::string>> frames = {
      {"A.Start", "C.Start", "D.Start", "A.Update", "B.Awake", "A.routine 0", "C.Update", "D.Update", "scene built",
       "A.Late", "C.Late", "D.Late"},
      {"A.Fixed", "C.Fixed", "D.Fixed", "B.Start", "A.Update", "C.Update", "D.Update", "B.Update", "A.routine 1",
       "scene loaded", "A.Late", "C.Late", "D.Late", "B.Late", "C.Destroy", "D.Destroy"},
      {"A.Fixed", "B.Fixed", "A.Update", "B.Update", "A.routine 2", "A.Late", "B.Late"},
      {"A.Fixed", "B.Fixed", "A.Update", "B.Update", "A.Late", "B.Late"},
  };
  EXPECT_EQ(g_frameLog, (std::vector<std::string>{"A.Awake", "C.Awake", "D.Awake"}));
  for (size_t i = 0; i < frames.size(); ++i) {
    // Emptied before each frame so that a row holds one frame's events. B.Awake and "routine 0"
    // appear right after A.Update because both happen inside that call.
    g_frameLog.clear();
    Engine::Get().Frame(0.05f);  // two or three fixed steps in every frame
    EXPECT_EQ(g_frameLog, frames[i]) << "frame " << i + 1;
  }
  EXPECT_EQ(Find("C"), nullptr);
  EXPECT_EQ(Find("D"), nullptr);
}

TEST_F(EngineTest, SameSeedSameSequence) {
  std::vector<int> a, b;
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  // Seeding again restarts the generator, so the second run of 20 draws must repeat the first.
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
  EXPECT_EQ(a, b);
  for (int i = 0; i < 1000; ++i) {
    // For integers the upper bound is excluded: Range(3, 7) gives 3, 4, 5 or 6.
    int v = Random::Range(3, 7);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
  }
}

TEST_F(EngineTest, LogListenersSeeTypeAndStack) {
  std::vector<std::pair<std::string, LogType>> seen;
  std::string stack;
  int id = Log::AddListener([&](const std::string& m, const std::string& s, LogType t) {
    seen.emplace_back(m, t);
    stack = s;
  });
  Log::Info("hello");
  Log::Warning("careful");
  Log::RemoveListener(id);
  Log::Error("unseen");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("hello"), LogType::Log));
  EXPECT_EQ(seen[1].second, LogType::Warning);
  // The stack text names the source file that made the logging call, so this check depends on the
  // name of this test file.
  EXPECT_NE(stack.find("core_lifecycle_test.cpp"), std::string::npos);
}

TEST_F(EngineTest, TransformWorldPoseAndReparenting) {
  GameObject* a = CreateObject("a");
  GameObject* b = CreateObject("b", &a->transform);
  a->transform.localPosition = {10, 0, 0};
  // The turn of 90 degrees about y carries the child's local +z onto +x, so its offset (0, 0, 1)
  // puts it at 10 + 1 = 11 on x and 0 on z.
  a->transform.SetLocalEulerAngles({0, 90, 0});
  b->transform.localPosition = {0, 0, 1};
  Vector3 p = b->transform.position();
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // With true the world pose is kept, so the child stays at x = 11, turned by 90 degrees, though
  // it has lost the parent that gave it both.
  b->transform.SetParent(nullptr, true);
  EXPECT_NEAR(b->transform.position().x, 11, 1e-5);
  Vector3 e = b->transform.eulerAngles();
  EXPECT_NEAR(e.y, 90, 1e-3);
  for (Vector3 deg : {Vector3(10, 20, 30), Vector3(80, 200, 5), Vector3(300, 45, 170)}) {
    Quaternion q = EulerToQuat(deg);
    Quaternion back = EulerToQuat(QuatToEuler(q));
    // Different Euler angles can describe the same turn, so the rotations are compared instead. q
    // and -q are the same rotation, hence the absolute value: a dot product of 1 or -1 both count
    // as equal.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4);
  }
}

}  // namespace
