// Triangles for simple, nine-sliced and filled pictures.
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace engine {

namespace {

// Turns an Image's settings into quads or a triangle fan inside the element's rectangle. Populate
// picks the sprite and its texture region, then sends sliced pictures with borders to
// PopulateSliced, filled ones to PopulateFilled, and draws the rest as one quad. A linear fill
// cuts the rectangle and its texture region by the same fraction; a partial radial fill goes on to
// PopulateRadial, which builds its outline with ExitPoint, Wrap360 and UvAt. The populate methods
// read the Image and write to the mesh writer.
constexpr float kPi = 3.14159265358979f;

// The rectangle shrunk to the sprite's proportions, placed by the element's pivot.
Rect FitAspect(const Rect& r, Vector2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width == 0 || r.height == 0) return r;
  float spriteRatio = spriteSize.x / spriteSize.y;
  float rectRatio = r.width / r.height;
  // RectIn builds x and y as minus pivot times size, so dividing back recovers the pivot, which
  // then shares out the spare space: a square sprite in a 200 × 100 rectangle at x = -100 becomes
  // 100 wide and moves to x = -50.
  Vector2 pivot(-r.x / r.width, -r.y / r.height);
  Rect out = r;
  if (spriteRatio > rectRatio) {
    out.height = r.width / spriteRatio;
    out.y += (r.height - out.height) * pivot.y;
  } else {
    out.width = r.height * spriteRatio;
    out.x += (r.width - out.width) * pivot.x;
  }
  return out;
}

Vector2 UvAt(const Rect& r, Vector4 uv, Vector2 p) {
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return Vector2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
}

// Where a ray from `c` (inside or on the rectangle) along angle `deg` leaves the rectangle.
Vector2 ExitPoint(const Rect& r, Vector2 c, float deg) {
  float a = deg * kPi / 180.0f;
  Vector2 d(std::cos(a), std::sin(a));
  float t = 1e30f;
  // The nearer of the two sides is the exit. At 90 degrees the cosine comes out as a tiny nonzero
  // number; with the centre on a vertical side that could give t = 0 and collapse the point onto
  // the centre, so near-zero directions are skipped.
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? r.x + r.width : r.x) - c.x) / d.x);
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? r.y + r.height : r.y) - c.y) / d.y);
  t = std::max(t, 0.0f);
  Vector2 p = c + d * t;
  // Keep rounding from leaving the rectangle.
  p.x = std::clamp(p.x, r.x, r.x + r.width);
  p.y = std::clamp(p.y, r.y, r.y + r.height);
  return p;
}

float Wrap360(float deg) {
  // fmod keeps the sign of its input, so -45 stays -45 and needs a full turn added to become 315.
  float w = std::fmod(deg, 360.0f);
  return w < 0 ? w + 360.0f : w;
}

}  // namespace

void Image::SetNativeSize() {
  const std::shared_ptr<Sprite>& s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  Canvas* c = canvas();
  float refPpu = c ? c->referencePixelsPerUnit() : 100.0f;
  float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
  rt->SetSize(s->size() * (refPpu / ppu));
}

void Image::Populate(ui::UiMeshWriter& out, const Rect& rect) const {
  if (color.a <= 0 || out.tint().a <= 0) return;
  const std::shared_ptr<Sprite>& s = activeSprite();
  out.SetTexture(s ? s->texture : nullptr);
  Vector4 uv = s ? s->uvRect() : Vector4(0, 0, 1, 1);
  switch (type) {
    case Type::Sliced:
      if (s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0)) {
        PopulateSliced(out, rect, *s);
        return;
      }
      break;  // nothing to slice: draw it whole
    case Type::Filled:
      // The proportions are applied before the fill, so fillAmount is a share of the fitted
      // picture, not of the whole rectangle.
      PopulateFilled(out, preserveAspect && s ? FitAspect(rect, s->size()) : rect, uv);
      return;
    case Type::Simple:
      break;
  }
  Rect r = preserveAspect && s ? FitAspect(rect, s->size()) : rect;
  out.AddQuad(Vector2(r.x, r.y), Vector2(r.x + r.width, r.y + r.height), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w), color);
}

void Image::PopulateSliced(ui::UiMeshWriter& out, const Rect& r, const Sprite& s) const {
  // Borders are sprite pixels; on the canvas they measure border × (reference ppu / sprite ppu).
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f;
  float k = out.referencePixelsPerUnit() / ppu;
  float l = s.border.x * k, b = s.border.y * k, rr = s.border.z * k, t = s.border.w * k;
  // A rectangle smaller than its borders shrinks them in proportion instead of folding over.
  float w = std::fabs(r.width), h = std::fabs(r.height);
  // With borders of 30 and 10 on a rectangle 20 wide, the factor is 20 / 40 = 0.5 and they become
  // 15 and 5, leaving a middle of zero width.
  if (l + rr > w && l + rr > 0) {
    float f = w / (l + rr);
    l *= f;
    rr *= f;
  }
  if (b + t > h && b + t > 0) {
    float f = h / (b + t);
    b *= f;
    t *= f;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  Vector4 uv = s.uvRect();
  float tw = s.texture && s.texture->width > 0 ? static_cast<float>(s.texture->width) : 1.0f;
  float th = s.texture && s.texture->height > 0 ? static_cast<float>(s.texture->height) : 1.0f;
  // The texture cuts use the unshrunk borders in texture pixels, so squeezed corners still show
  // their full artwork.
  const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.z - s.border.z / tw, uv.z};
  const float vs[4] = {uv.y, uv.y + s.border.y / th, uv.w - s.border.w / th, uv.w};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      if (ix == 1 && iy == 1 && !fillCenter) continue;
      if (xs[ix + 1] - xs[ix] == 0 || ys[iy + 1] - ys[iy] == 0) continue;
      out.AddQuad(Vector2(xs[ix], ys[iy]), Vector2(xs[ix + 1], ys[iy + 1]), Vector2(us[ix], vs[iy]),
                  Vector2(us[ix + 1], vs[iy + 1]), color);
    }
}

