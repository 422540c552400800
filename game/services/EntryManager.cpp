// The native bridge calls of the game.
#include "services/EntryManager.h"

#include "platform/NativeBridge.h"
#include "services/EntryProxy.h"

// Forwards store-page and dialog requests to the current native activity, which is cached through
// a weak pointer so that this class does not keep it alive. Once the activity is gone the lock
// yields null and the current one is fetched again.
std::shared_ptr<engine::NativeBridge> EntryManager::GetJavaObject() {
  std::shared_ptr<engine::NativeBridge> activity = javaObject.lock();
  if (!activity) {
    activity = engine::NativeBridge::Current();
    javaObject = activity;
  }
  return activity;
}

void EntryManager::ShowMarket(const std::string& packageName) { GetJavaObject()->ShowMarket(packageName); }

void EntryManager::ShowDialog(std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                              std::string dialogTitle, std::string dialogMsg, std::string confirmButtonText,
                              std::string cancelButtonText) {
  std::shared_ptr<engine::NativeBridge> activity = GetJavaObject();
  // The proxy lives as long as the native side holds the dialog's callbacks.
  auto proxy = std::make_shared<EntryProxy>(std::move(confirmCallback), std::move(cancelCallback));
  // Both lambdas share one proxy, so it outlives this call and either answer reaches the same pair
  // of callbacks.
  activity->ShowDialog(std::move(dialogTitle), std::move(dialogMsg), std::move(confirmButtonText),
                       std::move(cancelButtonText), [proxy] { proxy->onConfirm(); }, [proxy] { proxy->onCancel(); });
}

// Only asks the question; whatever ends the game has to happen in exitConfirmCallback.
void EntryManager::OnQuit(std::function<void()> exitConfirmCallback, std::function<void()> exitCancelCallback) {
  ShowDialog(std::move(exitConfirmCallback), std::move(exitCancelCallback), "Quit game",
             "Are you sure you want to quit the game?", "OK", "Cancel");
}
