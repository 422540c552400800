// Building and sorting a camera's draw lists.
#include "render/RenderList.h"

#include <algorithm>

#include "render/Camera.h"
#include "render/RenderService.h"
#include "render/Renderer.h"

namespace engine {

// Tests each renderer as a whole, then adds one item per sub-mesh to the lists. A renderer outside
// the view is still kept if its shadow may fall into it.
void BuildDrawList(const Camera& camera, CameraDrawList& out, int lightCullingMask, float shadowDistance, bool standIns) {
  out.Clear();
  const Matrix4 view = camera.viewMatrix();
  const Vector3 camPos = camera.transform().position();
  for (Renderer* r : RenderState().renderers) {
    if (!r->isActiveAndEnabled()) continue;
    std::shared_ptr<Mesh> mesh = r->mesh();
    if (!mesh || mesh->indices.empty()) continue;
    const int layer = r->layer();
    if (!camera.SeesLayer(layer)) continue;
    const Matrix4 model = r->transform().localToWorldMatrix();
    const Bounds wb = mesh->bounds().Transformed(model);
    const bool visible = camera.IsVisible(wb);
    const bool lit = (lightCullingMask & (1 << layer)) != 0;
    // A renderer's own distance can only shorten the reach: 30 against a shadowDistance of 20
    // gives 20.
    const float reach = r->shadowCastDistance > 0 ? std::min(r->shadowCastDistance, shadowDistance) : shadowDistance;
    // Measured to the nearest point of the box, so a large object casts as soon as its near side
    // is in reach.
    bool casts = r->castShadows && lit && shadowDistance > 0 && glm::distance(wb.ClosestPoint(camPos), camPos) <= reach;
    if (!visible && !casts) continue;
    const float depth = (view * Vector4(wb.center, 1.0f)).z;
    // Small on screen: a coarser stand-in, if the mesh has one.
    if (standIns && mesh->HasStandIns())
      mesh = Mesh::ForPixels(mesh, 2.0f * glm::length(wb.extents) * camera.PixelsPerUnitAt(wb.center));
    const auto& materials = r->sharedMaterials();
    const int subMeshes = mesh->subMeshCount();
    for (int s = 0; s < subMeshes; ++s) {
      DrawItem item;
      item.renderer = r;
      item.mesh = mesh;
      // More sub-meshes than materials: the last material covers the rest.
      if (!materials.empty()) item.material = materials[std::min<size_t>(s, materials.size() - 1)];
      item.subMesh = s;
      item.model = model;
      item.state = item.material ? item.material->drawState() : MaterialDrawState{};
      item.depth = depth;
      item.worldBounds = wb;
      item.lit = lit;
      item.serial = r->serial();
      // Sky items join no list here and do not stretch visibleBounds, which the shadow map is
      // fitted to.
      if (item.material && item.material->isSky) continue;
      // Copied here before the item is moved into its pass below; the other order would store an
      // emptied item.
      if (casts && !item.state.transparent) out.shadowCasters.push_back(item);
      if (!visible) continue;
      out.visibleBounds.Encapsulate(wb);
      (item.state.transparent ? out.transparent : out.opaque).push_back(std::move(item));
    }
  }
  SortDrawList(out);
}

// Queue outranks depth, so a far item in queue 1 precedes a near one in queue 2. Sub-meshes of one
// renderer tie on depth and serial, and the stable sort keeps them in sub-mesh order.
void SortDrawList(CameraDrawList& out) {
  std::stable_sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.state.queue != b.state.queue) return a.state.queue < b.state.queue;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.serial < b.serial;
  });
  // Larger depth is farther away and goes first, so nearer surfaces blend over what lies behind
  // them.
  std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.state.queue != b.state.queue) return a.state.queue < b.state.queue;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
}

}  // namespace engine
