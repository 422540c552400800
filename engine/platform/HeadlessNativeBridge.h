// The native bridge of the headless runner and the tests: nothing is shown; the dialog waits for
// the script's answer (`dialog confirm | cancel`) and store page requests are recorded for the
// script's print and expect. One dialog is open at a time, as with a modal native dialog.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/NativeBridge.h"

namespace engine {

class HeadlessNativeBridge : public NativeBridge {
 public:
  struct Dialog {
    std::string title, message, confirmText, cancelText;
  };

  /// Opens the dialog; while one is open another is refused with a warning and never answered.
  void ShowDialog(std::string title, std::string message, std::string confirmText, std::string cancelText,
                  std::function<void()> onConfirm, std::function<void()> onCancel) override;

  bool dialogOpen() const { return open_.has_value(); }
  /// The open dialog's texts, or nullptr.
  const Dialog* openDialog() const { return open_ ? &open_->texts : nullptr; }
  /// Presses confirm (true) or cancel (false) on the open dialog. Its callback runs at the start
  /// of the next frame. False when no dialog is open.
  bool Answer(bool confirm);
  /// Closes the open dialog without an answer (neither callback runs). False when none is open.
  bool Dismiss();

  /// Package names whose store page was opened, oldest first.
  const std::vector<std::string>& storeRequests() const { return storeRequests_; }
  size_t MarkStore() const { return storeRequests_.size(); }
  std::vector<std::string> StoreRequestsSince(size_t mark) const;

 protected:
  void OpenMarket(const std::string& packageName) override;

 private:
  struct OpenDialog {
    Dialog texts;
    std::function<void()> onConfirm, onCancel;
  };
  std::optional<OpenDialog> open_;
  std::vector<std::string> storeRequests_;
};

}  // namespace engine
