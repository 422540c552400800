// Lights and the list of enabled ones.
#include "render/Light.h"

#include "render/RenderService.h"

namespace engine {

// Enters lights in the render state's list while they are enabled and answers queries from that
// list.
Vector3 Light::direction() const { return transform().forward(); }

Light* Light::MainDirectional() {
  // List order decides between several directional lights; other types are passed over.
  for (Light* l : RenderState().lights)
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

std::vector<Light*> Light::allLights() { return RenderState().lights; }

void Light::OnEnable() { RenderService::Add(RenderState().lights, this); }
void Light::OnDisable() { RenderService::Remove(RenderState().lights, this); }

Vector3 DefaultLightDirection() { return glm::normalize(Vector3(0.45f, -0.75f, 0.5f)); }

}  // namespace engine
