// The preview rasteriser. Everything is drawn at `supersample` times the size and averaged down,
// which is the cheapest way to smooth edges in a software renderer.
#include "Raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace preview {
namespace {

constexpr float kNear = 0.1f;
constexpr int kShadowSize = 1536;      // shadow map texels a side
constexpr float kShadowBias = 0.06f;   // world units, against shadow acne on flat plates
constexpr int kShadowKernel = 2;       // PCF reach in texels: (2k + 1)² taps, a soft edge
constexpr float kOutlineStep = 0.25f;  // world units of depth step that count as an edge
constexpr float kOutlineDarken = 0.42f;

// Screen-space corner: pixel x, y and 1 / view depth (1 for orthographic views).
struct ScreenVert {
  float x, y, invW;
};

// Calls fn(px, py, weights, depth) for every pixel centre inside the triangle, with weights
// corrected for perspective (they sum to 1) and the view depth at that pixel.
template <class Fn>
void Scan(const ScreenVert v[3], int width, int height, Fn&& fn) {
  const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
  if (std::abs(area) < 1e-8f) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].x, v[1].x, v[2].x}))));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({v[0].x, v[1].x, v[2].x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].y, v[1].y, v[2].y}))));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({v[0].y, v[1].y, v[2].y}))));
  const float inv = 1.0f / area;
  for (int py = y0; py <= y1; ++py) {
    const float cy = static_cast<float>(py) + 0.5f;
    for (int px = x0; px <= x1; ++px) {
      const float cx = static_cast<float>(px) + 0.5f;
      float l0 = ((v[1].x - cx) * (v[2].y - cy) - (v[2].x - cx) * (v[1].y - cy)) * inv;
      float l1 = ((v[2].x - cx) * (v[0].y - cy) - (v[0].x - cx) * (v[2].y - cy)) * inv;
      float l2 = 1.0f - l0 - l1;
      if (l0 < 0 || l1 < 0 || l2 < 0) continue;
      float w0 = l0 * v[0].invW, w1 = l1 * v[1].invW, w2 = l2 * v[2].invW;
      float sum = w0 + w1 + w2;
      if (sum <= 0) continue;
      glm::vec3 weights(w0 / sum, w1 / sum, w2 / sum);
      fn(px, py, weights, 1.0f / sum);
    }
  }
}

struct Basis {
  glm::vec3 right, up, forward;
};

Basis MakeBasis(glm::vec3 forward) {
  forward = glm::normalize(forward);
  glm::vec3 worldUp(0, 1, 0);
  if (std::abs(glm::dot(worldUp, forward)) > 0.99f) worldUp = glm::vec3(0, 0, 1);
  // Left-handed: looking along +z with y up, +x is to the right.
  glm::vec3 right = glm::normalize(glm::cross(worldUp, forward));
  glm::vec3 up = glm::cross(forward, right);
  return {right, up, forward};
}

