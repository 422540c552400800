// Small helpers that scene builders use to lay out the interface in design pixels (1080 × 1920,
// portrait): canvases, pictures, texts and buttons placed by an anchor in their parent plus an
// offset and a size.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Object.h"

namespace engine {
class Image;
class Text;
class Button;
class Sprite;
class RectTransform;
}  // namespace engine

namespace kit {

/// A screen-space canvas scaled from 1080 × 1920; higher sorting orders draw on top.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
/// An empty rectangle (a panel or group) filling its parent.
engine::GameObject* MakeGroup(engine::Transform* parent, const std::string& name);
/// Places a UI object: anchor (0 … 1 in the parent), offset from it and size, design pixels.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
/// A picture from a sprite resource path ("UI/logo", "En/claim").
engine::Image* MakeImage(engine::Transform* parent, const std::string& name, const std::string& sprite,
                         engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
engine::Text* MakeText(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
/// Lettering as the game's panels show it: MakeText with, where `outline` says, the dark brown
/// outline 5 pixels wide.
engine::Text* MakeLabel(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                        engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                        bool outline = true);
/// A full-screen dim "dim" of colour `dim` behind an open panel; it also catches the pointer, so
/// nothing behind the panel is pressed.
engine::Image* MakeBackdrop(engine::Transform* parent, engine::Color dim);
/// A button with a picture; `onClick` runs when it is clicked.
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                           std::function<void()> onClick);
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);

/// Lettering colours of the game's look.
inline constexpr engine::Color kBrown{0.36f, 0.22f, 0.12f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// The outline round the lettering on panels.
inline constexpr engine::Color kOutline{0.18f, 0.11f, 0.06f, 1.0f};

}  // namespace kit
