// The save notice: polls the settings store for what the player should hear about saving.
#include "state/SaveNotice.h"

#include "core/Time.h"
#include "platform/Settings.h"
#include "state/App.h"
#include "ui/Text.h"

using engine::Settings::Notice;

// Shows a saving problem on a panel for showSeconds, then hides it. While left_ is positive Update
// only counts down; the store is asked for the next notice once the panel is hidden, so one
// message does not overwrite another.
std::string SaveNotice::TextFor(int notice, const std::string& language) {
  const bool cn = language == "cn";
  switch (static_cast<Notice>(notice)) {
    case Notice::NotSaved:
      return cn ? "进度无法保存：这次玩的进度不会被保存" : "Progress cannot be saved here: this game's progress will not be kept";
    case Notice::SaveFailed:
      return cn ? "存储空间已满，进度暂时无法保存" : "The device is full: progress cannot be saved for now";
    case Notice::None: break;
  }
  return "";
}

void SaveNotice::Start() {
  if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
  if (left_ > 0) {
    // Unscaled time lets the countdown go on when the game's time scale is 0.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0 && panel) panel->SetActive(false);
    return;
  }
  Notice n = engine::Settings::TakeNotice();
  if (n == Notice::None) return;
  if (message) message->text = TextFor(static_cast<int>(n), App::language);
  if (panel) panel->SetActive(true);
  left_ = showSeconds;
}
