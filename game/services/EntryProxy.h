// The callback object of one native dialog: the native side sees it as an implementation of the
// Java interface interfaceName and calls onConfirm or onCancel when the player answers. Each
// dialog gets its own proxy, so an answer runs only the actions given with that dialog.
#pragma once
#include <functional>

class EntryProxy {
 public:
  static constexpr const char* interfaceName = "com.vorn.plume.entry.PlumeEntryProxy";

  EntryProxy(std::function<void()> confirmCallback, std::function<void()> cancelCallback)
      : OnConfirm(std::move(confirmCallback)), OnCancel(std::move(cancelCallback)) {}

  /// Runs when the dialog's confirm button is pressed.
  std::function<void()> OnConfirm;
  /// Runs when the dialog's cancel button is pressed.
  std::function<void()> OnCancel;

  // Named as the Java interface declares them.
  void onConfirm() {
    if (OnConfirm) OnConfirm();
  }
  void onCancel() {
    if (OnCancel) OnCancel();
  }
};
