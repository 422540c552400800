// The app store's update service as the game uses it: ask whether a newer version exists, then
// start the store's immediate (full-screen) update. On desktop there is no store: the stand-in
// answers every request with "no update available" at the next frame. Tests may make it report
// an update to follow the whole check.
#pragma once
#include <memory>
#include <string>

// What the store reports about the installed app (its numbering).
inline constexpr int kUpdateAvailabilityUnknown = 0;
inline constexpr int kUpdateNotAvailable = 1;
inline constexpr int kUpdateAvailable = 2;

struct AppUpdateInfo {
  int updateAvailability = kUpdateNotAvailable;
};

struct AppUpdateOptions {
  bool allowAssetPackDeletion = false;
  /// The immediate update flow: full screen, the game waits for it.
  static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return AppUpdateOptions{allowAssetPackDeletion};
  }
};

/// A request to the store, finished at a later frame.
struct AppUpdateRequest {
  bool isDone = false;
  bool isSuccessful = false;
  int error = 0;
  AppUpdateInfo result;
};

class AppUpdateClient {
 public:
  /// What the stand-in will answer (tests only; the desktop never has an update).
  int simulatedAvailability = kUpdateNotAvailable;
  /// The number of immediate updates started (the stand-in only counts them).
  int updatesStarted = 0;

  std::shared_ptr<AppUpdateRequest> GetAppUpdateInfo();
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);
};
