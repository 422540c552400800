// Which parts of a frame changed since the frame before (see FrameDamage.h).
#include "render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "render/Material.h"
#include "render/Texture.h"

namespace engine {

// Turns the differences between two consecutive frames into a short list of rectangles to redraw.
// A frame runs Begin, then Add and AddChanged for its contents, then Finish, which walks this
// frame's sorted pieces against the sorted list kept from the last Finish and puts unmatched
// rectangles in changed_. CompareOrder adds the rectangles of reordered groups, and Merge boils
// changed_ down to regions_. Begin has to come first, because Add clips to frame_ and numbers
// pieces by the size of now_. Edges are half-open, and an empty rectangle adds nothing to a union.
PixelRect PixelRect::Union(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersection(const PixelRect& o) const {
  // Rectangles apart give crossed edges: x 0 to 10 against 20 to 30 yields x0 = 20, x1 = 10.
  // Returning the all-zero rectangle instead makes all empty results compare equal in Finish.
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelRect{} : r;
}

PixelRect ScreenRectOf(const Bounds& world, const Matrix4& viewProj, const Rect& px) {
  const PixelRect view{static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)),
                       static_cast<int>(std::ceil(px.x + px.width)), static_cast<int>(std::ceil(px.y + px.height))};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int c = 0; c < 8; ++c) {
    // The three low bits of c pick min or max per axis: c = 5 is max x, min y, max z.
    const Vector3 corner(c & 1 ? world.max().x : world.min().x, c & 2 ? world.max().y : world.min().y,
                         c & 4 ? world.max().z : world.min().z);
    const Vector4 clip = viewProj * Vector4(corner, 1.0f);
    // Behind the camera the projection folds over: the box may cover anything.
    if (!(clip.w > 1e-4f)) return view;
    // Maps -1 … 1 after the divide onto px: with px.x = 0 and width 800, a quotient of 0.5 lands
    // at 600.
    const float sx = px.x + (clip.x / clip.w * 0.5f + 0.5f) * px.width;
    const float sy = px.y + (clip.y / clip.w * 0.5f + 0.5f) * px.height;
    x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
  }
  // This has to precede the clamp, which would flatten an off-screen box onto the view's edge and
  // leave a sliver to redraw.
  if (x1 < view.x0 || y1 < view.y0 || x0 > view.x1 || y0 > view.y1) return PixelRect{};
  // Far outside the view the floats need not fit an int: clamp first.
  const auto clampTo = [](float v, int lo, int hi) { return std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)); };
  const PixelRect r{static_cast<int>(std::floor(clampTo(x0, view.x0, view.x1))) - 1,
                    static_cast<int>(std::floor(clampTo(y0, view.y0, view.y1))) - 1,
                    static_cast<int>(std::ceil(clampTo(x1, view.x0, view.x1))) + 1,
                    static_cast<int>(std::ceil(clampTo(y1, view.y0, view.y1))) + 1};
  // Trims the extra pixel where it sticks out of the view.
  return r.Intersection(view);
}

Fingerprint& Fingerprint::Add(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) {
    hash_ ^= p[i];
    hash_ *= 1099511628211ull;
  }
  return *this;
}

void AddMaterial(Fingerprint& f, const Material& m) {
  // The address is hashed along with the values, so changing to another material with equal values
  // still counts as a change.
  f.Add(&m).Add(m.color).Add(m.emission).Add(m.mainTextureScale).Add(m.mainTextureOffset).Add(m.metallic);
  f.Add(m.smoothness).Add(m.alphaCutoff).Add(m.unlit).Add(m.isSky).Add(m.isEmpty);
  f.Add(m.skyTop).Add(m.skyHorizon).Add(m.skyExponent).Add(m.skySunColor).Add(m.skySunPosition).Add(m.skySunRadius);
  const Texture* t = m.mainTexture.get();
  // A null picture is hashed too, so gaining or losing one changes the result; the version catches
  // edits made behind the same pointer.
  f.Add(t);
  if (t) f.Add(t->version).Add(t->isEmpty).Add(t->width).Add(t->height);
}

