// What the user interface draws this frame, as plain data: textured, coloured triangles in
// screen pixels (origin bottom-left, y up), grouped into commands that each use one texture.
// Rebuilt every frame after late update (in the Render hook), in drawing order: canvases by
// sorting order, then each canvas's tree in hierarchy order. The GL backend draws it after the
// 3D cameras with straight-alpha blending (src alpha, one minus src alpha), no depth test and
// no face culling (mirrored elements turn their triangles round);
// the headless runner builds it too, so tests can read what is on screen.
//
// Texture coordinates follow render/Texture.h: (0, 0) is the bottom-left of the picture.
// The vertex colour multiplies the texture colour. Every command has a texture (plain colour
// uses Texture::White()).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"

namespace engine {
class Texture;
}

namespace engine::ui {

struct UiVertex {
  Vector2 position{0.0f};  ///< screen pixels
  Vector2 uv{0.0f};
  Color color;             ///< straight (not premultiplied) alpha
};

struct UiDrawCommand {
  const Texture* texture = nullptr;
  /// Range of `indices` (three per triangle).
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiDrawList {
  /// The screen the list was built for.
  int screenWidth = 0, screenHeight = 0;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  /// Holds every texture a command points at until the list is rebuilt.
  std::vector<std::shared_ptr<const Texture>> textures;

  /// Empties the list and keeps its memory (a steady screen allocates nothing).
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    textures.clear();
  }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// This frame's list. Built in the Render hook; a call before the hook in a frame builds it
/// from the state at that moment (and the hook builds it again).
const UiDrawList& CurrentDrawList();

}  // namespace engine::ui
