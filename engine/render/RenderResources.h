// Resource loaders of the render layer: Resources::Load<Texture>, <Sprite> and <Material>.
// Call RegisterRenderResources() once at boot (tests call it in their set-up).
//   Texture  "pic/a"  → <res>/pic/a.png; missing: a 1 × 1 white texture, isEmpty.
//   Sprite   "En/b"   → the texture of <res>/En/b.png, whole; missing: Sprite::CreateEmpty().
//   Material "sky1"   → a material registered with Resources::Add<Material>; else a material
//                       showing <res>/sky1.png (sky pictures); else an empty white material.
// Each missing path gives one warning (from Resources::Load).
#pragma once
#include <string_view>

namespace engine {

void RegisterRenderResources();


}  // namespace engine