// Depth of the nearest caster along the light, over an orthographic square around the scene.
class ShadowMap {
 public:
  ShadowMap(const std::vector<Triangle>& tris, glm::vec3 towardLight, bool enabled) {
    basis_ = MakeBasis(-towardLight);
    if (!enabled) return;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Triangle& t : tris)
      for (const glm::vec3& p : t.p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    centre_ = (lo + hi) * 0.5f;
    radius_ = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);
    depth_.assign(static_cast<size_t>(kShadowSize) * kShadowSize, std::numeric_limits<float>::infinity());
    for (const Triangle& t : tris) {
      if (!t.castsShadow || t.colour.a < 0.99f) continue;
      ScreenVert v[3];
      float d[3];
      for (int k = 0; k < 3; ++k) {
        glm::vec3 l = ToLight(t.p[k]);
        v[k] = {l.x, l.y, 1.0f};
        d[k] = l.z;
      }
      Scan(v, kShadowSize, kShadowSize, [&](int px, int py, glm::vec3 w, float) {
        float z = w.x * d[0] + w.y * d[1] + w.z * d[2];
        float& cell = depth_[static_cast<size_t>(py) * kShadowSize + px];
        cell = std::min(cell, z);
      });
    }
  }

  // 1 = fully lit, 0 = fully in shadow, softened over a few texels.
  float Lit(glm::vec3 p, glm::vec3 normal) const {
    if (depth_.empty()) return 1.0f;
    glm::vec3 l = ToLight(p + normal * 0.04f);
    int cx = static_cast<int>(l.x), cy = static_cast<int>(l.y);
    int lit = 0, taps = 0;
    for (int dy = -kShadowKernel; dy <= kShadowKernel; ++dy)
      for (int dx = -kShadowKernel; dx <= kShadowKernel; ++dx) {
        int x = cx + dx * 2, y = cy + dy * 2;  // spaced taps: a wider, softer edge for the same cost
        ++taps;
        if (x < 0 || y < 0 || x >= kShadowSize || y >= kShadowSize) {
          ++lit;
          continue;
        }
        if (l.z <= depth_[static_cast<size_t>(y) * kShadowSize + x] + kShadowBias) ++lit;
      }
    return static_cast<float>(lit) / static_cast<float>(taps);
  }

 private:
  glm::vec3 ToLight(glm::vec3 p) const {
    glm::vec3 d = p - centre_;
    float s = 0.5f * kShadowSize / radius_;
    return {kShadowSize * 0.5f + glm::dot(d, basis_.right) * s, kShadowSize * 0.5f - glm::dot(d, basis_.up) * s,
            glm::dot(d, basis_.forward)};
  }

  Basis basis_{};
  glm::vec3 centre_{0.0f};
  float radius_ = 1.0f;
  std::vector<float> depth_;
};

struct Lighting {
  glm::vec3 towardLight;
  glm::vec3 eye;
};

// The light at a point of a plain (not glowing) triangle, apart from its colour: the colour is
// scaled by albedoScale, and the highlight and rim (added) come on top of it.
struct LightTerms {
  glm::vec3 albedoScale;
  float added;
};

LightTerms Light(const Triangle& t, glm::vec3 w, glm::vec3 pos, const Lighting& light, const ShadowMap& shadows) {
  glm::vec3 n = glm::normalize(w.x * t.n[0] + w.y * t.n[1] + w.z * t.n[2]);
  glm::vec3 v = glm::normalize(light.eye - pos);
  if (glm::dot(n, v) < 0) n = -n;
  const float lit = shadows.Lit(pos, n);
  const float diffuse = std::max(0.0f, glm::dot(n, light.towardLight)) * (0.25f + 0.75f * lit);
  // Sky light from above, a warm bounce from below: keeps shadowed plates colourful.
  const glm::vec3 skyAmbient(0.66f, 0.68f, 0.74f), groundAmbient(0.48f, 0.45f, 0.43f);
  const glm::vec3 ambient = glm::mix(groundAmbient, skyAmbient, 0.5f + 0.5f * n.y);
  const glm::vec3 h = glm::normalize(light.towardLight + v);
  // A tight highlight (the 36th power, by squaring) and a soft rim (the cube).
  const float x = std::max(0.0f, glm::dot(n, h));
  const float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16;
  const float spec = x32 * x4 * 0.32f * lit;
  const float r = 1.0f - std::max(0.0f, glm::dot(n, v));
  const float rim = r * r * r * 0.12f;
  return {ambient + glm::vec3(0.52f * diffuse), spec + rim};
}

glm::vec3 Shade(const Triangle& t, glm::vec3 w, glm::vec3 pos, const Lighting& light, const ShadowMap& shadows) {
  glm::vec3 base(t.colour);
  if (t.emissive) {
    // A glow: bright core fading to the lamp colour at the rim.
    glm::vec3 n = glm::normalize(w.x * t.n[0] + w.y * t.n[1] + w.z * t.n[2]);
    float facing = std::abs(glm::dot(n, glm::normalize(light.eye - pos)));
    return glm::mix(base, glm::vec3(1.0f), 0.55f * facing * facing);
  }
  const LightTerms terms = Light(t, w, pos, light, shadows);
  return glm::clamp(base * terms.albedoScale + glm::vec3(terms.added), glm::vec3(0.0f), glm::vec3(1.0f));
}

std::uint32_t Pack(glm::vec3 c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return 0xFF000000u | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// Premultiplied colour and its alpha (0xAARRGGBB, as cairo keeps ARGB32).
std::uint32_t PackPremultiplied(glm::vec3 c, float alpha) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const glm::vec3 capped = glm::min(c, glm::vec3(alpha));
  return (b(alpha) << 24) | (b(capped.r) << 16) | (b(capped.g) << 8) | b(capped.b);
}

}  // namespace