void Image::PopulateFilled(ui::UiMeshWriter& out, const Rect& r, Vector4 uv) const {
  float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  Vector2 mn(r.x, r.y), mx(r.x + r.width, r.y + r.height);
  Vector2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // The origin's edge stays put and the opposite one moves: 0.25 of a 200 wide bar from the
      // right leaves the last 50 units. Values other than Right fill from the left.
      if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
        mn.x = mx.x - r.width * amount;
        uvMin.x = uvMax.x - (uv.z - uv.x) * amount;
      } else {
        mx.x = mn.x + r.width * amount;
        uvMax.x = uvMin.x + (uv.z - uv.x) * amount;
      }
      break;
    case FillMethod::Vertical:
      if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
        mn.y = mx.y - r.height * amount;
        uvMin.y = uvMax.y - (uv.w - uv.y) * amount;
      } else {
        mx.y = mn.y + r.height * amount;
        uvMax.y = uvMin.y + (uv.w - uv.y) * amount;
      }
      break;
    default:
      if (amount < 1.0f) {
        PopulateRadial(out, r, uv, amount);
        return;
      }
      break;
  }
  out.AddQuad(mn, mx, uvMin, uvMax, color);
}

void Image::PopulateRadial(ui::UiMeshWriter& out, const Rect& r, Vector4 uv, float amount) const {
  // The sweep turns about a centre (a corner, an edge's middle or the middle of the rectangle)
  // through the angles that lie inside the rectangle; clockwise starts at the high end.
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  Vector2 c(cx, cy);
  float lo = 0, range = 360;
  int o = std::clamp(fillOrigin, 0, 3);
  if (fillMethod == FillMethod::Radial90) {
    static constexpr float kLo[4] = {0, -90, 180, 90};
    c = o == 0 ? Vector2(x0, y0) : o == 1 ? Vector2(x0, y1) : o == 2 ? Vector2(x1, y1) : Vector2(x1, y0);
    lo = kLo[o];
    range = 90;
  } else if (fillMethod == FillMethod::Radial180) {
    static constexpr float kLo[4] = {0, -90, 180, 90};
    c = o == 0 ? Vector2(cx, y0) : o == 1 ? Vector2(x0, cy) : o == 2 ? Vector2(cx, y1) : Vector2(x1, cy);
    lo = kLo[o];
    range = 180;
  } else {
    static constexpr float kStart[4] = {270, 0, 90, 180};
    lo = kStart[o];
    range = 360;
  }
  float sign = fillClockwise ? -1.0f : 1.0f;
  // Only the quarter and half turns have a high end to start from; a full circle starts at its
  // origin angle in both directions.
  float start = range < 360 ? (fillClockwise ? lo + range : lo) : lo;
  float sweep = range * amount;

  // Polygon: the start ray's exit, every corner the sweep passes, the end ray's exit.
  Vector2 pts[6];
  // Six places suffice: two ray exits and at most four corners.
  int n = 0;
  pts[n++] = ExitPoint(r, c, start);
  struct Corner {
    float rel;
    Vector2 p;
  } corners[4];
  int nc = 0;
  const Vector2 cornerPts[4] = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
  for (const Vector2& p : cornerPts) {
    Vector2 d = p - c;
    // For Radial90 the centre is itself a corner, which has no angle around itself.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
    float ang = std::atan2(d.y, d.x) * 180.0f / kPi;
    // Angles are measured from the start in the turning direction. Clockwise from 90 with 0.25 of
    // a full circle, a square's upper-right corner at 45 gets 45, inside the sweep of 90, so the
    // outline is top middle, that corner, right middle.
    float rel = Wrap360(sign * (ang - start));
    if (rel > 1e-4f && rel < sweep - 1e-4f) corners[nc++] = {rel, p};
  }
  // The fan needs its corners in sweep order, but cornerPts has one fixed order whatever the start
  // and direction.
  for (int i = 1; i < nc; ++i)
    for (int j = i; j > 0 && corners[j].rel < corners[j - 1].rel; --j) std::swap(corners[j], corners[j - 1]);
  for (int i = 0; i < nc; ++i) pts[n++] = corners[i].p;
  pts[n++] = ExitPoint(r, c, start + sign * sweep);

  uint32_t centre = out.AddVertex(c, UvAt(r, uv, c), color);
  uint32_t prev = out.AddVertex(pts[0], UvAt(r, uv, pts[0]), color);
  for (int i = 1; i < n; ++i) {
    uint32_t cur = out.AddVertex(pts[i], UvAt(r, uv, pts[i]), color);
    out.AddTriangle(centre, prev, cur);
    prev = cur;
  }
}

}  // namespace engine
