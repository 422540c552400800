// Finding the rigid groups, merging their meshes, and putting them into the draw lists.
#include "render/DrawBatcher.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "core/Engine.h"
#include "core/Object.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/RenderService.h"

namespace engine {

namespace {

// Renderers of objects with no model above them merge in world space, in cells of this size, so
// that a camera still leaves out the far parts of a big level.
constexpr float kWorldCell = 24.0f;

size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

uint64_t SlotKey(const Renderer* r, int subMesh) {
  return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(r)) << 4) ^ static_cast<uint64_t>(subMesh);
}

}  // namespace

bool DrawBatcher::Member::operator==(const Member& o) const {
  return renderer == o.renderer && subMesh == o.subMesh && mesh == o.mesh && meshVersion == o.meshVersion &&
         std::memcmp(&toAnchor, &o.toAnchor, sizeof(Matrix4)) == 0;
}

bool DrawBatcher::Key::operator==(const Key& o) const {
  return anchor == o.anchor && material == o.material && layer == o.layer && castShadows == o.castShadows &&
         receiveShadows == o.receiveShadows && shadowCastDistance == o.shadowCastDistance && cell[0] == o.cell[0] && cell[1] == o.cell[1] && cell[2] == o.cell[2];
}

size_t DrawBatcher::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.anchor);
  h = Mix(h, std::hash<const void*>()(k.material));
  h = Mix(h, static_cast<size_t>(k.layer) * 4 + (k.castShadows ? 2 : 0) + (k.receiveShadows ? 1 : 0));
  h = Mix(h, std::hash<float>()(k.shadowCastDistance));
  for (int c : k.cell) h = Mix(h, static_cast<size_t>(static_cast<uint32_t>(c)));
  return h;
}

DrawBatcher::PoseRecord& DrawBatcher::Pose(const GameObject* g) {
  auto [it, fresh] = poses_.try_emplace(g);
  PoseRecord& p = it->second;
  if (p.seenFrame == frame_) return p;
  p.seenFrame = frame_;
  p.renderersBelow = 0;
  const Transform& t = g->transform;
  const Transform* parentT = t.parent();
  const GameObject* parent = parentT ? &parentT->gameObject() : nullptr;
  if (fresh || p.position != t.localPosition || p.rotation != t.localRotation || p.scale != t.localScale ||
      p.parent != parent) {
    p.position = t.localPosition;
    p.rotation = t.localRotation;
    p.scale = t.localScale;
    p.parent = parent;
    // An object seen for the first time is where it was made, not moving.
    if (!fresh) p.changedFrame = frame_;
  }
  return p;
}

