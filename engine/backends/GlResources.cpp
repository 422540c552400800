// Uploading meshes (interleaved position, normal, uv) and textures (rows flipped so that uv
// (0, 0) is the bottom-left of the picture, as render/Texture.h promises).
#include "backends/GlResources.h"

#include "core/Log.h"
#include "render/Mipmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::gl {
namespace {

// Pictures smaller than this on either side are always uploaded whole (little to gain).
constexpr int kMinDroppableSide = 64;

// How many of the finest levels a picture may leave out: only smooth colour pictures big
// enough to matter (the glyph atlas and blocky pictures are drawn texel for texel).
// Levels of a full mipmap chain down to 1 x 1.
int MipmapLevels(int w, int h) {
  int levels = 1;
  while ((w | h) >> levels) ++levels;
  return levels;
}

int DroppableLevels(const engine::Texture& t, int wanted) {
  if (!t.filterLinear || !t.mipmaps || t.alphaOnly) return 0;
  int drop = 0;
  while (drop < std::min(wanted, ResourceCache::kMaxDroppedLevels) && (t.width >> (drop + 1)) >= kMinDroppableSide / 2 &&
         (t.height >> (drop + 1)) >= kMinDroppableSide / 2)
    ++drop;
  return drop;
}

}  // namespace

ResourceCache::ResourceCache() {
  textureStorage_ = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ResourceCache::~ResourceCache() {
  for (auto& [k, g] : meshes_) Release(g);
  for (auto& [k, g] : textures_) Release(g);
  if (white_) glDeleteTextures(1, &white_);
}

void ResourceCache::Release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g.vao = g.vbo = g.ibo = 0;
}

void ResourceCache::Release(GpuTexture& g) {
  if (g.id) glDeleteTextures(1, &g.id);
  g.id = 0;
}

void ResourceCache::Upload(GpuMesh& g, const engine::Mesh& m) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  const size_t n = m.positions.size();
  std::vector<float> data(n * 8);
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * 8];
    const Vector3& p = m.positions[i];
    Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
    Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2(0);
    d[0] = p.x, d[1] = p.y, d[2] = p.z, d[3] = nn.x, d[4] = nn.y, d[5] = nn.z, d[6] = uv.x, d[7] = uv.y;
  }
  // An index past the vertices would make the GPU read outside the buffer: such a mesh is not
  // drawn at all (dropping triangles would shift the sub-mesh ranges).
  bool valid = true;
  for (uint32_t i : m.indices)
    if (i >= n) valid = false;
  if (!valid) {
    Log::Warning("mesh " + m.name + " has indices past its vertices; not drawn");
    g.indexCount = 0;
    g.version = m.version;
    return;
  }
  const std::vector<uint32_t>& idx = m.indices;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(idx.size());
  g.version = m.version;
  g.bytes = data.size() * sizeof(float) + idx.size() * sizeof(uint32_t);
  // A draw-only mesh (merged parts) is held here from now on.
  m.ReleaseVertices();
}

