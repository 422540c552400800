// Which parts of the screen a frame must draw again when it is drawn over the frame before. A
// screen at rest changes in a few places (a dinosaur swaying on its stand, a clock ticking), and
// on a software rasteriser every pixel drawn costs: redrawing only those places, and keeping
// the rest of the frame before, saves most of the frame.
//
// The renderer describes each thing it draws by a fingerprint (a hash of everything that
// decides its pixels: mesh, pose, material, picture, shadow) and the screen rectangle it covers.
// A thing whose fingerprint the frame before did not have has changed: its rectangle is drawn
// again, and so is the rectangle of a thing of the frame before that is gone. Where drawing
// order matters (blended meshes, the interface), a change of order among the same things
// counts as a change of all of them. Whatever the fingerprints do not cover (the view, the
// light, the sky, the window's size) decides whether anything can be kept at all.
// GPU-free: the GL renderer keeps one, tests drive it with plain data.
#pragma once
#include <cstdint>
#include <vector>

#include "core/Bounds.h"
#include "core/Math.h"
#include "render/RenderList.h"

namespace engine {

/// Pixels [x0, x1) × [y0, y1) of the frame, origin bottom-left.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelRect Union(const PixelRect& o) const;
  PixelRect Intersection(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

/// Where a box of the world lands on the screen (`px`: the camera's part of it, pixels), one
/// pixel wider all round for the rasteriser's rounding; all of `px` when the box reaches behind
/// the camera.
PixelRect ScreenRectOf(const Bounds& world, const Matrix4& viewProj, const Rect& px);

/// Builds fingerprints (FNV-1a over the bytes of the values added).
class Fingerprint {
 public:
  Fingerprint& Add(const void* data, size_t bytes);
  template <typename T>
  Fingerprint& Add(const T& value) {
    return Add(&value, sizeof value);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

/// Everything that decides the pixels of a mesh drawn from the list: mesh, pose, material and
/// its picture, and whether it looks the shadow map up.
uint64_t FingerprintOf(const DrawItem& item, bool receivesShadow);
/// The values of a material that drawing reads (colours, picture and its version, sky colours).
void AddMaterial(Fingerprint& f, const Material& m);

class FrameDamage {
 public:
  /// More changed rectangles than this are drawn again as their bounding rectangle.
  static constexpr int kMaxRegions = 4;
  /// Changes covering more than this share of the frame draw the whole frame again.
  static constexpr float kWholeFrameShare = 0.6f;

  /// How drawing order counts for a thing: opaque meshes may come in any order (the depth test
  /// decides), blended meshes and the interface may not.
  enum class Order { Free, Kept };

  /// Starts a frame of `width` × `height` pixels. `keepable`: all that is not fingerprinted is
  /// as it was (view, light, sky); when false, or when there is no frame before of this size,
  /// the whole frame is drawn again.
  void Begin(int width, int height, bool keepable);
  /// One thing drawn this frame, in drawing order within its `order` group. `group` separates
  /// things whose order is compared (the blended meshes from the interface).
  void Add(uint64_t fingerprint, PixelRect rect, Order order = Order::Free, int group = 0);
  /// A part of the screen that changed for a reason of its own (a shadow that moved).
  void AddChanged(PixelRect rect);
  /// Nothing of the frame before is kept.
  void MarkAll() { keepable_ = false; }

  /// Compares with the frame before and remembers this frame for the next one. Returns the
  /// rectangles to draw again: none when nothing changed, the whole frame when nothing could
  /// be kept, else at most kMaxRegions that do not overlap.
  const std::vector<PixelRect>& Finish();
  /// The last Finish drew the whole frame again.
  bool whole() const { return whole_; }
  /// Pixels the last Finish asked to draw again.
  long long pixels() const;

 private:
  struct Piece {
    uint64_t fingerprint;
    PixelRect rect;
    Order order;
    int group;
    int sequence;  // position in the frame's drawing order
  };
  PixelRect frame_;
  bool haveBefore_ = false;
  bool keepable_ = false;
  bool whole_ = true;
  std::vector<Piece> before_, now_;
  std::vector<PixelRect> changed_, regions_;

  void CompareOrder(const std::vector<std::pair<int, int>>& matches);
  void Merge();
};

}  // namespace engine
