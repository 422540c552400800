// The adventure's one-line access to rewarded videos.
#pragma once
#include <functional>

namespace AdventureScene {

class AdsBridge {
 public:
  /// A rewarded video; `completeCallback` runs (on the main loop) only when the reward is earned.
  static void ShowVideo(std::function<void()> completeCallback);
  /// Stands in for a watched video: one second later logs and runs the callback.
  static void DelayComplete(std::function<void()> completeCallback);
};

}  // namespace AdventureScene
