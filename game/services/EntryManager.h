// The game's calls into the app's native layer: the quit question as a native two-button
// dialog, and the store page of another app. The activity (activityClassName) is reached
// through the platform's native bridge (platform/NativeBridge.h): an SDL message box and the
// browser on desktop, the script in the headless runner, the Java activity on Android.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class NativeBridge;
}

class EntryManager {
 public:
  EntryManager() = delete;

  static constexpr const char* activityClassName = "com.vorn.plume.entry.PlumePlayerActivity";

  /// The current activity, fetched on first use and kept while it lives.
  static inline std::weak_ptr<engine::NativeBridge> javaObject;

  static std::shared_ptr<engine::NativeBridge> GetJavaObject();
  /// Opens the store page of `packageName` (names that are not package names are refused).
  /// Every way out of the game goes through the grown-ups' gate first (promo/ParentalGate.h);
  /// callers ask it and call this only once it is passed.
  static void ShowMarket(const std::string& packageName);
  /// Shows the native dialog and returns at once; the answer later runs one of the callbacks.
  static void ShowDialog(std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                         std::string dialogTitle, std::string dialogMsg, std::string confirmButtonText,
                         std::string cancelButtonText);
  /// The quit question.
  static void OnQuit(std::function<void()> exitConfirmCallback, std::function<void()> exitCancelCallback);
};
