// Draws the current engine's frame with OpenGL: every enabled camera in depth order (clear, the
// active scene's sky, opaque then transparent renderers, the main light with ambient light and
// shadows within the shadow distance, the outline glow of highlighters), then the user
// interface's draw list and the debug overlay lines (Dear ImGui). The frame is drawn into an
// offscreen image (resolved when multisampled) and copied to the window; the image is kept, and
// a frame draws again only the parts of the screen that changed since the one before (see
// render/FrameDamage.h). The sky is drawn once into a picture of its own and copied while it
// stays the same; the pictures of the skies the scene names as coming up are uploaded ahead.
// Needs a current GL 3.3 core or ES 3.0 context (see backends/Window.h); no GL types here.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace engine {

struct RenderStats {
  int cameras = 0;
  /// Every draw of the frame (shadow map, sky, meshes, glow, interface).
  int drawCalls = 0;
  /// Triangles of the meshes in the cameras' views.
  int triangles = 0;
  int shadowCasters = 0;
  int glowingObjects = 0;
  int uiTriangles = 0;
  /// Draws and triangles of the shadow map alone.
  int shadowDrawCalls = 0;
  int shadowTriangles = 0;
  /// 1 when the shadow map was drawn again this frame, 0 when the one drawn before still held.
  int shadowMapsDrawn = 0;
  /// 1 when the sky's picture was drawn again this frame (a new sky), 0 when it was copied.
  int skyPicturesDrawn = 0;
  /// Draws of the meshes in the cameras' views (opaque and transparent).
  int meshDrawCalls = 0;
  int uiDrawCalls = 0;
  /// GPU copies held: textures (with mipmaps), meshes, and the frame's own buffers (offscreen
  /// frame, sky picture, shadow map), in bytes.
  size_t textureBytes = 0;
  size_t meshBytes = 0;
  size_t bufferBytes = 0;
  int textures = 0;
  /// Pixels drawn again this frame (the rest was kept from the frame before).
  long long redrawnPixels = 0;
  /// The pieces the frame was handed to the GPU in: 1, or more on a software rasteriser, which
  /// takes a busy frame in a few thousand triangles at a time so as to hold less of it at once.
  int pieces = 0;
};

/// The steps of a frame, in the order they are drawn.
/// Lists: working out what each camera draws (CPU only).
enum class RenderPass { Clear, Lists, Shadow, Sky, Opaque, Transparent, Glow, Ui, Copy };
constexpr int kRenderPassCount = 9;
const char* RenderPassName(RenderPass pass);

/// Where one frame's time went, per step (summed over cameras). Filled only while profiling.
struct FrameProfile {
  struct Pass {
    double cpuMs = 0;  ///< issuing the step's GL calls
    double gpuMs = 0;  ///< from the step's start until the GPU had finished it
  };
  std::array<Pass, kRenderPassCount> passes{};
  double totalMs = 0;  ///< the whole of Render, finishes included
};

struct OverlayText {
  std::string text;  ///< UTF-8
  Color color;
};

class GlRenderer {
 public:
  /// Makes the renderer for the current context; nullptr and the reason when the shaders do not
  /// build.
  static std::unique_ptr<GlRenderer> Create(std::string* error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Draws one frame of width × height pixels and copies it to the current default framebuffer.
  void Render(int width, int height);
  /// A frame that is stepped but not drawn: keeps what drawing learns from frame to frame (which
  /// models hold still and are merged) as it would be had the frame been drawn.
  void SkipFrame();
  /// Waits until the GPU has finished all drawing so far (benchmarks time whole frames).
  void Finish();
  /// Profiling: each step of the frame is timed and waited for (glFinish) before the next, so
  /// the times say where a frame goes. Slows the frame down a little; for measuring only.
  void SetProfiling(bool on);
  /// The last frame's times per step (zero unless profiling).
  const FrameProfile& profile() const;
  /// Lines for the debug overlay of the next frames.
  void SetOverlayLines(std::vector<OverlayText> lines);

  /// Draws the plain way, for comparing looks and times: every renderer on its own, no coarser
  /// stand-ins, lit per pixel, the sky, a full-size shadow map and the whole frame drawn every
  /// frame.
  void SetPlain(bool on);
  /// Hands each frame to the GPU whole instead of in pieces of a few thousand triangles (what a
  /// software rasteriser gets by default: it then holds less memory). The picture is the same;
  /// for comparing.
  void SetWholeFrames(bool on);
  /// The next frame is drawn whole, nothing kept of the one before (for comparing a frame drawn
  /// in parts with the same frame drawn whole).
  void RedrawAll();
  /// The last frame as RGBA pixels, row 0 = top; false before the first frame.
  bool ReadLastFrame(int& width, int& height, std::vector<uint8_t>& rgba);
  /// Writes the last frame as a PNG file.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  const RenderStats& stats() const;
  /// The names of the shader programs built so far ("ui", "vertex-lit mesh", "shadow", "sky",
  /// "glow", "mesh"): each is built the first time something is drawn with it.
  std::vector<std::string> programsBuilt() const;
  /// "OpenGL 4.5 (Core Profile) Mesa …" or "OpenGL ES 3.2 Mesa …".
  std::string contextDescription() const;

 private:
  GlRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
