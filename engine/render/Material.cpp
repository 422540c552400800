// Materials: properties by name, keywords, modes and the draw state they resolve to.
#include "render/Material.h"

#include <cmath>

namespace engine {
namespace {

// Holds a material's values under shader-style names and resolves them to the blend, depth and
// queue settings for drawing. Names backed by a field, such as "_Color" or "_Cutoff", are read
// from that field; the rest live in maps of numbers, colours and textures. SetRenderingMode sets
// mode, blend numbers, keywords and queue together, whereas "_Mode" through SetFloat changes just
// the mode and its stored number. drawState() follows the stored blend numbers if there are any,
// else the mode's defaults.
constexpr std::string_view kAlphaTest = "_ALPHATEST_ON";
constexpr std::string_view kAlphaBlend = "_ALPHABLEND_ON";
constexpr std::string_view kAlphaPremultiply = "_ALPHAPREMULTIPLY_ON";

struct ModeDefaults {
  BlendFactor src, dst;
  bool zWrite;
};

ModeDefaults DefaultsFor(RenderingMode mode) {
  switch (mode) {
    case RenderingMode::Fade: return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false};
    case RenderingMode::Transparent: return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false};
    case RenderingMode::Opaque:
    case RenderingMode::Cutout: break;
  }
  return {BlendFactor::One, BlendFactor::Zero, true};
}

BlendFactor ToBlend(float v) {
  // Factors are stored as floats, so they are rounded back to the enum; a value outside 0 … 10
  // becomes One.
  int i = static_cast<int>(std::lround(v));
  return (i >= 0 && i <= 10) ? static_cast<BlendFactor>(i) : BlendFactor::One;
}

// HasProperty reports these names as present even when nothing was stored under them.
bool IsBuiltIn(std::string_view n) {
  for (std::string_view b : {"_Color", "_MainTex", "_EmissionColor", "_Mode", "_Cutoff", "_Metallic", "_Glossiness",
                             "_Smoothness", "_SrcBlend", "_DstBlend", "_ZWrite"})
    if (n == b) return true;
  return false;
}

}  // namespace

std::shared_ptr<Material> Material::CreateSky(std::string name, Color top, Color horizon) {
  auto m = std::make_shared<Material>(std::move(name));
  m->isSky = true;
  m->skyTop = top;
  m->skyHorizon = horizon;
  return m;
}

std::shared_ptr<Material> Material::CreateSkyTexture(std::string name, std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>(std::move(name));
  m->isSky = true;
  m->mainTexture = std::move(texture);
  return m;
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
  // Textures are shared with the original, as the copy duplicates only the pointers. A clone of an
  // empty material counts as a real one.
  auto m = std::make_shared<Material>(*this);
  m->name = std::move(newName);
  m->isEmpty = false;
  return m;
}

void Material::CopyPropertiesFrom(const Material& other) {
  // The assignment below overwrites every member, so the target's own name and empty flag are
  // saved first.
  std::string keep = name;
  bool keepEmpty = isEmpty;
  *this = other;
  name = std::move(keep);
  isEmpty = keepEmpty;
}

