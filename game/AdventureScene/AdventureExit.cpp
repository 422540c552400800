// Leaving the adventure.
#include "AdventureScene/AdventureExit.h"

#include <cstdio>

#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "state/App.h"
#include "state/Globe.h"

namespace AdventureScene {

// Picks the scene to open after the adventure from the app's record number, and formats the local
// time as text for the exits. Without an App the record counts as 0, so the scene for record 0 is
// opened.
void LeaveAdventure() {
  App* app = App::instance();
  const int record = app ? app->recordNum : 0;
  const std::string next = record >= 0 && record <= 5 ? Globe::SceneForRecord(record) : Globe::nextSceneName;
  Globe::ChangeScene(kAdventureScenePath, next);
}

std::string ShortTimeText() {
  const engine::DateTime t = engine::Clock::LocalNow();
  char buf[16];
  // Zero padding keeps the width fixed: five past nine gives "09:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
  return buf;
}

std::string FullTimeText() {
  const engine::DateTime t = engine::Clock::LocalNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace AdventureScene
