// The desktop stand-in of the store's update client: answers at the next frame.
#include "services/AppUpdateClient.h"

#include "core/Log.h"
#include "platform/MainThread.h"

std::shared_ptr<AppUpdateRequest> AppUpdateClient::GetAppUpdateInfo() {
  auto request = std::make_shared<AppUpdateRequest>();
  const int availability = simulatedAvailability;
  // A store reports asynchronously; the answer comes through the main-thread queue.
  engine::MainThread::Install();
  engine::MainThread::Post([request, availability] {
    request->isSuccessful = true;
    request->result.updateAvailability = availability;
    request->isDone = true;
  });
  return request;
}

std::shared_ptr<AppUpdateRequest> AppUpdateClient::StartUpdate(const AppUpdateInfo&, const AppUpdateOptions&) {
  ++updatesStarted;
  engine::Log::Info("app update: the immediate update would start now (no store on this platform)");
  auto request = std::make_shared<AppUpdateRequest>();
  engine::MainThread::Install();
  engine::MainThread::Post([request] {
    request->isSuccessful = true;
    request->isDone = true;
  });
  return request;
}