Image Render(const std::vector<Triangle>& triangles, const Camera& camera, const RenderOptions& options) {
  const int ss = std::clamp(options.supersample, 1, 4);
  const int W = std::max(1, options.width) * ss, H = std::max(1, options.height) * ss;
  const Basis view = MakeBasis(camera.target - camera.eye);
  const float focal = 0.5f * static_cast<float>(H) / std::tan(glm::radians(camera.fovDeg) * 0.5f);
  // The light: from the viewer's upper left, and in front so faces turned to the viewer are lit.
  const glm::vec3 towardLight = glm::normalize(-0.5f * view.right + 0.75f * view.up - 0.65f * view.forward);
  const Lighting light{towardLight, camera.eye};
  const ShadowMap shadows(triangles, towardLight, options.shadows);

  // The buffers stay with the thread between pictures: a tool drawing thousands of small pictures
  // would otherwise spend its time having fresh memory mapped.
  const size_t samples = static_cast<size_t>(W) * H;
  thread_local std::vector<glm::vec3> colour, outlined, bary;
  thread_local std::vector<float> depth, cover;
  thread_local std::vector<int> ids;
  thread_local std::vector<const Triangle*> front;
  colour.assign(samples, glm::vec3(0.0f));
  depth.assign(samples, std::numeric_limits<float>::infinity());
  ids.assign(samples, -1);
  for (int y = 0; y < H; ++y) {
    float t = static_cast<float>(y) / static_cast<float>(H - 1 > 0 ? H - 1 : 1);
    glm::vec3 sky = glm::mix(glm::vec3(options.skyTop), glm::vec3(options.skyBottom), t * t * (3 - 2 * t));
    if (options.transparent) sky = glm::vec3(0.0f);
    for (int x = 0; x < W; ++x) colour[static_cast<size_t>(y) * W + x] = sky;
  }
  // How much of each sample a triangle covers (transparent pictures only).
  cover.assign(options.transparent ? samples : 0, 0.0f);

  auto project = [&](glm::vec3 p, ScreenVert& s) {
    glm::vec3 d = p - camera.eye;
    float z = glm::dot(d, view.forward);
    if (z < kNear) return false;
    s = {0.5f * W + glm::dot(d, view.right) / z * focal, 0.5f * H - glm::dot(d, view.up) / z * focal, 1.0f / z};
    return true;
  };

  front.assign(samples, nullptr);
  bary.resize(samples);
  std::vector<const Triangle*> seeThrough;
  for (const Triangle& t : triangles) {
    if (t.colour.a < 0.99f) {
      seeThrough.push_back(&t);
      continue;
    }
    ScreenVert s[3];
    if (!project(t.p[0], s[0]) || !project(t.p[1], s[1]) || !project(t.p[2], s[2])) continue;
    Scan(s, W, H, [&](int px, int py, glm::vec3 w, float z) {
      size_t i = static_cast<size_t>(py) * W + px;
      if (z >= depth[i]) return;
      depth[i] = z;
      ids[i] = t.id;
      if (!cover.empty()) cover[i] = 1.0f;
      front[i] = &t;
      bary[i] = w;
    });
  }
  // Each sample is shaded once, by the triangle left in front.
  for (size_t i = 0; i < front.size(); ++i) {
    const Triangle* t = front[i];
    if (!t) continue;
    const glm::vec3 w = bary[i];
    const glm::vec3 pos = w.x * t->p[0] + w.y * t->p[1] + w.z * t->p[2];
    colour[i] = Shade(*t, w, pos, light, shadows);
  }

  if (options.outline) {
    outlined = colour;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        size_t i = static_cast<size_t>(y) * W + x;
        if (ids[i] < 0) continue;
        bool edge = false;
        for (int k = 1; k <= ss + ss / 2 && !edge; ++k) {
          const int off[4][2] = {{k, 0}, {-k, 0}, {0, k}, {0, -k}};
          for (const auto& o : off) {
            int nx = x + o[0], ny = y + o[1];
            if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
            size_t j = static_cast<size_t>(ny) * W + nx;
            if (ids[j] != ids[i] && depth[j] > depth[i] + kOutlineStep) {
              edge = true;
              break;
            }
          }
        }
        if (edge) outlined[i] = colour[i] * kOutlineDarken;
      }
    colour.swap(outlined);
  }

  // See-through triangles, farthest first, tested against the solid depth but not writing it.
  std::vector<std::pair<float, const Triangle*>> order;
  for (const Triangle* t : seeThrough) {
    glm::vec3 c = (t->p[0] + t->p[1] + t->p[2]) / 3.0f;
    order.push_back({glm::dot(c - camera.eye, view.forward), t});
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [dist, t] : order) {
    ScreenVert s[3];
    if (!project(t->p[0], s[0]) || !project(t->p[1], s[1]) || !project(t->p[2], s[2])) continue;
    Scan(s, W, H, [&](int px, int py, glm::vec3 w, float z) {
      size_t i = static_cast<size_t>(py) * W + px;
      if (z >= depth[i]) return;
      glm::vec3 pos = w.x * t->p[0] + w.y * t->p[1] + w.z * t->p[2];
      glm::vec3 c = Shade(*t, w, pos, light, shadows);
      colour[i] = glm::mix(colour[i], c, t->colour.a);
      if (!cover.empty()) cover[i] = cover[i] + (1.0f - cover[i]) * t->colour.a;
    });
  }

  Image out;
  out.width = W / ss;
  out.height = H / ss;
  out.argb.resize(static_cast<size_t>(out.width) * out.height);
  const float inv = 1.0f / static_cast<float>(ss * ss);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      glm::vec3 sum(0.0f);
      float alpha = 0.0f;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const size_t i = static_cast<size_t>(y * ss + sy) * W + (x * ss + sx);
          const float a = cover.empty() ? 1.0f : cover[i];
          sum += colour[i] * a;
          alpha += a;
        }
      out.argb[static_cast<size_t>(y) * out.width + x] = cover.empty() ? Pack(sum * inv) : PackPremultiplied(sum * inv, alpha * inv);
    }
  return out;
}

