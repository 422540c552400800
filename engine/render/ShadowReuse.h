// When a shadow map drawn in an earlier frame still holds, and what it can shadow at all. A model swaying on its stand moves
// its shadow by less than a texel of the map in most frames; drawing the map again then changes
// nothing the player could see, and on a software rasteriser it costs a good part of the frame.
// GPU-free: the renderer keeps what it drew the map with and asks here each frame.
#pragma once
#include <memory>
#include <vector>

#include "core/Bounds.h"
#include "core/Math.h"
#include "render/Mesh.h"

namespace engine {

/// One draw of the shadow pass: which mesh (and which of its index runs), where.
struct ShadowCasterPose {
  /// Held so that a new mesh at a freed one's address cannot pass for it.
  std::shared_ptr<const Mesh> mesh;
  int meshVersion = 0;
  int subMesh = 0;
  /// Index runs drawn instead of the whole sub-mesh; empty = all of it.
  std::vector<SubMesh> ranges;
  Matrix4 model{1.0f};

  /// Everything but the pose is the same.
  bool SameShape(const ShadowCasterPose& o) const;
};

/// True when `now` are the casters the map was drawn with (`drawn`, in the same order), each
/// with the same mesh, and no corner of any caster's box has moved by more than `limit` world
/// units along any axis of light space since (`lightView`: world to light space).
bool ShadowCastersWithin(const std::vector<ShadowCasterPose>& drawn, const std::vector<ShadowCasterPose>& now,
                         const Matrix4& lightView, float limit);

/// Whether any of `box` (world space) can be shadowed by a map drawn with `lightViewProj` (an
/// orthographic projection along the light): seen along the light it overlaps the map and is
/// not wholly beyond its far end. Outside the map the shader finds no shadow either.
bool CanBeShadowed(const Bounds& box, const Matrix4& lightViewProj);

}  // namespace engine