uint64_t FingerprintOf(const DrawItem& item, bool receivesShadow) {
  Fingerprint f;
  f.Add(item.renderer).Add(item.mesh.get()).Add(item.mesh ? item.mesh->version : 0).Add(item.subMesh);
  for (const SubMesh& r : item.ranges) f.Add(r.firstIndex).Add(r.indexCount);
  f.Add(item.model).Add(item.lit).Add(receivesShadow);
  const MaterialDrawState& s = item.state;
  f.Add(s.queue).Add(s.transparent).Add(s.blend).Add(s.src).Add(s.dst).Add(s.zWrite).Add(s.alphaTest).Add(s.alphaCutoff);
  f.Add(s.premultiply);
  if (item.material) AddMaterial(f, *item.material);
  return f.value();
}

void FrameDamage::Begin(int width, int height, bool keepable) {
  const PixelRect frame{0, 0, std::max(0, width), std::max(0, height)};
  // Only a frame before of the same size can be kept.
  keepable_ = keepable && haveBefore_ && frame == frame_;
  frame_ = frame;
  now_.clear();
  changed_.clear();
}

void FrameDamage::Add(uint64_t fingerprint, PixelRect rect, Order order, int group) {
  // The sequence is the piece's index in now_, taken before the push; CompareOrder indexes now_
  // with it. A thing wholly off the frame gets an empty rectangle, which Merge drops.
  now_.push_back(Piece{fingerprint, rect.Intersection(frame_), order, group, static_cast<int>(now_.size())});
}

void FrameDamage::AddChanged(PixelRect rect) { changed_.push_back(rect.Intersection(frame_)); }

long long FrameDamage::pixels() const {
  long long n = 0;
  for (const PixelRect& r : regions_) n += r.area();
  return n;
}

const std::vector<PixelRect>& FrameDamage::Finish() {
  // Pair this frame's things with the frame before's: the same fingerprint over the same
  // rectangle is the same thing unchanged.
  auto byKey = [](const Piece& a, const Piece& b) {
    if (a.fingerprint != b.fingerprint) return a.fingerprint < b.fingerprint;
    if (a.rect.x0 != b.rect.x0) return a.rect.x0 < b.rect.x0;
    if (a.rect.y0 != b.rect.y0) return a.rect.y0 < b.rect.y0;
    if (a.rect.x1 != b.rect.x1) return a.rect.x1 < b.rect.x1;
    if (a.rect.y1 != b.rect.y1) return a.rect.y1 < b.rect.y1;
    // Identical pieces pair up in drawing order, first with first, so duplicates alone do not look
    // like a reordering.
    return a.sequence < b.sequence;
  };
  // Sorts a copy, since CompareOrder needs now_ left in drawing order.
  std::vector<Piece> now = now_;
  std::sort(now.begin(), now.end(), byKey);
  // (sequence before, sequence now) of the things kept whose order counts.
  std::vector<std::pair<int, int>> matches;
  if (keepable_) {
    auto same = [](const Piece& a, const Piece& b) { return a.fingerprint == b.fingerprint && a.rect == b.rect; };
    // Both lists share one sort order, so a single walk pairs them. Before {A, B} and now {B, C}:
    // A is gone and C is new, so both rectangles are changed, while B matches. A thing that moved
    // fails to match on both sides, which redraws its old and its new place.
    size_t i = 0, j = 0;
    while (i < before_.size() || j < now.size()) {
      if (i < before_.size() && j < now.size() && same(before_[i], now[j])) {
        if (now[j].order == Order::Kept) matches.emplace_back(before_[i].sequence, now[j].sequence);
        ++i, ++j;
      } else if (j == now.size() || (i < before_.size() && byKey(before_[i], now[j]))) {
        changed_.push_back(before_[i++].rect);
      } else {
        changed_.push_back(now[j++].rect);
      }
    }
    CompareOrder(matches);
  }
  // Stored sorted, as the next walk expects, and stored even when this frame could keep nothing,
  // so that the next one can.
  before_ = std::move(now);
  haveBefore_ = true;
  regions_.clear();
  if (!keepable_) {
    whole_ = true;
    if (!frame_.empty()) regions_.push_back(frame_);
    return regions_;
  }
  whole_ = false;
  Merge();
  return regions_;
}

