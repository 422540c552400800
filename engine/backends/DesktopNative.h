// The native bridge of the desktop window: the dialog is an SDL message box with two buttons,
// and a store page opens in the system browser (SDL_OpenURL, never through a shell). The store
// page address is the build's DINO_STORE_BASE_URL followed by the package name; with the default
// empty base the request is only written to the log.
// The window runner installs it: engine::NativeBridge::Install(std::make_shared<DesktopNative>()).
#pragma once
#include <string>

#include "platform/NativeBridge.h"

namespace engine {

class DesktopNative : public NativeBridge {
 public:
  /// Uses the build's store base address.
  DesktopNative();
  /// Uses `storeBaseUrl` instead (tests); only http:// and https:// addresses are opened.
  explicit DesktopNative(std::string storeBaseUrl) : storeBaseUrl_(std::move(storeBaseUrl)) {}

  /// Blocks in the message box until the player answers; the answer's callback runs at the
  /// start of the next frame. Closing the box without a button runs neither.
  void ShowDialog(std::string title, std::string message, std::string confirmText, std::string cancelText,
                  std::function<void()> onConfirm, std::function<void()> onCancel) override;

  /// The address that would be opened for a checked package name, or "" when none is configured
  /// or the configured base is not an http(s) address.
  std::string StoreUrl(const std::string& packageName) const;

 protected:
  void OpenMarket(const std::string& packageName) override;

 private:
  std::string storeBaseUrl_;
};

}  // namespace engine
