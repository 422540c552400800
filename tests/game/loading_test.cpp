// The loading screen: the logo look the first time, the percentage look after, the ad service
// told once, and the adventure hand-over exactly once with the record's values.
#include "GameFixture.h"
#include "core/Scene.h"
#include "services/AdsManager.h"
#include "state/AdventureHandOver.h"
#include "state/Globe.h"
#include "state/Loading.h"
#include "ui/Image.h"
#include "ui/Text.h"

using testgame::GameRun;

namespace {

Loading* CurrentLoading() {
  engine::GameObject* g = engine::Find("Loading");
  return g ? g->GetComponent<Loading>() : nullptr;
}

TEST_F(GameRun, FirstLoadingShowsTheLogoFadingInWithProgress) {
  Start();
  Frames(1);  // start-up has loaded "Loading"
  Loading* loading = CurrentLoading();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(app().loadingMain);
  EXPECT_TRUE(loading->load0->activeSelf());
  EXPECT_FALSE(loading->load1->activeSelf());
  // The logo as drawn at the end of every frame, until the loading screen has gone.
  std::vector<float> alphas;
  engine::Ref<engine::Image> logo = loading->logo;
  int hook = engine::Engine::Get().AddHook(engine::Hook::Render, [&] {
    if (logo) alphas.push_back(logo->color.a);
  });
  for (int i = 0; i < 60 && CurrentLoading(); ++i) Frames(1);
  engine::Engine::Get().RemoveHook(hook);
  ASSERT_GE(alphas.size(), 2u);
  EXPECT_LT(alphas.front(), 0.5f);
  for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]) << "the logo only fades in";
  EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
  EXPECT_TRUE(AdsManager::instance()->isInit) << "the first finished load allows app-open ads";
  Frames(2);  // the hub makes itself the active scene when it starts
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
}

TEST_F(GameRun, LaterLoadingsCountToNinetyThenShowAHundred) {
  Start();
  Seconds(3);
  // Never drawn over the screen it replaces: both screens' pictures and models would be held at once.
  bool drawnWithTheHub = false;
  const int together = engine::Engine::Get().AddHook(engine::Hook::Render, [&] {
    if (CurrentLoading() && engine::Find("SliderBox")) drawnWithTheHub = true;
  });
  Globe::ChangeScene("ChoiceDio", "Scenes/ChoiceDio");
  Frames(1);
  // The loading screen is built as the hub goes, at the end of that frame, and takes its look as
  // it starts in the next, before it is first drawn.
  ASSERT_NE(CurrentLoading(), nullptr);
  Frames(1);
  engine::Engine::Get().RemoveHook(together);
  EXPECT_FALSE(drawnWithTheHub);
  Loading* loading = CurrentLoading();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->load0->activeSelf());
  EXPECT_TRUE(loading->load1->activeSelf());
  std::vector<std::string> shown;
  engine::Ref<engine::Text> text = loading->loadingText;
  int hook = engine::Engine::Get().AddHook(engine::Hook::Render, [&] {
    if (text) shown.push_back(text->text);
  });
  for (int i = 0; i < 60 && CurrentLoading(); ++i) Frames(1);
  engine::Engine::Get().RemoveHook(hook);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "100%");
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    int v = std::stoi(shown[i]);
    EXPECT_LE(v, 90) << "never more than 90 before 100%";
  }
  Frames(2);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
}

TEST_F(GameRun, AdventureHandOverHappensOnceWithTheRecordsValues) {
  Start();
  Seconds(3);
  // A stand-in adventure scene until the adventure arrives.
  engine::SceneManager::RegisterScene("Adventure", "AdventureScene/Adventure",
                                      {[](engine::Scene&) { engine::CreateObject("adventureRoot"); }});
  std::vector<std::array<int, 3>> calls;
  AdventureHandOver::SetReceiver([&](int t, int d, int g) { calls.push_back({t, d, g}); });
  app().recordNum = 0;
  app().dinoPlayTime = 60;
  app().GoldStore = 777;
  Globe::ChangeScene("ChoiceDio", "AdventureScene/Adventure");
  Seconds(2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::array<int, 3>{60, -1, 777}));
  EXPECT_TRUE(IsActiveScene("Adventure"));
  // Another load of a different scene delivers nothing more.
  Globe::ChangeScene("Adventure", "Scenes/ChoiceDio");
  Seconds(2);
  EXPECT_EQ(calls.size(), 1u);
  AdventureHandOver::ClearReceiver();
}

TEST_F(GameRun, AnUnknownTargetKeepsTheLoadingScreenUp) {
  Start();
  Seconds(3);
  Globe::ChangeScene("ChoiceDio", "Nowhere");
  Seconds(2);
  EXPECT_NE(CurrentLoading(), nullptr);
  EXPECT_EQ(CurrentLoading()->loadingText->text, "0%");
}

}  // namespace
