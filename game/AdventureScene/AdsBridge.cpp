// Rewarded videos for the adventure.
#include "AdventureScene/AdsBridge.h"

#include "core/Log.h"
#include "core/Object.h"
#include "core/Routine.h"
#include "services/AdsManager.h"

namespace AdventureScene {

namespace {
constexpr float kDelaySeconds = 1.0f;

// Holds the substitute's waiting routine; lives in the active scene and goes after running.
class DelayedCompletion : public engine::Component {
 public:
  std::function<void()> callback;
  void Start() override { StartCoroutine(Run()); }
  engine::Routine Run() {
    co_await engine::WaitForSeconds{kDelaySeconds};
    engine::Log::Info("看广告视频完成");
    if (callback) callback();
    engine::Destroy(&gameObject());
  }
};
}  // namespace

void AdsBridge::ShowVideo(std::function<void()> completeCallback) {
  AdsManager::instance()->ShowRewardAd(nullptr, nullptr, std::move(completeCallback));
}

void AdsBridge::DelayComplete(std::function<void()> completeCallback) {
  engine::GameObject* holder = engine::CreateObject("AdsBridgeDelay");
  holder->AddComponent<DelayedCompletion>()->callback = std::move(completeCallback);
}

}  // namespace AdventureScene
