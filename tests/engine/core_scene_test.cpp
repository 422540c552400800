// Scenes: registration by name and path, synchronous and asynchronous additive loads with
// held-back activation, asynchronous unload, the active scene and the loaded notification.
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Log.h"

using namespace engine;

namespace {

// Runs the scene manager against a fresh engine per test, with two registered scenes whose stages
// create named objects. The tests load and unload these by name or path and step frames by hand,
// since asynchronous operations advance only as frames run. Object lookups and a shared count of
// Awake calls then show when a scene's objects become live and when they are gone.
class Marker : public Component {
 public:
  // Shared by all instances and kept for the whole process, so SetUp must zero it or counts would
  // carry over between tests.
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Engine::Create();
    Marker::awakes = 0;
    SceneManager::RegisterScene("Boot", "Boot", {[](Scene&) { CreateObject("BootThing"); }});
    // Five stages: the async load's progress climbs over five frames.
    std::vector<SceneStage> stages;
    // Captures i by value because the stages run long after this loop has ended; each then still
    // builds its own part0 to part4.
    for (int i = 0; i < 5; ++i)
      stages.push_back([i](Scene&) { CreateObject("part" + std::to_string(i))->AddComponent<Marker>(); });
    SceneManager::RegisterScene("ChoiceDio", "Scenes/ChoiceDio", stages);
  }
  void TearDown() override { Engine::Destroy(); }
  void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
};

TEST_F(SceneTest, NameAndPathDenoteOneScene) {
  EXPECT_TRUE(SceneManager::IsRegistered("ChoiceDio"));
  EXPECT_TRUE(SceneManager::IsRegistered("Scenes/ChoiceDio"));
  Scene* s = SceneManager::LoadScene("Scenes/ChoiceDio");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "ChoiceDio");
  EXPECT_EQ(SceneManager::GetSceneByName("ChoiceDio"), s);
  EXPECT_EQ(Marker::awakes, 5);
  EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyUntilActivationIsAllowed) {
  SceneManager::LoadScene("Boot");
  int loadedCalls = 0;
  std::string loadedName;
  // Subscribed after Boot has loaded, so the single call expected below can only come from
  // ChoiceDio.
  SceneManager::sceneLoaded().Subscribe([&](Scene& s) {
    ++loadedCalls;
    loadedName = s.name();
  });
  auto op = SceneManager::LoadSceneAsync("Scenes/ChoiceDio");
  op->allowSceneActivation = false;
  std::vector<float> progress;
  // Five frames run the stages and three more show that progress stays put.
  for (int i = 0; i < 8; ++i) {
    Frame();
    progress.push_back(op->progress);
  }
  // The stages share the first 0.9 of the progress: 0.9 / 5 = 0.18 per frame, and 5 * 0.18 = 0.9.
  EXPECT_FLOAT_EQ(progress[0], 0.18f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f);
  EXPECT_FLOAT_EQ(progress[7], 0.9f) << "held back";
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(Marker::awakes, 0) << "objects of an unactivated scene are not awake";
  EXPECT_EQ(Find("part0"), nullptr) << "and cannot be found";
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(Marker::awakes, 5);
  EXPECT_EQ(loadedCalls, 1);
  EXPECT_EQ(loadedName, "ChoiceDio");
  EXPECT_NE(Find("part3"), nullptr);
}

TEST_F(SceneTest, UnloadAtFrameEndAndActiveSceneFallsBack) {
  Scene* boot = SceneManager::LoadScene("Boot");
  Scene* hub = SceneManager::LoadScene("ChoiceDio");
  EXPECT_TRUE(SceneManager::SetActiveScene(hub));
  EXPECT_EQ(SceneManager::GetActiveScene(), hub);
  // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
  Ref<GameObject> part(Find("part1"));
  auto op = SceneManager::UnloadSceneAsync("ChoiceDio");
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(part);
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(part);
  EXPECT_EQ(SceneManager::GetSceneByName("ChoiceDio"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
}

TEST_F(SceneTest, UnknownAsyncLoadNeverCompletes) {
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // Twice the frames the five-stage scene needs.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
}

TEST_F(SceneTest, PersistentObjectsSurviveTheirSceneAndAreFound) {
  SceneManager::LoadScene("ChoiceDio");
  GameObject* keep = Find("part2");
  // Must come before the unload, which would otherwise take part2 with its scene.
  DontDestroyOnLoad(keep);
  SceneManager::UnloadSceneAsync("ChoiceDio");
  Frame();
  EXPECT_EQ(Find("part2"), keep);
  EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
}

TEST_F(SceneTest, ObjectsCreatedDuringABuildGoIntoThatScene) {
  Scene* boot = SceneManager::LoadScene("Boot");
  SceneManager::SetActiveScene(boot);
  // Boot is still active here, so part0 landing in hub proves that the scene being built outranks
  // the active one.
  Scene* hub = SceneManager::LoadScene("ChoiceDio");
  EXPECT_EQ(Find("part0")->scene(), hub);
  EXPECT_EQ(Find("BootThing")->scene(), boot);
  EXPECT_EQ(CreateObject("later")->scene(), boot) << "outside a build: the active scene";
}

}  // namespace
