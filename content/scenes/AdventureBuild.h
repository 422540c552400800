// The parts of the adventure scene "AdventureScene/Adventure", one file each: the landscape
// (AdventureTerrain.cpp), the animated dinosaurs (AdventureDinosaurs.cpp), the breakable
// scenery and the coin (AdventureProps.cpp); the interface and the stages are in AdventureScene.cpp. Only the
// adventure's builder files use this header.
#pragma once
#include <string>
#include <vector>

#include "core/Math.h"

namespace engine {
class GameObject;
class Material;
class Scene;
class Transform;
}  // namespace engine

namespace AdventureScene {
class TerrainObject;
}

namespace content::adventure {

/// Half the side of the square landscape, world units; the landscape is centred on the origin.
inline constexpr float kHalfSize = 80.0f;
/// The height of the landscape at (x, z) (the same function the height field is sampled from).
float LandHeight(float x, float z);
/// The field's edge, clockwise seen from above.
std::vector<engine::Vector3> EdgeCorners();
/// Spots on the field kept clear of trees and rocks (the start, the breakables).
bool IsKeptClear(float x, float z);

/// The terrain object "Terrain" with its height field, trees, rocks, edge markers and ground
/// points. Returns its TerrainObject.
AdventureScene::TerrainObject* BuildTerrain();

/// A player dinosaur (dino 1 … 5) standing at `position`, inactive, with everything it needs
/// except the references to the controller, the terrain and the input, which the caller sets.
engine::GameObject* BuildPlayerDinosaur(int dino, engine::Vector3 position, float yawDeg);
/// Puts dinosaur `dino`'s model, merged into a few animated pieces, under `parent`, with its
/// animation controller, its four states and their poses on `root`; with lowDetail, in fewer
/// triangles (plain plates, coarser rounds).
void RigDinosaur(int dino, engine::GameObject* root, bool lowDetail);
/// How tall the adventure's dinosaurs stand, world units: big enough that two dinosaurs 5 units
/// apart (an enemy's attack range) reach each other with their snouts.
inline constexpr float kDinosaurHeight = 3.2f;
/// The body's capsule: lower than the head, so that the enemies' look-ahead from its top sees
/// crates and fences.
inline constexpr float kCapsuleHeight = 2.2f;
inline constexpr float kCapsuleRadius = 0.8f;
/// The follow camera: how far behind the dinosaur it keeps, its field of view (degrees), and the
/// nearest it comes when it dodges scenery (what the player's pieces are shaped for).
inline constexpr float kCameraDistance = 8.0f;
inline constexpr float kCameraFieldOfView = 60.0f;
inline constexpr float kNearestCameraDistance = 0.75f * kCameraDistance;

/// The inactive enemy template under "Enemies" (the big biped's model, tinted per clone).
engine::GameObject* BuildEnemyTemplate(AdventureScene::TerrainObject* terrain);
inline constexpr int kEnemyModel = 1;
/// Enemies cast shadows only within this many units of the camera: one far off is a few pixels
/// tall and its shadow fewer, and a dozen of them over the field would fill the shadow map.
inline constexpr float kEnemyShadowReach = 30.0f;
/// An enemy's piece smaller than this on screen (pixels across its box) is drawn in the
/// coarsest shapes of its parts: an enemy about a hundred pixels tall or less.
inline constexpr float kEnemyFarPixels = 80.0f;

/// The breakable scenery (crates, barrels, rock piles, fences) under "Breakables".
void BuildBreakables();
/// The inactive coin template under "Golds"; returns it.
engine::GameObject* BuildCoinTemplate();

}  // namespace content::adventure
