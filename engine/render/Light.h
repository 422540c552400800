// Lights. The renderer lights every lit surface with the first enabled directional light (along
// the light object's +z), plus the active scene's ambient colour. Without a light it uses a soft
// light from the upper left of the view.
#pragma once
#include <vector>

#include "core/Math.h"
#include "core/Object.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  Light() = default;
  Light(const Light&) = default;

  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.9f, 1};
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;
  /// 0 … 1: how dark the shadows are.
  float shadowStrength = 0.6f;
  /// Bit n set = objects on layer n are lit (and cast shadows) by this light.
  int cullingMask = -1;
  /// Point and spot lights (kept for completeness; the renderer only uses directional lights).
  float range = 10;
  float spotAngle = 30;

  /// The direction the light travels (its object's forward).
  Vector3 direction() const;

  /// The first enabled directional light, or nullptr.
  static Light* MainDirectional();
  static std::vector<Light*> allLights();

  void OnEnable() override;
  void OnDisable() override;
};

/// The light the renderer uses when the scene has none: from the upper left, a little from the
/// front, travelling down and into the view.
Vector3 DefaultLightDirection();

}  // namespace engine
