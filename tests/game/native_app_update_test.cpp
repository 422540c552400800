// The in-app update check and the analytics hooks on desktop: no update ends the check after
// its first request, an update starts the immediate flow once, and every analytics call is
// harmless before and after start-up.
#include "ServicesFixture.h"
#include "core/Object.h"
#include "services/AnalyticsManager.h"
#include "services/AppUpdateMan.h"

namespace {

class AppUpdateTest : public servicestest::ServicesTest {
 protected:
  AppUpdateMan* Make() {
    AppUpdateMan* man = engine::CreateObject("AppUpdate")->AddComponent<AppUpdateMan>();
    Frames(1);  // Start makes the client
    return man;
  }
};

TEST_F(AppUpdateTest, NoUpdateEndsAfterTheFirstRequest) {
  AppUpdateMan* man = Make();
  ASSERT_TRUE(man->appUpdateManager);
  man->UpdateApp();
  EXPECT_EQ(man->runningRoutineCount(), 1);
  Frames(3);
  EXPECT_EQ(man->runningRoutineCount(), 0);
  EXPECT_EQ(man->appUpdateManager->updatesStarted, 0);
}

TEST_F(AppUpdateTest, AvailableUpdateStartsTheImmediateFlowOnce) {
  AppUpdateMan* man = Make();
  man->appUpdateManager->simulatedAvailability = kUpdateAvailable;
  man->UpdateApp();
  Frames(4);
  EXPECT_EQ(man->appUpdateManager->updatesStarted, 1);
  EXPECT_EQ(man->runningRoutineCount(), 0);
}

TEST_F(AppUpdateTest, AnalyticsCallsAreHarmlessWithOrWithoutInit) {
  AnalyticsManager::LevelStart(1, 4);
  AnalyticsManager::init();
  EXPECT_FALSE(AnalyticsManager::isAvailable()) << "there is no analytics SDK on desktop";
  AnalyticsManager::LevelStart(2);
  AnalyticsManager::LevelEnd(1, 4);
  AnalyticsManager::MiniGameLevelStart(1);
  AnalyticsManager::AdventurePanel();
  AnalyticsManager::AdventureLevelStart();
  AnalyticsManager::SelectWeapon(3);
  AnalyticsManager::SelectDecoration(3);
  AnalyticsManager::Coloring(0);
  EXPECT_EQ(warnings.size(), 0u);
}

}  // namespace
