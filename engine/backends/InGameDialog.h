// A two-button dialog drawn by the game itself, for desktops where the system's message box
// cannot be shown (no X fonts, no message system): the quit question must still reach the
// player. Enter confirms and Escape cancels, like the native box.
#pragma once
#include <functional>
#include <string>

#include "core/Object.h"

namespace engine {

class InGameDialog : public Component {
 public:
  /// Above the game's screens, below the ad card.
  static constexpr int kSortingOrder = 29000;

  /// Opens the dialog; false if one is already open (or closed in this very frame, so the key
  /// that closed it cannot open the next one).
  static bool Show(std::string title, std::string message, std::string confirmText, std::string cancelText,
                   std::function<void()> onConfirm, std::function<void()> onCancel);
  static bool IsOpen();

  void Update() override;

 private:
  void Answer(bool confirm);
  std::function<void()> onConfirm_, onCancel_;
  bool answered_ = false;
};

}  // namespace engine
