// Small shared helpers of the two mini-games: the language switch of their pictures and texts,
// the result panel controller on "goldBan", and the ease of reading an object's animation.
#pragma once
#include <string>

#include "core/Math.h"

namespace engine {
class GameObject;
}
class litBtnChance;

namespace minigame {

bool English();
/// Gives the active object `objectName` the picture at `spritePath` (nothing when it is absent).
void SetSprite(const std::string& objectName, const std::string& spritePath);
/// Gives the active object `objectName` the text (nothing when it is absent).
void SetText(const std::string& objectName, const std::string& text);
/// The result panel controller on "goldBan" of the loaded scenes, or nullptr.
litBtnChance* ResultPanel();
/// The pause menu of the screen controller on "goldBan", or nullptr.
engine::GameObject* PauseMenu();
/// Normalized time of the current state (layer 0) of the animator on `object`; 0 without one.
float AnimationTime(const engine::GameObject* object);
/// The primary pointer (the left mouse button or a finger) went down this frame on the play
/// area: a press on a button or a panel is not a press on the game.
bool PointerPressed();
/// The primary pointer was released this frame on the play area; `where` is its screen position.
bool PointerReleased(engine::Vector2& where);
/// The win panel's English pictures and words ("goodImage", "winBtn1", "winText").
void ApplyWinEnglish();
/// The lose panel's English pictures ("lostImage", "lostBtn").
void ApplyLoseEnglish();

}  // namespace minigame
