// Internal to engine_backends: GPU copies of meshes and textures. A copy is made on first use,
// made again when the CPU side's version changes, and deleted some frames after the CPU side is
// gone (a weak pointer tells).
#pragma once
#include <memory>
#include <unordered_map>

#include "backends/GlCommon.h"
#include "render/Mesh.h"
#include "render/Texture.h"

namespace engine::gl {

struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  int version = -1;
  GLuint vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  size_t bytes = 0;
};

struct GpuTexture {
  std::weak_ptr<const Texture> source;
  int version = -1;
  bool linear = true, repeat = false, mipmapped = true;
  GLuint id = 0;
  int width = 0, height = 0;
  int bytesPerPixel = 4;  // 1 for alpha-only pictures
  int dropped = 0;        // finest mipmap levels left out (see ResourceCache::Texture)
};

class ResourceCache {
 public:
  ResourceCache();
  ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  /// The GPU mesh, uploaded when new or changed; nullptr for an empty mesh.
  const GpuMesh* Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
  /// The GPU texture name; the white texture for nullptr. `dropLevels` finest mipmap levels may
  /// be left out where the caller knows they are never sampled (a picture drawn at half its size
  /// or less reads level 1 and coarser): a quarter of the memory per level. A texture once
  /// uploaded coarser is uploaded again finer when a later call needs it, never coarser again
  /// until its pixels change.
  GLuint Texture(const std::shared_ptr<const engine::Texture>& texture, int dropLevels = 0);
  /// Whether the texture has a GPU copy of its current pixels (Texture would upload nothing).
  bool HasTexture(const std::shared_ptr<const engine::Texture>& texture) const;
  /// Lets the texture's GPU copy go (if it has one); a later Texture call uploads it again.
  void Forget(const std::shared_ptr<const engine::Texture>& texture);
  /// The most levels Texture may leave out.
  static constexpr int kMaxDroppedLevels = 2;
  GLuint white() const { return white_; }
  /// Smooth pictures blend two mipmap levels (trilinear) unless this is off: then the nearer
  /// level is filtered alone, which costs half on a software rasteriser and is hard to tell.
  void SetBlendMipmapLevels(bool on) { blendMipmaps_ = on; }
  /// Mipmaps averaged on the CPU (render/Mipmap.h) instead of drawn by the driver: a software
  /// rasteriser draws them, compiling shaders for it on the first pictures.
  void SetCpuMipmaps(bool on) { cpuMipmaps_ = on; }
  /// Deletes copies whose source is gone, on the frame after it went: a screen left behind
  /// frees its pictures before the next one uploads its own. Call once a frame.
  void Collect();

  int meshCount() const { return static_cast<int>(meshes_.size()); }
  /// Bytes held by the GPU copies (textures with their mipmaps).
  size_t meshBytes() const;
  size_t textureBytes() const;
  int textureCount() const { return static_cast<int>(textures_.size()); }

 private:
  static void Upload(GpuMesh& g, const engine::Mesh& m);
  void Upload(GpuTexture& g, const engine::Texture& t, int drop);
  static void Release(GpuMesh& g);
  static void Release(GpuTexture& g);
  template <class Copies>
  static void Sweep(Copies& copies);

  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const engine::Texture*, GpuTexture> textures_;
  GLuint white_ = 0;
  bool textureStorage_ = false;  // glTexStorage2D is there (GL 4.2, ES 3.0 or the extension)
  bool blendMipmaps_ = true;
  bool cpuMipmaps_ = false;
  // Meshes and textures destroyed (anywhere) when the cache last looked: nothing it holds can
  // have lost its source while these stay the same.
  long long meshesGone_ = 0, texturesGone_ = 0;
};

}  // namespace engine::gl
