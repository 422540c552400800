// Pieces both mini-game scenes are built from: plain coloured 3D parts, the counters and the
// pause menu at the top, the star, and the result panels with the flying gold on "goldBan".
#pragma once
#include <memory>
#include <string>

#include "core/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;
}  // namespace engine

namespace minikit {

/// A lit, softly shiny material of one colour, made once per name and kept for the engine's life.
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color, float smoothness = 0.35f);

/// A visible part: a mesh with a material, placed in its parent.
engine::GameObject* Part(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         engine::Vector3 position, engine::Vector3 scale, std::shared_ptr<engine::Material> material,
                         engine::Vector3 euler = engine::Vector3(0.0f));

/// What the interface of a mini-game gives the game's components.
struct GameUi {
  engine::GameObject* menu = nullptr;      ///< the pause menu
  engine::GameObject* star = nullptr;      ///< "xingxing"
  engine::Transform* hud = nullptr;        ///< the top bar, for the game's own badges
  engine::GameObject* goldBan = nullptr;   ///< holds the result panel controller
};

/// The counters, the pause menu, the star and the result panels of a mini-game. `withLosePanel`
/// adds the lose panel (only the cake game can be lost).
GameUi BuildGameUi(bool withLosePanel);

/// What both games open with: the sky and the `ambient` light of `scene`, the main camera at
/// `cameraAt` looking at `lookAt` (field of view 60°, clipping 1 … 200), and the sunshine from the
/// upper left with soft shadows. The camera's object, for the game's own camera components.
engine::GameObject* BuildStage(engine::Scene& scene, engine::Color ambient, engine::Vector3 cameraAt,
                               engine::Vector3 lookAt);

}  // namespace minikit