void Material::SetRenderingMode(RenderingMode mode) {
  renderingMode = mode;
  ModeDefaults d = DefaultsFor(mode);
  numbers_["_Mode"] = static_cast<float>(mode);
  // Once these two numbers are stored, drawState() takes its blend factors from them and no longer
  // from the mode.
  numbers_["_SrcBlend"] = static_cast<float>(d.src);
  numbers_["_DstBlend"] = static_cast<float>(d.dst);
  numbers_["_ZWrite"] = d.zWrite ? 1.0f : 0.0f;
  // All three are cleared first so that at most one of them is on after the switch.
  DisableKeyword(kAlphaTest);
  DisableKeyword(kAlphaBlend);
  DisableKeyword(kAlphaPremultiply);
  switch (mode) {
    // A negative queue leaves the choice to drawState().
    case RenderingMode::Opaque: renderQueue = -1; break;
    case RenderingMode::Cutout:
      EnableKeyword(kAlphaTest);
      renderQueue = kQueueAlphaTest;
      break;
    case RenderingMode::Fade:
      EnableKeyword(kAlphaBlend);
      renderQueue = kQueueTransparent;
      break;
    case RenderingMode::Transparent:
      EnableKeyword(kAlphaPremultiply);
      renderQueue = kQueueTransparent;
      break;
  }
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

void Material::SetInt(std::string_view n, int value) { SetFloat(n, static_cast<float>(value)); }

// Rounds rather than truncates, so 2.9999 reads as 3.
int Material::GetInt(std::string_view n) const { return static_cast<int>(std::lround(GetFloat(n))); }

void Material::SetFloat(std::string_view n, float value) {
  if (n == "_Mode") {
    int m = static_cast<int>(std::lround(value));
    // Clamped to 0 … 3 so the cast yields a listed mode: -1 becomes 0 and 7 becomes 3.
    renderingMode = static_cast<RenderingMode>(m < 0 ? 0 : (m > 3 ? 3 : m));
  } else if (n == "_Cutoff") {
    alphaCutoff = value;
  } else if (n == "_Metallic") {
    metallic = value;
  } else if (n == "_Glossiness" || n == "_Smoothness") {
    smoothness = value;
  }
  numbers_[std::string(n)] = value;
}

float Material::GetFloat(std::string_view n) const {
  // Fields are read before numbers_, whose copy goes stale when a field is assigned directly.
  if (n == "_Mode") return static_cast<float>(renderingMode);
  if (n == "_Cutoff") return alphaCutoff;
  if (n == "_Metallic") return metallic;
  if (n == "_Glossiness" || n == "_Smoothness") return smoothness;
  auto it = numbers_.find(n);
  if (it != numbers_.end()) return it->second;
  // Blend and depth names never stored follow the mode: a Fade material answers 0 for "_ZWrite".
  ModeDefaults d = DefaultsFor(renderingMode);
  if (n == "_SrcBlend") return static_cast<float>(d.src);
  if (n == "_DstBlend") return static_cast<float>(d.dst);
  if (n == "_ZWrite") return d.zWrite ? 1.0f : 0.0f;
  return 0.0f;
}

void Material::SetColor(std::string_view n, Color value) {
  if (n == "_Color") {
    color = value;
  } else if (n == "_EmissionColor") {
    emission = value;
  } else {
    colors_[std::string(n)] = value;
  }
}

Color Material::GetColor(std::string_view n) const {
  if (n == "_Color") return color;
  if (n == "_EmissionColor") return emission;
  auto it = colors_.find(n);
  return it != colors_.end() ? it->second : Color::Clear();
}

void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> texture) {
  if (n == "_MainTex") {
    mainTexture = std::move(texture);
  } else {
    textures_[std::string(n)] = std::move(texture);
  }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
  if (n == "_MainTex") return mainTexture;
  auto it = textures_.find(n);
  return it != textures_.end() ? it->second : nullptr;
}

bool Material::HasProperty(std::string_view n) const {
  return IsBuiltIn(n) || numbers_.count(n) || colors_.count(n) || textures_.count(n);
}

MaterialDrawState Material::drawState() const {
  MaterialDrawState s;
  s.alphaCutoff = alphaCutoff;
  // One stored factor is enough; GetFloat fills in the other from the mode. With only "_DstBlend"
  // set on an opaque material, the source stays One.
  bool propertyDriven = numbers_.count("_SrcBlend") || numbers_.count("_DstBlend");
  if (propertyDriven) {
    s.src = ToBlend(GetFloat("_SrcBlend"));
    s.dst = ToBlend(GetFloat("_DstBlend"));
    s.zWrite = GetFloat("_ZWrite") > 0.5f;
    // Here the keywords alone decide alpha test and premultiply; the mode is not consulted.
    s.alphaTest = IsKeywordEnabled(kAlphaTest);
    s.premultiply = IsKeywordEnabled(kAlphaPremultiply);
  } else {
    ModeDefaults d = DefaultsFor(renderingMode);
    s.src = d.src;
    s.dst = d.dst;
    s.zWrite = numbers_.count("_ZWrite") ? GetFloat("_ZWrite") > 0.5f : d.zWrite;
    s.alphaTest = renderingMode == RenderingMode::Cutout || IsKeywordEnabled(kAlphaTest);
    s.premultiply = renderingMode == RenderingMode::Transparent;
  }
  // One and Zero simply replace what is in the frame, so blending can stay off.
  s.blend = !(s.src == BlendFactor::One && s.dst == BlendFactor::Zero);
  // An explicit queue wins, 0 included. Otherwise blending outranks alpha test, so a material with
  // both goes to the transparent queue.
  if (renderQueue >= 0) {
    s.queue = renderQueue;
  } else {
    s.queue = s.blend ? kQueueTransparent : (s.alphaTest ? kQueueAlphaTest : kQueueGeometry);
  }
  // Depends on the queue, not on blending: an opaque material given a queue past
  // kQueueAlphaTestEnd counts as transparent.
  s.transparent = s.queue > kQueueAlphaTestEnd;
  return s;
}

}  // namespace engine
