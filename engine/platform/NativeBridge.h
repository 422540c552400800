// The app's native layer as the game sees it: a modal two-button dialog (the quit question) and
// the store page of another app (the more-games catalogue). One bridge is installed per engine:
// - desktop window: DesktopNative (engine/backends), an SDL message box and the system browser;
// - headless runner and tests: HeadlessNativeBridge (platform/HeadlessNativeBridge.h), answered
//   by the script;
// - Android (to come): a JNI bridge to the activity class kActivityClass, whose static field
//   "currentActivity" holds the running activity, calling its methods
//     void showDialog(PlumeEntryProxy proxy, String title, String message, String confirmText,
//                     String cancelText)
//     void showMarket(String packageName)
//   The proxy is a Java object implementing the interface kProxyInterface, with
//     void onConfirm(); void onCancel();
//   The Java side calls exactly one of them on its UI thread when the player answers, or neither
//   when the dialog is dismissed. The JNI bridge posts that call through MainThread::Post, so the
//   game's callbacks always run on the main thread.
// Only engine types here: no game code depends on a desktop-only call.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class NativeBridge {
 public:
  static constexpr const char* kActivityClass = "com.vorn.plume.entry.PlumePlayerActivity";
  static constexpr const char* kProxyInterface = "com.vorn.plume.entry.PlumeEntryProxy";
  static constexpr const char* kShowDialogMethod = "showDialog";
  static constexpr const char* kShowMarketMethod = "showMarket";
  static constexpr const char* kCurrentActivityField = "currentActivity";
  /// Longest package name the store accepts.
  static constexpr size_t kMaxPackageNameLength = 255;

  virtual ~NativeBridge() = default;

  /// Shows a modal dialog and returns at once. When the player answers, exactly one of the
  /// callbacks runs on the main thread at a later frame; a dismissed dialog runs neither.
  virtual void ShowDialog(std::string title, std::string message, std::string confirmText, std::string cancelText,
                          std::function<void()> onConfirm, std::function<void()> onCancel) = 0;

  /// Opens the store page of the app `packageName` ("com.example.game"). A name with anything
  /// but ASCII letters, digits, '_' and '.', an empty one or a longer one than
  /// kMaxPackageNameLength is refused with a log line and opens nothing.
  void ShowMarket(std::string_view packageName);

  /// The character rule of ShowMarket.
  static bool IsValidPackageName(std::string_view packageName);

  /// The current engine's bridge (a HeadlessNativeBridge until the runner installs another).
  static std::shared_ptr<NativeBridge> Current();
  /// Makes `bridge` the current engine's bridge; null puts a fresh headless one back.
  static void Install(std::shared_ptr<NativeBridge> bridge);

 protected:
  /// Opens the store page of a package name that passed the check.
  virtual void OpenMarket(const std::string& packageName) = 0;
};

}  // namespace engine
