// The target of the next change of screen, and the protocol every leaving screen follows:
// unload its own scene, name the target, load "Loading" once the scene is gone.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
}

class Globe {
 public:
  /// Name or path of the scene the loading screen loads next.
  static inline std::string nextSceneName;

  /// The change of screen from `fromScene` (unloaded, unused assets released) to `target`. The
  /// loading screen is built at the end of this frame, once `fromScene` is gone, so that the two
  /// screens never hold their pictures and models at the same time. An empty `fromScene` (or one
  /// not loaded) skips the unload and builds the loading screen now (start-up keeps the boot scene).
  static void ChangeScene(const std::string& fromScene, const std::string& target);
  /// Unloads a screen's scene (at the end of this frame) and releases the unused assets now and
  /// again once the scene is gone, so that what only that screen held goes with it.
  static std::shared_ptr<engine::AsyncOperation> UnloadScreen(const std::string& scene);
  /// The scene to go back to by the record's recordNum: 0 → "ChoiceDio", N → "Scene" + N.
  static std::string SceneForRecord(int recordNum);
};
