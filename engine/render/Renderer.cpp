// Renderer materials, own copies and bounds.
#include "render/Renderer.h"

#include "render/RenderService.h"

namespace engine {

// The copy starts with no slot owned, even where the original owned its material, so its first
// material() call clones instead of editing the original's. serial_ is not copied either; OnEnable
// assigns one.
Renderer::Renderer(const Renderer& o)
    : Component(o), castShadows(o.castShadows), receiveShadows(o.receiveShadows),
      shadowCastDistance(o.shadowCastDistance), materials_(o.materials_),
      owned_(o.materials_.size(), false) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

// Only slot 0 changes; later slots keep their materials and ownership. owned_ must stay as long as
// materials_, because OwnCopy indexes both.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  owned_.assign(materials_.size(), false);
}

// Requires slot < materials_.size(). Repeated calls return the same copy until a setter replaces
// it. An empty slot gets a fresh default material, so the result is not null.
std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
  if (owned_[slot] && materials_[slot]) return materials_[slot];
  const std::shared_ptr<Material>& src = materials_[slot];
  std::shared_ptr<Material> copy =
      src ? src->Clone(src->name + " (Instance)") : std::make_shared<Material>("Default-Material (Instance)");
  materials_[slot] = copy;
  owned_[slot] = true;
  return copy;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  return OwnCopy(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // A null material stays unowned, and a later material() call fills the slot with a default.
  owned_[0] = materials_[0] != nullptr;
}

// Unlike material(), this adds no slot to a renderer that has none.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  owned_.assign(materials_.size(), true);
  for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

Bounds Renderer::localBounds() const {
  std::shared_ptr<Mesh> m = mesh();
  if (!m || m->bounds().isEmpty()) return Bounds(Vector3(0.0f), Vector3(0.0f));
  return m->bounds();
}

Bounds Renderer::bounds() const {
  std::shared_ptr<Mesh> m = mesh();
  if (!m || m->bounds().isEmpty()) return Bounds(transform().position(), Vector3(0.0f));
  return m->bounds().Transformed(transform().localToWorldMatrix());
}

void Renderer::OnEnable() {
  RenderService& s = RenderState();
  // Each enable takes a new serial, so a renderer switched off and on again moves behind its
  // equals.
  serial_ = s.nextSerial++;
  RenderService::Add(s.renderers, this);
}

void Renderer::OnDisable() { RenderService::Remove(RenderState().renderers, this); }

}  // namespace engine
