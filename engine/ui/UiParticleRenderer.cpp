// Particles as user-interface quads.
#include "ui/UiParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "render/ParticleSystem.h"

namespace engine {

// Writes one rotated, tinted quad per particle into the draw list, taking positions from
// simulation space through world space into this element's local space. The texture is set once
// before the loop, so the quads can share a command.
void UiParticleRenderer::Populate(ui::UiMeshWriter& out, const Rect&) const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particleCount() == 0) return;
  out.SetTexture(sprite ? sprite->texture : nullptr);
  const Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
  // Simulation units to this element's own units.
  const float ownScale = transform().lossyScale().x;
  // A zero scale cannot be divided by, so sizes then pass through unchanged.
  const float toLocal = ownScale != 0 ? ps->SimulationScale() / ownScale : 1.0f;
  const float fade = ps->fadeOut;
  for (const Particle& p : ps->particles()) {
    const Vector3 local = transform().InverseTransformPoint(ps->SimulationToWorld(p.position));
    const float half = 0.5f * p.size * toLocal;
    const float a = p.rotation * 0.017453292f;
    const Vector2 ax(std::cos(a) * half, std::sin(a) * half);
    // The first axis turned by 90 degrees, which keeps the quad square at every rotation.
    const Vector2 ay(-ax.y, ax.x);
    const Vector2 c(local.x, local.y);
    Color col(p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a);
    const float life = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 0.0f;
    // The fade is a fraction of the lifetime: with fade 0.25 and 0.1 of the life left, alpha is
    // multiplied by 0.4.
    if (fade > 0 && life < fade) col.a *= std::max(0.0f, life / fade);
    const uint32_t i0 = out.AddVertex(c - ax - ay, {uv.x, uv.y}, col);
    const uint32_t i1 = out.AddVertex(c + ax - ay, {uv.z, uv.y}, col);
    const uint32_t i2 = out.AddVertex(c + ax + ay, {uv.z, uv.w}, col);
    const uint32_t i3 = out.AddVertex(c - ax + ay, {uv.x, uv.w}, col);
    out.AddTriangle(i0, i1, i2);
    out.AddTriangle(i0, i2, i3);
  }
}

}  // namespace engine