std::vector<Image> RenderPaints(const std::vector<Triangle>& triangles, const Camera& camera, const RenderOptions& options,
                                const std::vector<glm::vec4>& paints) {
  const int ss = std::clamp(options.supersample, 1, 4);
  const int W = std::max(1, options.width) * ss, H = std::max(1, options.height) * ss;
  const Basis view = MakeBasis(camera.target - camera.eye);
  const float focal = 0.5f * static_cast<float>(H) / std::tan(glm::radians(camera.fovDeg) * 0.5f);
  const glm::vec3 towardLight = glm::normalize(-0.5f * view.right + 0.75f * view.up - 0.65f * view.forward);
  const Lighting light{towardLight, camera.eye};
  const ShadowMap shadows(triangles, towardLight, options.shadows);
  const size_t samples = static_cast<size_t>(W) * H;
  thread_local std::vector<float> depth;
  thread_local std::vector<int> ids;
  thread_local std::vector<const Triangle*> front;
  thread_local std::vector<glm::vec3> bary, lightOf, fixedColour;
  thread_local std::vector<float> extra;
  thread_local std::vector<unsigned char> edge;
  depth.assign(samples, std::numeric_limits<float>::infinity());
  ids.assign(samples, -1);
  front.assign(samples, nullptr);
  bary.resize(samples);
  auto project = [&](glm::vec3 p, ScreenVert& s) {
    glm::vec3 d = p - camera.eye;
    float z = glm::dot(d, view.forward);
    if (z < kNear) return false;
    s = {0.5f * W + glm::dot(d, view.right) / z * focal, 0.5f * H - glm::dot(d, view.up) / z * focal, 1.0f / z};
    return true;
  };
  for (const Triangle& t : triangles) {
    if (t.colour.a < 0.99f) continue;
    ScreenVert s[3];
    if (!project(t.p[0], s[0]) || !project(t.p[1], s[1]) || !project(t.p[2], s[2])) continue;
    Scan(s, W, H, [&](int px, int py, glm::vec3 w, float z) {
      size_t i = static_cast<size_t>(py) * W + px;
      if (z >= depth[i]) return;
      depth[i] = z;
      ids[i] = t.id;
      front[i] = &t;
      bary[i] = w;
    });
  }
  // The light at each sample, once: colour = albedo × light + extra. Glowing and fixed-colour
  // samples keep their own colour.
  lightOf.assign(samples, glm::vec3(0.0f));
  fixedColour.assign(samples, glm::vec3(0.0f));
  extra.assign(samples, 0.0f);
  for (size_t i = 0; i < samples; ++i) {
    const Triangle* t = front[i];
    if (!t) continue;
    const glm::vec3 w = bary[i];
    const glm::vec3 pos = w.x * t->p[0] + w.y * t->p[1] + w.z * t->p[2];
    if (t->emissive || !t->plate) {
      fixedColour[i] = Shade(*t, w, pos, light, shadows);
      continue;
    }
    // What a white and a black paint would show here: light + extra, and extra alone.
    const LightTerms terms = Light(*t, w, pos, light, shadows);
    const glm::vec3 lit = glm::clamp(terms.albedoScale + glm::vec3(terms.added), glm::vec3(0.0f), glm::vec3(1.0f));
    const float dark = std::clamp(terms.added, 0.0f, 1.0f);
    extra[i] = dark;
    lightOf[i] = lit - glm::vec3(dark);
  }
  edge.assign(samples, 0);
  if (options.outline)
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        size_t i = static_cast<size_t>(y) * W + x;
        if (ids[i] < 0) continue;
        for (int k = 1; k <= ss + ss / 2 && !edge[i]; ++k) {
          const int off[4][2] = {{k, 0}, {-k, 0}, {0, k}, {0, -k}};
          for (const auto& o : off) {
            int nx = x + o[0], ny = y + o[1];
            if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
            size_t j = static_cast<size_t>(ny) * W + nx;
            if (ids[j] != ids[i] && depth[j] > depth[i] + kOutlineStep) {
              edge[i] = 1;
              break;
            }
          }
        }
      }
  std::vector<Image> out;
  const float inv = 1.0f / static_cast<float>(ss * ss);
  for (const glm::vec4& paint : paints) {
    Image img;
    img.width = W / ss;
    img.height = H / ss;
    img.argb.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        glm::vec3 sum(0.0f);
        float alpha = 0.0f;
        for (int sy = 0; sy < ss; ++sy)
          for (int sx = 0; sx < ss; ++sx) {
            const size_t i = static_cast<size_t>(y * ss + sy) * W + (x * ss + sx);
            const Triangle* t = front[i];
            glm::vec3 c;
            if (!t) {
              if (options.transparent) continue;  // clear: adds nothing
              const float f = static_cast<float>(y * ss + sy) / static_cast<float>(H - 1 > 0 ? H - 1 : 1);
              c = glm::mix(glm::vec3(options.skyTop), glm::vec3(options.skyBottom), f * f * (3 - 2 * f));
            } else if (t->emissive || !t->plate) {
              c = fixedColour[i];
            } else {
              c = glm::clamp(glm::vec3(paint) * lightOf[i] + glm::vec3(extra[i]), glm::vec3(0.0f), glm::vec3(1.0f));
            }
            if (edge[i]) c *= kOutlineDarken;
            sum += c;
            alpha += 1.0f;
          }
        img.argb[static_cast<size_t>(y) * img.width + x] =
            options.transparent ? PackPremultiplied(sum * inv, alpha * inv) : Pack(sum * inv);
      }
    out.push_back(std::move(img));
  }
  return out;
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "empty picture";
    return false;
  }
  // PNG keeps straight alpha: undo the premultiplication as cairo would.
  thread_local std::vector<unsigned char> rgba;
  rgba.resize(image.argb.size() * 4);
  for (size_t i = 0; i < image.argb.size(); ++i) {
    const std::uint32_t p = image.argb[i];
    const std::uint32_t a = p >> 24;
    std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (a != 0 && a != 255) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    unsigned char* out = &rgba[i * 4];
    out[0] = static_cast<unsigned char>(r);
    out[1] = static_cast<unsigned char>(g);
    out[2] = static_cast<unsigned char>(b);
    out[3] = static_cast<unsigned char>(a);
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The fast path: these pictures are small and mostly clear, so the files stay small anyway,
  // and the thousand of them are written in a fraction of the time.
  png.flags = PNG_IMAGE_FLAG_FAST;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), image.width * 4, nullptr)) {
    if (error) *error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace preview
