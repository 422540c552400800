// Small shared helpers of the two mini-games: the language switch of their pictures and texts,
// the result panel controller on "goldBan", the star that ends a level, and the ease of reading
// an object's animation.
#pragma once
#include <memory>
#include <string>

#include "core/Math.h"

namespace engine {
class Animator;
class AudioClip;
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
/// The level is done: shows the star `star` and, the first time (`once` remembers it), plays
/// `boom`. Called every frame until the star has played.
void ShowStar(engine::GameObject* star, bool& once, const std::shared_ptr<engine::AudioClip>& boom);
/// True on the frame the star "xingxing" has played its animation `anim` past `end` (normalized
/// time); it is hidden then.
bool StarPlayed(engine::GameObject* star, engine::Animator* anim, float end);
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