void DrawBatcher::Update() {
  ++frame_;
  RenderService& rs = RenderState();
  // The renderers that may take part.
  std::vector<Renderer*>& eligible = eligible_;
  eligible.clear();
  for (Renderer* r : rs.renderers) {
    if (typeid(*r) != typeid(MeshRenderer) || !r->isActiveAndEnabled()) continue;
    std::shared_ptr<Mesh> mesh = r->mesh();
    if (!mesh || mesh->indices.empty() || mesh->vertexCount() > kMaxMeshVertices || mesh->subMeshCount() > 8) continue;
    eligible.push_back(r);
  }
  // How many renderers each object carries below it (first visit also notes its pose).
  for (Renderer* r : eligible)
    for (const GameObject* g = &r->gameObject(); g;) {
      ++Pose(g).renderersBelow;
      const Transform* p = g->transform.parent();
      g = p ? &p->gameObject() : nullptr;
    }

  for (auto& [key, b] : batches_) b.seenFrame = -1;
  const Camera* cam = Camera::main();
  shadowCandidates_.clear();
  seeThrough_.clear();
  // The anchor met last (a model's renderers come one after another) and its world matrix and scale.
  const GameObject* lastAnchor = nullptr;
  Matrix4 anchorWorld(1.0f);
  float anchorScale = 1.0f;
  for (Renderer* r : eligible) {
    // Up to the anchor: an object that moves, or one that carries a whole model.
    Matrix4 toAnchor(1.0f);
    const GameObject* anchor = nullptr;
    for (const GameObject* g = &r->gameObject(); g;) {
      const PoseRecord& p = poses_[g];
      if (frame_ - p.changedFrame < kSettleFrames || p.renderersBelow >= kModelRenderers) {
        anchor = g;
        break;
      }
      toAnchor = g->transform.localMatrix() * toAnchor;
      const Transform* parent = g->transform.parent();
      g = parent ? &parent->gameObject() : nullptr;
    }
    const std::shared_ptr<Mesh> source = r->mesh();
    std::shared_ptr<Mesh> mesh = source;
    const auto& materials = r->sharedMaterials();
    // Casts with its model's shadow: anchored, and every material it is drawn with opaque.
    bool shadowCandidate = anchor && r->castShadows && !materials.empty();
    for (const std::shared_ptr<Material>& m : materials)
      if (!m || m->isSky || SeeThrough(*m)) shadowCandidate = false;
    // Small on the main camera's screen: a coarser stand-in. Measured in the anchor's frame,
    // so a model turning as a whole keeps its choice.
    const Bounds local = source->bounds().Transformed(toAnchor);
    float pixels = -1.0f;
    if (cam && (source->HasStandIns() || shadowCandidate)) {
      if (anchor != lastAnchor || !anchor) {
        lastAnchor = anchor;
        anchorWorld = anchor ? anchor->transform.localToWorldMatrix() : Matrix4(1.0f);
        anchorScale = anchor ? std::max({glm::length(Vector3(anchorWorld[0])), glm::length(Vector3(anchorWorld[1])),
                                         glm::length(Vector3(anchorWorld[2]))})
                             : 1.0f;
      }
      const Vector3 where = Vector3(anchorWorld * Vector4(local.center, 1.0f));
      pixels = 2.0f * glm::length(local.extents) * anchorScale * cam->PixelsPerUnitAt(where);
      if (source->HasStandIns()) mesh = Mesh::ForPixels(source, pixels);
    }
    if (shadowCandidate) {
      const std::shared_ptr<Mesh>& outline =
          pixels >= 0 && source->HasStandIns() ? Mesh::ForPixels(source, pixels * kShadowDetail)
                                                                             : mesh;
      Key shadowKey{};
      shadowKey.anchor = anchor;
      shadowKey.layer = r->layer();
      shadowKey.castShadows = true;
      shadowCandidates_.push_back(ShadowCandidate{Member{r, -1, outline.get(), outline->version, toAnchor}, shadowKey, local, pixels});
    }
    Key key{};
    key.anchor = anchor;
    key.layer = r->layer();
    key.castShadows = r->castShadows;
    key.receiveShadows = r->receiveShadows;
    key.shadowCastDistance = r->shadowCastDistance;
    if (!anchor) {
      const Vector3 c = Vector3(toAnchor * Vector4(mesh->bounds().center, 1.0f)) / kWorldCell;
      key.cell = {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::floor(c.z))};
    }
    const int subMeshes = mesh->subMeshCount();
    for (int s = 0; s < subMeshes; ++s) {
      if (materials.empty()) break;
      const std::shared_ptr<Material>& m = materials[std::min<size_t>(static_cast<size_t>(s), materials.size() - 1)];
      if (!m || m->isSky) continue;
      key.material = m.get();
      Batch& b = batches_[key];
      if (b.seenFrame != frame_) {
        b.seenFrame = frame_;
        b.material = m;
        b.anchor = anchor;
        b.next.clear();
      }
      b.next.push_back(Member{r, s, mesh.get(), mesh->version, toAnchor});
    }
  }

  memberOf_.clear();
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& b = it->second;
    if (b.seenFrame != frame_) {
      it = batches_.erase(it);
      continue;
    }
    if (b.next != b.members) {
      b.members.swap(b.next);
      b.serial = b.members.front().renderer->serial();
      if (b.members.size() > 1) Rebuild(b);
      else b.merged.reset();
    }
    if (b.merged)
      for (size_t i = 0; i < b.members.size(); ++i)
        memberOf_.push_back({SlotKey(b.members[i].renderer, b.members[i].subMesh), Slot{&b, static_cast<int>(i)}});
    ++it;
  }
  std::sort(memberOf_.begin(), memberOf_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  UpdateShadows();
  // Forget objects not seen for a while (destroyed, or no longer carrying renderers).
  if (frame_ % 300 == 0)
    for (auto it = poses_.begin(); it != poses_.end();) it = frame_ - it->second.seenFrame > 300 ? poses_.erase(it) : ++it;
}

bool DrawBatcher::SeeThrough(const Material& m) {
  // A scene has a handful of materials shared by hundreds of parts: each is asked once a frame.
  for (const auto& [material, transparent] : seeThrough_)
    if (material == &m) return transparent;
  const bool transparent = m.drawState().transparent;
  if (seeThrough_.size() < kSeeThroughCacheSize) seeThrough_.emplace_back(&m, transparent);
  return transparent;
}

