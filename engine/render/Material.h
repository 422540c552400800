// Materials: how a surface looks. A colour and a picture, one of four rendering modes, a render
// queue, shader keywords and named integer, float and colour properties, plus sky settings for
// the scene background.
//
// How a material is drawn follows the standard lit shader's conventions, so game code that
// switches modes by properties works. Once "_SrcBlend" or "_DstBlend" has been set, the
// properties decide: the blend factors (BlendFactor values), "_ZWrite", and the keywords
// "_ALPHATEST_ON" and "_ALPHAPREMULTIPLY_ON". Until then the `renderingMode` field decides.
// SetRenderingMode sets the field, the properties, the keywords and the queue together.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/Math.h"
#include "core/Resource.h"
#include "render/Texture.h"

namespace engine {

enum class RenderingMode { Opaque, Cutout, Fade, Transparent };

/// Blend factors by the numbers the "_SrcBlend" / "_DstBlend" properties use.
enum class BlendFactor {
  Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
  OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9, OneMinusSrcAlpha = 10
};

/// Render queue numbers: lower queues draw first; above kQueueAlphaTestEnd is the transparent pass.
constexpr int kQueueBackground = 1000;
constexpr int kQueueGeometry = 2000;
constexpr int kQueueAlphaTest = 2450;
constexpr int kQueueAlphaTestEnd = 2500;
constexpr int kQueueTransparent = 3000;
constexpr int kQueueOverlay = 4000;

/// Everything the GPU backend needs to know about drawing a material, resolved from its fields,
/// properties and keywords.
struct MaterialDrawState {
  int queue = kQueueGeometry;
  bool transparent = false;  ///< drawn in the back-to-front pass
  bool blend = false;
  BlendFactor src = BlendFactor::One, dst = BlendFactor::Zero;
  bool zWrite = true;
  bool alphaTest = false;
  float alphaCutoff = 0.5f;
  bool premultiply = false;  ///< colour is multiplied by alpha before blending (Transparent)
};

class Material : public Resource {
 public:
  Material() = default;
  explicit Material(std::string name_, Color color_ = Color::White()) : color(color_) { name = std::move(name_); }

  /// Tint, multiplied with the picture. Its alpha is the opacity in the Fade and Transparent modes.
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureScale{1.0f};
  Vector2 mainTextureOffset{0.0f};
  RenderingMode renderingMode = RenderingMode::Opaque;
  /// -1: the queue that follows from the mode (2000 opaque, 2450 cutout, 3000 blended).
  int renderQueue = -1;
  float metallic = 0.0f;
  /// 0 … 1: the size and strength of the highlight.
  float smoothness = 0.3f;
  /// Light the surface gives off itself (glowing eyes); black = none.
  Color emission = Color::Black();
  /// Cutout mode: pixels with alpha below this are not drawn.
  float alphaCutoff = 0.5f;
  /// Unlit: the colour and picture as they are, no light or shadow (signs, sprites in 3D).
  bool unlit = false;

  // Sky: a vertical gradient from skyHorizon at the bottom of the view to skyTop at the top,
  // with an optional soft sun glow; or mainTexture stretched over the view when set.
  bool isSky = false;
  Color skyTop{0.25f, 0.55f, 0.95f, 1};
  Color skyHorizon{0.85f, 0.93f, 1.0f, 1};
  /// Shape of the gradient: 1 linear, above 1 keeps the horizon colour higher up.
  float skyExponent = 1.0f;
  /// Sun glow colour (alpha = strength, 0 = none), centre in view fractions, radius in view heights.
  Color skySunColor{1, 1, 0.9f, 0};
  Vector2 skySunPosition{0.75f, 0.8f};
  float skySunRadius = 0.25f;

  /// A vertical-gradient sky.
  static std::shared_ptr<Material> CreateSky(std::string name, Color top, Color horizon);
  /// A sky showing a picture over the whole view.
  static std::shared_ptr<Material> CreateSkyTexture(std::string name, std::shared_ptr<Texture> texture);

  /// A copy with all settings and a new name (renderers call it for their own copies).
  std::shared_ptr<Material> Clone(std::string newName) const;
  /// Copies every setting but the name from another material.
  void CopyPropertiesFrom(const Material& other);

  /// Sets the mode the way the material editor does: blend properties, depth writes, keywords
  /// and the render queue together.
  void SetRenderingMode(RenderingMode mode);

  // Shader keywords.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

  // Named properties. "_Color" and "_EmissionColor" are the colour fields, "_Mode" the rendering
  // mode, "_Cutoff", "_Metallic" and "_Glossiness" the matching fields.
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  /// How the GPU backend draws this material.
  MaterialDrawState drawState() const;

 private:
  std::set<std::string, std::less<>> keywords_;
  std::map<std::string, float, std::less<>> numbers_;  // ints and floats (ints stored exactly)
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
