// What one camera draws this frame, worked out without a GPU: the visible renderers' sub-meshes
// with their materials, split into the opaque pass (render queue, then front to back) and the
// transparent pass (render queue, then back to front), and the shadow casters near the camera.
// The GPU backend draws these lists; tests read them to check what would be on screen.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/Bounds.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace engine {

class Camera;
class Renderer;

struct DrawItem {
  Renderer* renderer = nullptr;
  std::shared_ptr<Mesh> mesh;
  /// nullptr: the renderer has no material for this sub-mesh; drawn plain white.
  std::shared_ptr<Material> material;
  int subMesh = 0;
  /// Index runs of the mesh to draw instead of the whole sub-mesh (a merged group of which only
  /// some members are in view); empty = the whole sub-mesh.
  std::vector<SubMesh> ranges;
  Matrix4 model{1.0f};
  MaterialDrawState state;
  /// Camera-space depth of the renderer's bounds centre.
  float depth = 0;
  Bounds worldBounds;
  /// The main light reaches the renderer's layer (its culling mask includes it).
  bool lit = true;
  uint64_t serial = 0;
};

struct CameraDrawList {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  /// Opaque shadow casters within the shadow distance (possibly outside the view).
  std::vector<DrawItem> shadowCasters;
  /// Box around everything visible (for fitting the shadow map).
  Bounds visibleBounds = Bounds::Empty();

  void Clear() {
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    visibleBounds = Bounds::Empty();
  }
};

/// Fills `out` for the camera from the enabled renderers. `lightCullingMask` selects the layers
/// the main light reaches; `shadowDistance` <= 0 gives no shadow casters.
/// With `standIns`, meshes small on the screen are drawn with their coarser stand-ins (Mesh::lods).
void BuildDrawList(const Camera& camera, CameraDrawList& out, int lightCullingMask = -1, float shadowDistance = 0,
                   bool standIns = true);

/// Puts the opaque items in render queue order, then front to back, and the transparent ones in
/// queue order, then back to front (ties in enable order). BuildDrawList ends with it.
void SortDrawList(CameraDrawList& list);

}  // namespace engine
