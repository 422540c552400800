// The loading screen: loads Globe::nextSceneName on top, shows progress, lets the target
// activate and unloads itself. The first time in a run it shows the logo fading in with the
// progress; every later time a percentage and a bar.
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Scene.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class Loading : public engine::Component {
 public:
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::Image> progressBar;
  int curProgressValue = 0;
  std::shared_ptr<engine::AsyncOperation> operation;
  engine::Ref<engine::GameObject> load0;
  engine::Ref<engine::GameObject> load1;
  float Timer = 0;
  engine::Ref<engine::Image> logo;

  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadingRoutine();
  void Finish();
  bool done_ = false;
};