void FrameDamage::CompareOrder(const std::vector<std::pair<int, int>>& matches) {
  // Things of one group drawn in another order than before: where they overlap the picture may
  // differ, so all of the group is drawn again.
  std::vector<int> groups;
  for (const Piece& p : now_)
    if (p.order == Order::Kept && std::find(groups.begin(), groups.end(), p.group) == groups.end()) groups.push_back(p.group);
  for (int g : groups) {
    std::vector<std::pair<int, int>> inGroup;
    for (const auto& m : matches)
      if (now_[static_cast<size_t>(m.second)].group == g) inGroup.push_back(m);
    // In this frame's order, the earlier sequences must still rise. Before A B C, now A C B gives
    // 0, 2, 1 and the group is redrawn; if B merely vanished, 0, 2 still rises and only B's
    // rectangle changes.
    std::sort(inGroup.begin(), inGroup.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const bool sameOrder =
        std::is_sorted(inGroup.begin(), inGroup.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (sameOrder) continue;
    for (const auto& m : inGroup) changed_.push_back(now_[static_cast<size_t>(m.second)].rect);
  }
}

void FrameDamage::Merge() {
  std::vector<PixelRect>& r = regions_;
  for (const PixelRect& c : changed_)
    if (!c.empty()) r.push_back(c);
  if (r.empty()) return;
  // Many small changes (a scrolling screen): one rectangle round them all.
  if (r.size() > 64) {
    PixelRect all;
    for (const PixelRect& c : r) all = all.Union(c);
    r.assign(1, all);
  }
  // Overlapping rectangles become one (each pixel is drawn once); then the two whose union adds
  // the fewest pixels are joined until few are left.
  for (bool joined = true; joined;) {
    // One join per pass, then the search restarts, because a grown rectangle may now overlap one
    // already checked. Each join removes a rectangle, so the loop ends.
    joined = false;
    for (size_t a = 0; a < r.size() && !joined; ++a)
      for (size_t b = a + 1; b < r.size() && !joined; ++b)
        if (r[a].Overlaps(r[b])) {
          r[a] = r[a].Union(r[b]);
          r.erase(r.begin() + static_cast<std::ptrdiff_t>(b));
          joined = true;
        }
    if (!joined && r.size() > static_cast<size_t>(kMaxRegions)) {
      size_t bestA = 0, bestB = 1;
      // Nothing overlaps at this point, so a real cost cannot be negative and -1 can mean none
      // found yet.
      long long bestCost = -1;
      for (size_t a = 0; a < r.size(); ++a)
        for (size_t b = a + 1; b < r.size(); ++b) {
          // Two 10 × 10 squares with a gap of 10 between them in x cost 300 - 200 = 100 extra
          // pixels.
          const long long cost = r[a].Union(r[b]).area() - r[a].area() - r[b].area();
          if (bestCost < 0 || cost < bestCost) bestCost = cost, bestA = a, bestB = b;
        }
      r[bestA] = r[bestA].Union(r[bestB]);
      r.erase(r.begin() + static_cast<std::ptrdiff_t>(bestB));
      joined = true;
    }
  }
  // The regions no longer overlap, so their summed area counts each pixel once. On a 100 × 100
  // frame, more than 6000 pixels means drawing it all.
  if (static_cast<float>(pixels()) > kWholeFrameShare * static_cast<float>(frame_.area())) {
    whole_ = true;
    r.assign(1, frame_);
  }
}

}  // namespace engine