void ResourceCache::Upload(GpuTexture& g, const engine::Texture& t, int drop) {
  // A fresh name each time: storage made once for all levels cannot be remade.
  if (g.id) glDeleteTextures(1, &g.id);
  glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  int w = t.width, h = t.height;
  const bool mipmapped = t.filterLinear && t.mipmaps;
  const bool haveAlpha = t.alphaOnly && w > 0 && h > 0 && t.alpha.size() >= static_cast<size_t>(w) * h;
  // Level 0, bottom row first: one channel for an alpha-only picture (read back as white with
  // that alpha), else RGBA.
  std::vector<uint8_t> level, next;
  bool uploaded = false;
  if (haveAlpha || (!t.alphaOnly && t.PixelsBottomUp(level))) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int channels = t.alphaOnly ? 1 : 4;
    const GLint internal = t.alphaOnly ? GL_R8 : GL_RGBA8;
    const GLenum format = t.alphaOnly ? GL_RED : GL_RGBA;
    if (t.alphaOnly) {
      level.resize(static_cast<size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        std::memcpy(&level[static_cast<size_t>(h - 1 - y) * w], &t.alpha[static_cast<size_t>(y) * w], static_cast<size_t>(w));
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + c, swizzle[c]);
    } else {
      // The picture can be read again from its file: the copy turned over is all the upload
      // needs, and a decoded one need not be held through the levels' and the driver's own.
      t.ReleasePixels();
      // The finest levels nobody reads are left out.
      for (int d = 0; d < drop; ++d) {
        HalvePicture(level, w, h, 4, next, w, h);
        level.swap(next);
      }
      const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
      for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + c, swizzle[c]);
    }
    // Storage for every level at once where the driver can: given level by level, the driver
    // keeps each level apart until the texture is first drawn and then copies them into one
    // block, so a texture uploaded ahead of its first use (a sky got ready before it shows) would
    // hold its memory nearly twice over.
    if (textureStorage_) glTexStorage2D(GL_TEXTURE_2D, mipmapped ? MipmapLevels(w, h) : 1, internal, w, h);
    auto setLevel = [&](int l, int lw, int lh) {
      if (textureStorage_)
        glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, lw, lh, format, GL_UNSIGNED_BYTE, level.data());
      else
        glTexImage2D(GL_TEXTURE_2D, l, internal, lw, lh, 0, format, GL_UNSIGNED_BYTE, level.data());
    };
    setLevel(0, w, h);
    if (mipmapped && cpuMipmaps_) {
      int lw = w, lh = h;
      for (int l = 1; lw > 1 || lh > 1; ++l) {
        HalvePicture(level, lw, lh, channels, next, lw, lh);
        level.swap(next);
        setLevel(l, lw, lh);
      }
    }
    uploaded = true;
  } else {
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
  if (mipmapped) {
    if (!uploaded || !cpuMipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, blendMipmaps_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else if (t.filterLinear) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  GLint wrap = t.wrapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t.version;
  g.linear = t.filterLinear;
  g.mipmapped = t.mipmaps;
  g.repeat = t.wrapRepeat;
  g.width = w;
  g.height = h;
  g.bytesPerPixel = t.alphaOnly ? 1 : 4;
  g.dropped = drop;
}

const GpuMesh* ResourceCache::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  GpuMesh& g = meshes_[mesh.get()];
  // An expired source at this address is an old mesh: this one is new.
  if (g.source.expired() || g.version != mesh->version) {
    g.source = mesh;
    Upload(g, *mesh);
  }
  return g.indexCount > 0 ? &g : nullptr;
}

namespace {

// The GPU copy no longer shows the texture (or shows another one that lived at its address).
bool Stale(const GpuTexture& g, const engine::Texture& t) {
  return g.source.expired() || g.version != t.version || g.linear != t.filterLinear || g.mipmapped != t.mipmaps ||
         g.repeat != t.wrapRepeat ||
         (g.bytesPerPixel == 1) != t.alphaOnly;
}

}  // namespace

bool ResourceCache::HasTexture(const std::shared_ptr<const engine::Texture>& texture) const {
  if (!texture) return true;
  const auto it = textures_.find(texture.get());
  return it != textures_.end() && !Stale(it->second, *texture);
}

GLuint ResourceCache::Texture(const std::shared_ptr<const engine::Texture>& texture, int dropLevels) {
  if (!texture) return white_;
  GpuTexture& g = textures_[texture.get()];
  const int drop = DroppableLevels(*texture, dropLevels);
  if (Stale(g, *texture)) {
    g.source = texture;
    Upload(g, *texture, drop);
  } else if (drop < g.dropped) {
    Upload(g, *texture, drop);
  }
  return g.id;
}

void ResourceCache::Forget(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture) return;
  const auto it = textures_.find(texture.get());
  if (it == textures_.end()) return;
  Release(it->second);
  textures_.erase(it);
}

size_t ResourceCache::meshBytes() const {
  size_t n = 0;
  for (const auto& [k, g] : meshes_) n += g.bytes;
  return n;
}

size_t ResourceCache::textureBytes() const {
  size_t n = 0;
  for (const auto& [k, g] : textures_) n += static_cast<size_t>(g.width) * g.height * g.bytesPerPixel * (g.linear && g.mipmapped ? 4 : 3) / 3;
  return n;
}

void ResourceCache::Collect() {
  const long long meshesGone = engine::Mesh::goneCount(), texturesGone = engine::Texture::goneCount();
  if (meshesGone != meshesGone_) Sweep(meshes_);
  if (texturesGone != texturesGone_) Sweep(textures_);
  meshesGone_ = meshesGone;
  texturesGone_ = texturesGone;
}

template <class Copies>
void ResourceCache::Sweep(Copies& copies) {
  for (auto it = copies.begin(); it != copies.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = copies.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
