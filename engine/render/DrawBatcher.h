// Merging rigid parts into few draws. A model made of hundreds of primitives would cost one draw
// call per primitive, and on a software rasteriser a draw costs about as much as a few hundred
// small triangles. The batcher finds, every frame and by itself, groups of mesh renderers that
// hold still relative to a common anchor object and share a material, layer and shadow settings,
// and merges each group's meshes into one mesh in the anchor's space. The merged mesh is drawn
// with the anchor's current matrix, so a model that turns, sways or scrolls as a whole is never
// rebuilt; a group is rebuilt only when what is in it changes: a part shown, hidden, fitted,
// moved against its model, given another material or mesh.
//
// The anchor of a renderer is the nearest object, from its own up through its parents, that
// either moved against its parent in the last frames (it is animated: its subtree is one rigid
// body for now) or carries enough renderers below it to be a model of its own. Material colours
// and pictures are read at draw time: changing a material's colour needs no rebuild.
//
// In the shadow pass a model is one draw: its casting parts merged whatever their material, each
// as a coarser stand-in than it is drawn with (a shadow shows only an outline), and its small
// parts (bolts, rivets) left out, which cast no shadow anybody could make out.
//
// Only plain MeshRenderers with small meshes take part; a renderer the batcher leaves alone is
// drawn as it is. GPU-free: tests read the merged lists.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "core/Bounds.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/RenderList.h"

namespace engine {

class Camera;
class GameObject;
class Renderer;

class DrawBatcher {
 public:
  /// An object whose own pose changed within this many frames counts as moving.
  static constexpr int kSettleFrames = 30;
  /// An object with at least this many renderers below it anchors them as one model.
  static constexpr int kModelRenderers = 12;
  /// Meshes above this many vertices are drawn on their own (terrain, big props).
  static constexpr int kMaxMeshVertices = 4096;

  /// A part is left out of its model's shadow when it is smaller than this share of the model
  /// and smaller than kShadowMinPartPixels on the main camera's screen (box diagonals).
  static constexpr float kShadowMinPartShare = 0.08f;
  static constexpr float kShadowMinPartPixels = 12.0f;
  /// A part casts its shadow with the stand-in meant for this share of its size on screen.
  static constexpr float kShadowDetail = 0.5f;

  /// Brings the groups up to date with the renderers. Once a frame, before the cameras draw.
  void Update();
  /// Replaces, in a list built by BuildDrawList, the items of merged renderers by one item per
  /// group (a group is drawn, or casts, when any of its members would), then sorts again.
  void Apply(const Camera& camera, CameraDrawList& list) const;

  /// Groups of two or more renderers at the last Update.
  int batchCount() const;
  /// Models drawn as one mesh in the shadow pass at the last Update.
  int shadowBatchCount() const;
  /// Merged meshes built since the batcher was made (rebuilds included).
  int buildCount() const { return builds_; }

  struct Member {
    Renderer* renderer;
    /// -1: the whole mesh (a model's shadow).
    int subMesh;
    const Mesh* mesh;
    int meshVersion;
    Matrix4 toAnchor;
    bool operator==(const Member& o) const;
  };
  struct Key {
    const GameObject* anchor;
    const Material* material;
    int layer;
    bool castShadows, receiveShadows;
    float shadowCastDistance;
    /// World cell, for renderers with no anchor.
    std::array<int, 3> cell;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Batch {
    std::vector<Member> members;
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> merged;
    /// Each member's run of indices in the merged mesh.
    std::vector<SubMesh> runs;
    const GameObject* anchor = nullptr;
    uint64_t serial = 0;
    int seenFrame = -1;
    // A model's shadow only: its casting parts' box in the anchor's space, and the parts that
    // cast this frame.
    Bounds box = Bounds::Empty();
    std::vector<Member> next;
    // Each member's box in the anchor's space: the shadow's world box is made of these, which
    // fits a turning model closer than the box of the whole merged mesh would.
    std::vector<Bounds> parts;
  };

 private:
  struct PoseRecord {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    const GameObject* parent = nullptr;
    int changedFrame = -1000000;
    int seenFrame = -1;
    int renderersBelow = 0;
  };
  PoseRecord& Pose(const GameObject* g);
  void Rebuild(Batch& b);
  // Brings the models' shadow meshes up to date with this frame's candidates.
  void UpdateShadows();

  int frame_ = 0;
  int builds_ = 0;
  std::unordered_map<const GameObject*, PoseRecord> poses_;
  std::unordered_map<Key, Batch, KeyHash> batches_;
  // Which group each merged (renderer, sub-mesh) is in, for Apply.
  struct Slot {
    const Batch* batch;
    int member;
  };
  // Sorted by key, rebuilt each Update (a vector keeps its room from frame to frame).
  std::vector<std::pair<uint64_t, Slot>> memberOf_;
  const Slot* FindSlot(uint64_t key) const;
  // The models' shadow meshes (key: anchor and layer), and what each renderer casts with:
  // its model's shadow mesh, or nothing (a small part left out).
  std::unordered_map<Key, Batch, KeyHash> shadowBatches_;
  std::vector<std::pair<const Renderer*, const Batch*>> shadowOf_;  // sorted by renderer
  // Kept from frame to frame so that a steady scene allocates nothing for them.
  struct ShadowCandidate {
    Member member;
    Key key;
    Bounds local;  // its box in the anchor's space
    float pixels;  // that box's diagonal on the main camera's screen; < 0 when unknown
  };
  std::vector<ShadowCandidate> shadowCandidates_;
  std::vector<Renderer*> eligible_;
  // Apply's scratch lists.
  mutable std::vector<DrawItem> applyOut_;
  mutable std::vector<std::pair<const Batch*, size_t>> applySeen_;
  mutable std::vector<std::vector<int>> applyMembers_;
  // Whether a material is drawn in the see-through pass, as found this frame.
  static constexpr size_t kSeeThroughCacheSize = 32;
  std::vector<std::pair<const Material*, bool>> seeThrough_;
  bool SeeThrough(const Material& m);
};

/// The batcher of the current engine.
DrawBatcher& Batcher();

}  // namespace engine
