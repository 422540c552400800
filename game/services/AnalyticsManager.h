// Analytics hooks: the fixed set of moments the screens report (a dinosaur's assembly level
// started or finished, a mini-game started, a weapon or decoration chosen, a colour applied).
// The game sends no events: every operation returns at once and records nothing, before or
// after init(). On desktop there is no analytics SDK; init() only says so in the log.
#pragma once

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  /// Start-up: checks that the analytics SDK is available and starts it.
  static void init();
  /// True after init() found the SDK available (never on desktop).
  static bool isAvailable();

  static void LevelStart(int level) {}
  /// Dinosaur 1 … 5 and its assembly level.
  static void LevelStart(int level, int lv) {}
  static void LevelEnd(int level, int lv) {}
  static void MiniGameLevelStart(int level) {}
  static void AdventurePanel() {}
  static void AdventureLevelStart() {}
  static void SelectWeapon(int level) {}
  static void SelectDecoration(int level) {}
  static void Coloring(int level) {}
};
