// Ghost and solid looks of a part.
#include "workshop/PartLook.h"

#include "render/Material.h"
#include "render/MeshRenderer.h"

// Switches a part between its ghost and solid looks by assigning shared materials, with solid_
// recording which was shown last. A null material leaves both the look and the record unchanged.
void PartLook::ShowGhost(const std::shared_ptr<engine::Material>& ghost) {
  if (!ghost) return;
  ghost_ = ghost;
  solid_ = false;
  for (auto& r : plates)
    if (r) r->SetSharedMaterial(ghost);
  for (auto& r : others)
    if (r) r->SetSharedMaterial(ghost);
}

void PartLook::ShowSolid(const std::shared_ptr<engine::Material>& paint) {
  if (!paint) return;
  paint_ = paint;
  solid_ = true;
  for (auto& r : plates)
    if (r) r->SetSharedMaterial(paint);
  // A renderer with no material of its own at the same index keeps what it wears.
  for (size_t i = 0; i < others.size(); ++i)
    if (others[i] && i < otherMaterials.size() && otherMaterials[i]) others[i]->SetSharedMaterial(otherMaterials[i]);
}

bool PartLook::isSolid() const { return solid_ && paint_ && paint_->color.a == 1.0f; }
