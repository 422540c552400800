// The in-app update check: asks the store whether a newer version exists and, if so, starts the
// store's immediate update. Failures and cancellations are ignored; nothing is shown on desktop,
// where the store never has an update. Nothing in the game's logic calls UpdateApp yet.
#pragma once
#include <memory>

#include "core/Object.h"
#include "services/AppUpdateClient.h"

class AppUpdateMan : public engine::Component {
 public:
  /// The store's update client, made when the component starts.
  std::shared_ptr<AppUpdateClient> appUpdateManager;

  void Start() override;
  /// Starts the update check routine.
  void UpdateApp();

 private:
  engine::Routine CheckForUpdate();
  engine::Routine StartImmediateUpdate(AppUpdateInfo info, AppUpdateOptions options);
};
