// The mini-game chooser and its too-few-stars dialog, the same on the hub and in every workshop:
// the ball game ("lit1") and the cake game ("lit2", behind a star lock until 20 stars open it),
// wired to the screen controller that offers them.
#pragma once

namespace engine {
class Transform;
}  // namespace engine
class TurnScene;

namespace content {

/// Builds the chooser "litGameBan" and the dialog "noStarBan" under `root`, both hidden, and sets
/// the controller's litGameBan, noStarBan and starLock.
void BuildMiniGameChooser(engine::Transform* root, TurnScene* screen);

}  // namespace content
