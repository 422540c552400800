// The update check routines. They poll with NextFrame rather than WaitUntil{lambda}: GCC 12
// destroys a braced WaitUntil temporary twice inside a coroutine when the lambda captures a
// shared pointer (a crash in the routine).
#include "services/AppUpdateMan.h"

void AppUpdateMan::Start() {
  if (!appUpdateManager) appUpdateManager = std::make_shared<AppUpdateClient>();
}

void AppUpdateMan::UpdateApp() {
  if (!appUpdateManager) appUpdateManager = std::make_shared<AppUpdateClient>();
  StartCoroutine(CheckForUpdate());
}

engine::Routine AppUpdateMan::CheckForUpdate() {
  std::shared_ptr<AppUpdateClient> client = appUpdateManager;
  std::shared_ptr<AppUpdateRequest> request = client->GetAppUpdateInfo();
  while (!request->isDone) co_await engine::NextFrame{};
  if (!request->isSuccessful) co_return;  // no retry, nothing shown
  AppUpdateInfo info = request->result;
  AppUpdateOptions options = AppUpdateOptions::ImmediateAppUpdateOptions(false);
  if (info.updateAvailability == kUpdateAvailable) StartCoroutine(StartImmediateUpdate(info, options));
}

engine::Routine AppUpdateMan::StartImmediateUpdate(AppUpdateInfo info, AppUpdateOptions options) {
  std::shared_ptr<AppUpdateRequest> request = appUpdateManager->StartUpdate(info, options);
  while (!request->isDone) co_await engine::NextFrame{};
}
