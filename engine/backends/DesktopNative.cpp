// The desktop native bridge on SDL: message box and URL opening.
#include "backends/DesktopNative.h"

#include <SDL.h>

#include "StoreConfig.h"
#include "backends/InGameDialog.h"
#include "core/Log.h"
#include "platform/MainThread.h"

namespace engine {
namespace {

constexpr int kCancelButton = 0;
constexpr int kConfirmButton = 1;

bool IsHttpAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

DesktopNative::DesktopNative() : storeBaseUrl_(storeconfig::kStoreBaseUrl) {}

void DesktopNative::ShowDialog(std::string title, std::string message, std::string confirmText, std::string cancelText,
                               std::function<void()> onConfirm, std::function<void()> onCancel) {
  // Enter answers confirm and Escape cancel, as on a phone's dialog.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelButton, cancelText.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kConfirmButton, confirmText.c_str()},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = SDL_GL_GetCurrentWindow();  // modal over the game window when there is one
  data.title = title.c_str();
  data.message = message.c_str();
  data.numbuttons = 2;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    // No system message box here: the game draws the question itself.
    Log::Warning(std::string("system dialog not available (") + SDL_GetError() + "); showing it in the game");
    InGameDialog::Show(std::move(title), std::move(message), std::move(confirmText), std::move(cancelText),
                       std::move(onConfirm), std::move(onCancel));
    return;
  }
  // Run the answer from the frame loop, like an answer from a phone's UI thread, never inside
  // the caller's own call.
  if (pressed == kConfirmButton)
    MainThread::Post(std::move(onConfirm));
  else if (pressed == kCancelButton)
    MainThread::Post(std::move(onCancel));
}

std::string DesktopNative::StoreUrl(const std::string& packageName) const {
  if (storeBaseUrl_.empty() || !IsHttpAddress(storeBaseUrl_)) return "";
  return storeBaseUrl_ + packageName;
}

void DesktopNative::OpenMarket(const std::string& packageName) {
  if (storeBaseUrl_.empty()) {
    Log::Info("store page for " + packageName + " (no store address configured in this build)");
    return;
  }
  const std::string url = StoreUrl(packageName);
  if (url.empty()) {
    Log::Warning("store page for " + packageName + " not opened: the configured store address is not http(s)");
    return;
  }
  // The package name passed the character check, so the address needs no escaping.
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("store page for " + packageName + " not opened: " + SDL_GetError());
}

}  // namespace engine