void DrawBatcher::UpdateShadows() {
  shadowOf_.clear();
  for (auto& [key, b] : shadowBatches_) b.seenFrame = -1;
  // Each model's size first, then which of its parts are big enough to cast.
  for (const ShadowCandidate& c : shadowCandidates_) {
    Batch& b = shadowBatches_[c.key];
    if (b.seenFrame != frame_) {
      b.seenFrame = frame_;
      b.anchor = c.key.anchor;
      b.box = Bounds::Empty();
      b.next.clear();
    }
    b.box.Encapsulate(c.local);
  }
  for (const ShadowCandidate& c : shadowCandidates_) {
    Batch& b = shadowBatches_[c.key];
    const float modelDiagonal = 2.0f * glm::length(b.box.extents);
    const bool small = c.pixels >= 0 && c.pixels < kShadowMinPartPixels &&
                       2.0f * glm::length(c.local.extents) < kShadowMinPartShare * modelDiagonal;
    if (small)
      shadowOf_.emplace_back(c.member.renderer, nullptr);
    else
      b.next.push_back(c.member);
  }
  for (auto it = shadowBatches_.begin(); it != shadowBatches_.end();) {
    Batch& b = it->second;
    if (b.seenFrame != frame_) {
      it = shadowBatches_.erase(it);
      continue;
    }
    if (b.next != b.members) {
      b.members.swap(b.next);
      if (b.members.size() > 1) {
        b.serial = b.members.front().renderer->serial();
        Rebuild(b);
        b.merged->name = "shadow of " + b.anchor->name;
        b.parts.clear();
        for (const Member& m : b.members) b.parts.push_back(m.mesh->bounds().Transformed(m.toAnchor));
      } else {
        b.merged.reset();
      }
    }
    if (b.merged)
      for (const Member& m : b.members) shadowOf_.emplace_back(m.renderer, &b);
    ++it;
  }
  std::sort(shadowOf_.begin(), shadowOf_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void DrawBatcher::Rebuild(Batch& b) {
  auto merged = std::make_shared<Mesh>();
  merged->name = "batch " + (b.material ? b.material->name : std::string("(none)"));
  size_t vertices = 0, indices = 0;
  for (const Member& m : b.members) {
    vertices += m.mesh->positions.size();
    indices += m.subMesh < 0 ? m.mesh->indices.size() : static_cast<size_t>(m.mesh->GetSubMesh(m.subMesh).indexCount);
  }
  merged->positions.reserve(vertices);
  merged->normals.reserve(vertices);
  merged->uvs.reserve(vertices);
  merged->indices.reserve(indices);
  b.runs.clear();
  for (const Member& m : b.members) {
    const int firstIndex = static_cast<int>(merged->indices.size());
    const Mesh& src = *m.mesh;
    const uint32_t base = static_cast<uint32_t>(merged->positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.toAnchor)));
    for (size_t v = 0; v < src.positions.size(); ++v) {
      merged->positions.push_back(Vector3(m.toAnchor * Vector4(src.positions[v], 1.0f)));
      Vector3 n = v < src.normals.size() ? normalMatrix * src.normals[v] : Vector3(0, 1, 0);
      const float len = glm::length(n);
      merged->normals.push_back(len > 1e-12f ? n / len : Vector3(0, 1, 0));
      merged->uvs.push_back(v < src.uvs.size() ? src.uvs[v] : Vector2(0.0f));
    }
    // A mirrored part turns its triangles round, so they face out in the merged mesh too.
    const bool mirrored = glm::determinant(glm::mat3(m.toAnchor)) < 0;
    const SubMesh sm = m.subMesh < 0 ? SubMesh{0, static_cast<int>(src.indices.size())} : src.GetSubMesh(m.subMesh);
    for (int i = 0; i + 2 < sm.indexCount; i += 3) {
      const size_t at = static_cast<size_t>(sm.firstIndex + i);
      const uint32_t a = src.indices[at], c = src.indices[at + 1], d = src.indices[at + 2];
      if (a >= src.positions.size() || c >= src.positions.size() || d >= src.positions.size()) continue;
      merged->indices.insert(merged->indices.end(), {base + a, mirrored ? base + d : base + c, mirrored ? base + c : base + d});
    }
    b.runs.push_back(SubMesh{firstIndex, static_cast<int>(merged->indices.size()) - firstIndex});
  }
  merged->Apply();
  // Drawn only: the GPU copy is all the frame needs, and a change to a part merges anew.
  merged->drawOnly = true;
  b.merged = std::move(merged);
  ++builds_;
}

