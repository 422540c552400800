// The headless bridge: a dialog answered by the script and a record of store page requests.
#include "platform/HeadlessNativeBridge.h"

#include "core/Log.h"
#include "platform/MainThread.h"

namespace engine {

void HeadlessNativeBridge::ShowDialog(std::string title, std::string message, std::string confirmText,
                                      std::string cancelText, std::function<void()> onConfirm,
                                      std::function<void()> onCancel) {
  if (open_) {
    Log::Warning("dialog \"" + title + "\" refused: \"" + open_->texts.title + "\" is still open");
    return;
  }
  // Both callbacks are kept with the texts until Answer posts one of them or Dismiss drops both.
  open_ = OpenDialog{{std::move(title), std::move(message), std::move(confirmText), std::move(cancelText)},
                     std::move(onConfirm), std::move(onCancel)};
}

bool HeadlessNativeBridge::Answer(bool confirm) {
  if (!open_) return false;
  // The chosen callback is moved out before the reset destroys the dialog. As the dialog is
  // already closed when the callback runs, that callback can open the next one without being
  // refused.
  std::function<void()> fn = confirm ? std::move(open_->onConfirm) : std::move(open_->onCancel);
  open_.reset();
  MainThread::Post(std::move(fn));
  return true;
}

bool HeadlessNativeBridge::Dismiss() {
  if (!open_) return false;
  open_.reset();
  return true;
}

std::vector<std::string> HeadlessNativeBridge::StoreRequestsSince(size_t mark) const {
  // Also keeps the iterator below in range for a mark past the end. With three requests recorded,
  // mark 1 gives the last two and mark 3 gives none.
  if (mark >= storeRequests_.size()) return {};
  return std::vector<std::string>(storeRequests_.begin() + static_cast<long>(mark), storeRequests_.end());
}

void HeadlessNativeBridge::OpenMarket(const std::string& packageName) {
  Log::Info("store page: " + packageName);
  storeRequests_.push_back(packageName);
}

}  // namespace engine