void DrawBatcher::Apply(const Camera& camera, CameraDrawList& list) const {
  if (memberOf_.empty() && shadowOf_.empty()) return;
  const Matrix4 view = camera.viewMatrix();
  auto replace = [&](std::vector<DrawItem>& items) {
    std::vector<DrawItem>& out = applyOut_;
    out.clear();
    // The groups met so far in this list, with their members in it.
    std::vector<std::pair<const Batch*, size_t>>& seen = applySeen_;  // batch, its item in `out`
    std::vector<std::vector<int>>& members = applyMembers_;
    seen.clear();
    for (DrawItem& item : items) {
      const Slot* slot = FindSlot(SlotKey(item.renderer, item.subMesh));
      if (!slot) {
        out.push_back(std::move(item));
        continue;
      }
      const Batch* b = slot->batch;
      size_t k = 0;
      while (k < seen.size() && seen[k].first != b) ++k;
      if (k < seen.size()) {
        members[k].push_back(slot->member);
        continue;
      }
      seen.emplace_back(b, out.size());
      if (members.size() < seen.size()) members.emplace_back();
      members[seen.size() - 1].assign(1, slot->member);
      DrawItem merged = std::move(item);
      merged.mesh = b->merged;
      merged.subMesh = 0;
      merged.material = b->material;
      merged.model = b->anchor ? b->anchor->transform.localToWorldMatrix() : Matrix4(1.0f);
      merged.worldBounds = b->merged->bounds().Transformed(merged.model);
      merged.depth = (view * Vector4(merged.worldBounds.center, 1.0f)).z;
      merged.serial = b->serial;
      out.push_back(std::move(merged));
    }
    // Members out of view stay out: only the runs of those in the list are drawn, neighbours
    // joined into one run.
    for (size_t k = 0; k < seen.size(); ++k) {
      const Batch* b = seen[k].first;
      std::vector<int>& ms = members[k];
      if (ms.size() == b->members.size()) continue;
      std::sort(ms.begin(), ms.end());
      std::vector<SubMesh>& ranges = out[seen[k].second].ranges;
      for (int m : ms) {
        const SubMesh& run = b->runs[static_cast<size_t>(m)];
        if (!ranges.empty() && ranges.back().firstIndex + ranges.back().indexCount == run.firstIndex)
          ranges.back().indexCount += run.indexCount;
        else
          ranges.push_back(run);
      }
    }
    items.swap(out);
  };
  replace(list.opaque);
  replace(list.transparent);
  // A model casts with one draw of its shadow mesh; its small parts cast nothing.
  if (!shadowOf_.empty()) {
    std::vector<DrawItem>& out = applyOut_;
    out.clear();
    std::vector<const Batch*> emitted;
    for (DrawItem& item : list.shadowCasters) {
      auto it = std::lower_bound(shadowOf_.begin(), shadowOf_.end(), item.renderer,
                                 [](const auto& e, const Renderer* r) { return e.first < r; });
      if (it == shadowOf_.end() || it->first != item.renderer) {
        out.push_back(std::move(item));
        continue;
      }
      const Batch* b = it->second;
      if (!b || std::find(emitted.begin(), emitted.end(), b) != emitted.end()) continue;
      emitted.push_back(b);
      DrawItem merged = std::move(item);
      // No renderer: the item is whole already and not to be merged again below.
      merged.renderer = nullptr;
      merged.mesh = b->merged;
      merged.subMesh = 0;
      merged.ranges.clear();
      merged.model = b->anchor->transform.localToWorldMatrix();
      merged.worldBounds = Bounds::Empty();
      for (const Bounds& part : b->parts) merged.worldBounds.Encapsulate(part.Transformed(merged.model));
      merged.depth = (view * Vector4(merged.worldBounds.center, 1.0f)).z;
      merged.serial = b->serial;
      out.push_back(std::move(merged));
    }
    list.shadowCasters.swap(out);
  }
  replace(list.shadowCasters);
  // What was left in the scratch list (merged members) holds meshes and materials: let go.
  applyOut_.clear();
  SortDrawList(list);
}

const DrawBatcher::Slot* DrawBatcher::FindSlot(uint64_t key) const {
  auto it = std::lower_bound(memberOf_.begin(), memberOf_.end(), key, [](const auto& e, uint64_t k) { return e.first < k; });
  return it != memberOf_.end() && it->first == key ? &it->second : nullptr;
}

int DrawBatcher::shadowBatchCount() const {
  int n = 0;
  for (const auto& [key, b] : shadowBatches_) n += b.merged ? 1 : 0;
  return n;
}

int DrawBatcher::batchCount() const {
  int n = 0;
  for (const auto& [key, b] : batches_) n += b.merged ? 1 : 0;
  return n;
}

DrawBatcher& Batcher() { return Engine::Get().Service<DrawBatcher>(); }

}  // namespace engine
