// The OpenGL frame: cameras, sky, shadow map, meshes, glow outlines, user interface, overlay.
#include "backends/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "backends/GlCommon.h"
#include "backends/GlResources.h"
#include "backends/GlShaders.h"
#include "backends/ImGuiOverlay.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "render/Camera.h"
#include "render/DrawBatcher.h"
#include "render/FrameDamage.h"
#include "render/Highlighter.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Quality.h"
#include "render/RenderList.h"
#include "render/RenderService.h"
#include "render/ShadowReuse.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "ui/UiDrawList.h"

namespace engine {

namespace {

// Used when the scene has no light: soft and warm, from the upper left.
constexpr Color kDefaultLightColor{1.0f, 0.97f, 0.92f, 1.0f};
constexpr float kDefaultLightIntensity = 0.85f;
constexpr float kDefaultShadowStrength = 0.55f;
// Depth bias of the shadow pass (polygon offset factor and units).
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
// The smallest shadow map made for a fitted caster, texels a side.
constexpr int kMinShadowMapSize = 256;
// The sides a fitted shadow map is made in: steps of 1.5 and 4/3, so that the map is never
// much larger than the caster needs (a whole power of two more could cost four times the
// memory), yet its size changes seldom as the view moves.
constexpr int kShadowMapSides[] = {256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096};
// Shadow depths are kept in 16 bits: half the memory of 24 (which the software rasteriser
// stores in 32), and plenty over a map fitted to its casters.
constexpr size_t kShadowTexelBytes = 2;
// A second sky picture, holding the sky coming up next, is kept where a picture takes no more
// than this (at 540 x 960 one takes 2 MB, at 1080 x 1920 8 MB).
constexpr size_t kSpareSkyPictureBytes = size_t{4} << 20;
// A sky drawn ahead is drawn in this many bands of rows, one a frame: a whole view drawn at once
// would make that frame as slow as a switch drawn on the spot.
constexpr int kSkyAheadBands = 4;
// The glow is drawn as rings of growing width and fading strength (fractions of the width and
// of the glow's alpha).
constexpr float kGlowRingWidth[3] = {0.45f, 0.75f, 1.0f};
constexpr float kGlowRingAlpha[3] = {0.95f, 0.55f, 0.25f};

GLenum ToGl(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

void SetUniform(GLint loc, const Matrix4& m) {
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}
void SetUniform(GLint loc, const glm::mat3& m) {
  if (loc >= 0) glUniformMatrix3fv(loc, 1, GL_FALSE, &m[0][0]);
}
void SetUniform(GLint loc, Vector2 v) {
  if (loc >= 0) glUniform2f(loc, v.x, v.y);
}
void SetUniform(GLint loc, Vector3 v) {
  if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void SetUniform(GLint loc, Vector4 v) {
  if (loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
}
void SetUniform(GLint loc, float v) {
  if (loc >= 0) glUniform1f(loc, v);
}
void SetUniform(GLint loc, int v) {
  if (loc >= 0) glUniform1i(loc, v);
}
Vector3 Rgb(Color c) { return Vector3(c.r, c.g, c.b); }


Vector4 Rgba(Color c) { return Vector4(c.r, c.g, c.b, c.a); }

// The light the frame uses (the scene's main directional light or our default).
struct FrameLight {
  Vector3 direction;
  Vector3 color;
  bool shadows;
  bool softShadows;
  float shadowStrength;
  int cullingMask;
};

// Everything a sky's picture depends on.
struct SkyKey {
  const Material* material = nullptr;
  const Texture* texture = nullptr;
  int textureVersion = -1;
  int width = 0, height = 0;
  float values[22] = {};
  bool operator==(const SkyKey& o) const {
    return material == o.material && texture == o.texture && textureVersion == o.textureVersion && width == o.width &&
           height == o.height && std::equal(std::begin(values), std::end(values), std::begin(o.values));
  }
};

SkyKey MakeSkyKey(const Material& sky, int w, int h) {
  SkyKey key;
  key.material = &sky;
  key.texture = sky.mainTexture.get();
  key.textureVersion = sky.mainTexture ? sky.mainTexture->version : -1;
  key.width = w;
  key.height = h;
  const Color cs[] = {sky.color, sky.skyTop, sky.skyHorizon, sky.skySunColor};
  int k = 0;
  for (const Color& c : cs)
    for (float v : {c.r, c.g, c.b, c.a}) key.values[k++] = v;
  key.values[k++] = sky.skyExponent;
  key.values[k++] = sky.skySunPosition.x;
  key.values[k++] = sky.skySunPosition.y;
  key.values[k++] = sky.skySunRadius;
  key.values[k++] = sky.isSky ? 1.0f : 0.0f;
  key.values[k++] = sky.mainTexture && !sky.mainTexture->isEmpty ? 1.0f : 0.0f;
  return key;
}

// Uniform locations of the mesh program, looked up once.
struct MeshUniforms {
  GLint model, viewProj, lightViewProj, normalMatrix, uvScaleOffset, texture, shadowMap, color, emission, lightDir,
      lightColor, ambient, cameraPos, smoothness, metallic, lit, receiveShadows, shadowStrength, shadowTexel,
      shadowSoft, alphaTest, alphaCutoff, premultiply, shadowNormalOffset, hasTexture;
  void Find(gl::Program& p) {
    hasTexture = p.Uniform("uHasTexture");
    model = p.Uniform("uModel");
    viewProj = p.Uniform("uViewProj");
    lightViewProj = p.Uniform("uLightViewProj");
    normalMatrix = p.Uniform("uNormalMatrix");
    uvScaleOffset = p.Uniform("uUvScaleOffset");
    texture = p.Uniform("uTexture");
    shadowMap = p.Uniform("uShadowMap");
    color = p.Uniform("uColor");
    emission = p.Uniform("uEmission");
    lightDir = p.Uniform("uLightDir");
    lightColor = p.Uniform("uLightColor");
    ambient = p.Uniform("uAmbient");
    cameraPos = p.Uniform("uCameraPos");
    smoothness = p.Uniform("uSmoothness");
    metallic = p.Uniform("uMetallic");
    lit = p.Uniform("uLit");
    receiveShadows = p.Uniform("uReceiveShadows");
    shadowStrength = p.Uniform("uShadowStrength");
    shadowTexel = p.Uniform("uShadowTexel");
    shadowSoft = p.Uniform("uShadowSoft");
    alphaTest = p.Uniform("uAlphaTest");
    alphaCutoff = p.Uniform("uAlphaCutoff");
    premultiply = p.Uniform("uPremultiply");
    shadowNormalOffset = p.Uniform("uShadowNormalOffset");
  }
};

}  // namespace

struct GlRenderer::Impl {
  gl::ContextInfo context;
  gl::ResourceCache cache;
  // Each built the first time it is drawn with: a screen with no outline glow, no shadow or no
  // sky of its own never pays for those programs.
  gl::Program pixelLitProgram{context, gl::shaders::kMeshVertex, gl::shaders::kMeshFragment, "mesh"};
  gl::Program shadowProgram{context, gl::shaders::kShadowVertex, gl::shaders::kShadowFragment, "shadow"};
  gl::Program skyProgram{context, gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, "sky"};
  gl::Program glowProgram{context, gl::shaders::kGlowVertex, gl::shaders::kGlowFragment, "glow"};
  gl::Program uiProgram{context, gl::shaders::kUiVertex, gl::shaders::kUiFragment, "ui"};
  // Meshes lit per pixel, and lit per vertex (software rasterisers): one variant for each mix
  // of picture, shadow and alpha test.
  MeshUniforms pixelLit{};
  static constexpr int kVertexLitVariants = 8;
  std::array<std::unique_ptr<gl::Program>, kVertexLitVariants> vertexLitPrograms;
  std::array<MeshUniforms, kVertexLitVariants> vertexLit{};
  bool perVertex = false;
  // Makes the mesh program of the draws that follow the pixel-lit one, or the vertex-lit one
  // for what a draw needs; false when it does not build.
  bool UsePixelLit() { return UseMeshProgram(pixelLitProgram, pixelLit); }
  bool UseVertexLitVariant(bool textured, bool shadowed, bool alphaTest);
  bool UseMeshProgram(gl::Program& p, MeshUniforms& u);
  // The program and uniforms meshes are drawn with this frame.
  gl::Program* meshProgram = nullptr;
  MeshUniforms mu{};
  // The plain way, for comparing: no merging, no stand-ins, lit per pixel, sky and shadow map
  // drawn in full every frame, an offscreen frame copied to the window.
  bool plain = false;
  GLuint emptyVao = 0;
  // The frame, drawn offscreen into frameFbo and copied to the window. It is kept from frame to
  // frame: a frame draws again only the parts of the screen that changed (see FrameDamage.h).
  // With multisampling it is resolved into resolveFbo, which then holds the last frame for
  // screenshots and the copy to the window.
  GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;  // frameColor: a picture, or with samples a buffer
  GLuint resolveFbo = 0, resolveColor = 0;
  int frameWidth = 0, frameHeight = 0, frameSamples = -1;
  bool haveFrame = false;
  // The framebuffer this frame is drawn into.
  GLuint Target() const { return frameFbo; }
  // The frame and the sky's pictures are kept upside down (their first row is the top of the
  // screen) and in the window's byte order (blue first, on desktop GL), as the window keeps its
  // pixels: the copy of the frame to the window, which turns it the right way up, is then a
  // plain copy of memory on a software rasteriser rather than a pass over every pixel. Drawing
  // turns y over on the way in: meshes through their projection, the sky and the interface in
  // their shaders, rectangles here.
  int FlippedY(int y, int height) const { return frameHeight - y - height; }
  void Scissor(const PixelRect& r) const { glScissor(r.x0, FlippedY(r.y0, r.y1 - r.y0), r.x1 - r.x0, r.y1 - r.y0); }
  // A colour picture of the frame's kind for a framebuffer: w x h, upside down, in the
  // window's byte order.
  GLuint MakeFramePicture(int w, int h) const;
  // What changed since the frame before, and the parts of the screen drawn again this frame.
  FrameDamage damage;
  std::vector<PixelRect> regions;
  // Set when nothing of the frame before may be kept (RedrawAll, a new frame buffer); then the
  // shadow map too is drawn whole this frame (with the projection it had, if that still fits).
  bool redrawAll = true;
  bool drawingAll = false;
  // Everything outside the fingerprinted meshes and interface that decides the picture.
  uint64_t lastViewFingerprint = 0;
  // Screen rectangles of this frame's meshes (in the camera's lists' order) and interface
  // commands.
  std::vector<PixelRect> opaqueRects, transparentRects, uiRects;
  // The sky, drawn once into a picture of its own and copied while nothing about it changes.
  // A scene that switches its sky in the middle of a scroll (the hub's carousel has one per
  // dinosaur) names the skies coming up, nearest first: the nearest is drawn ahead into a spare
  // picture, so that the switch is a copy like any other frame.
  struct SkyPicture {
    SkyKey key;  // what it shows (width 0: nothing yet)
    GLuint fbo = 0, color = 0;  // color: a picture of the frame's kind (see MakeFramePicture)
    int rowsDrawn = 0;  // of key.height: a picture drawn ahead is finished over a few frames
  };
  std::array<SkyPicture, 2> skyPictures;
  int shownSky = 0;  // the picture the frame copies; the other is the spare
  SkyPicture* FindSkyPicture(const SkyKey& key);
  bool SpareSkyPicture(const SkyKey& key) const {
    return static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4 <= kSpareSkyPictureBytes;
  }
  void ReleaseSkyPicture(SkyPicture& p);
  // Draws the sky into the picture (made, or made again at a new size, first): all of it, or
  // the next `rows` rows of it.
  void MakeSkyPicture(SkyPicture& p, const SkyKey& key, const Material& sky, int rows = 1 << 30);
  // On a frame that drew neither a sky's picture nor the shadow map: draws the nearest coming
  // sky into the spare picture, or else reads and uploads another coming sky's texture, so that
  // a switch never waits for a file either.
  void PrepareSkiesAhead();
  // After every frame: lets go of the spare sky picture where no skies are coming, and of the
  // textures of skies neither the scene's nor coming.
  void LetGoOfSkies();
  // The textures uploaded to draw sky pictures (let go once their sky is neither the scene's
  // nor coming).
  std::vector<std::weak_ptr<const Texture>> skyTextures;
  GLuint SkyTexture(const std::shared_ptr<Texture>& t);
  // Mesa's software rasterisers shade every sample on the CPU: multisampling and soft shadows
  // there cost more than a whole frame's budget, so they draw without them.
  bool softwareRasteriser = false;
  // Shadow map.
  GLuint shadowFbo = 0, shadowTexture = 0;
  int shadowSize = 0;
  // What the shadow map holds: drawn again only when a caster, the light's projection or the
  // map's size changed, or a caster moved by more than a texel's worth (a model standing still
  // keeps its shadow, a swaying one mostly too).
  std::vector<ShadowCasterPose> shadowCasters, nextShadowCasters;
  Matrix4 shadowLightViewProj{0.0f};
  Matrix4 shadowLightView{0.0f};
  bool shadowValid = false;
  float shadowTexelWorld = 0;  // world units per shadow map texel this frame
  float shadowDrawnTexelWorld = 0;  // the same when the map was drawn
  // A model swaying on its stand moves its shadow by a texel or two in most frames: the map
  // drawn before still holds when the same casters, in the same light, have each moved less
  // than this many of its texels in light space (and the map is still the size wanted). The map
  // has about a texel per screen pixel, so the shadow lags a sway by two pixels at most; it
  // halves the redraws of a swaying dinosaur's map.
  static constexpr float kShadowReuseTexels = 2.0f;
  // A map drawn before keeps its projection while it covers what is wanted with no more than
  // this share of its width spare on any side.
  static constexpr float kShadowSpareShare = 0.06f;
  // The light-space box the map covers (x, y), as drawn and as wanted this frame.
  Vector2 shadowDrawnMin{0.0f}, shadowDrawnMax{0.0f}, shadowBoxMin{0.0f}, shadowBoxMax{0.0f};
  // The map's projection still covers what the casters need now (same light, about the same
  // texel size and box).
  bool ShadowProjectionFits(const Matrix4& lightView) const;
  // Notes where the casters that moved since the map was drawn were and are (shadowChanges).
  void NoteMovedCasters(const Matrix4& lightView);
  // User interface streaming buffers.
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  std::vector<float> uiVertices;
  ImGuiOverlay overlay;
  bool overlayReady = false;
  std::vector<OverlayText> overlayLines;
  RenderStats stats;
  CameraDrawList list;
  double lastFrameTime = 0;
  int framesRendered = 0;
  bool profiling = false;
  FrameProfile profile;

  // Times one step of the frame while profiling: the GL calls it issues, then the wait until
  // the GPU has done them.
  struct PassScope {
    using Clock = std::chrono::steady_clock;
    Impl& impl;
    RenderPass pass;
    Clock::time_point start;
    PassScope(Impl& i, RenderPass p) : impl(i), pass(p) {
      if (impl.profiling) start = Clock::now();
    }
    ~PassScope() {
      if (!impl.profiling) return;
      FrameProfile::Pass& t = impl.profile.passes[static_cast<size_t>(pass)];
      const Clock::time_point issued = Clock::now();
      glFinish();
      t.cpuMs += std::chrono::duration<double, std::milli>(issued - start).count();
      t.gpuMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
  };

  bool Init(std::string* error);
  void Shutdown();
  void EnsureFrame(int w, int h, int samples);
  void ReleaseFrame();
  void DrawSkyPicture(const Material* sky, const Rect& px);
  void EnsureShadowMap(int size);
  void RenderFrame(int w, int h);
  // Everything outside the meshes and the interface that decides the frame's picture.
  uint64_t ViewFingerprint(const std::vector<Camera*>& cameras, const FrameLight& light, const Material* sky,
                           Vector3 ambient, int w, int h) const;
  // A camera's frame: its lists and shadow map, worked out before the damage is known...
  struct CameraFrame {
    bool drawn = false;
    bool shadowsOn = false;
    Matrix4 viewProj{1.0f}, lightViewProj{1.0f};
  };
  CameraFrame camera;
  void PrepareCamera(Camera& cam, const FrameLight& light);
  // ...then drawn where the frame changed.
  void DrawCamera(Camera& cam, const FrameLight& light, const Material* sky, Vector3 ambient);
  // Whether the mesh looks the shadow map up in the current camera's frame.
  bool Receives(const engine::DrawItem& item) const;
  // The shadows last drawn with, and the light-space boxes (before and now) of the casters
  // that moved when the map was drawn again this frame.
  bool lastShadowsOn = false;
  Matrix4 lastLightViewProj{1.0f};
  std::vector<Bounds> shadowChanges;
  void DrawSky(const Camera& cam, const Material* sky, const Rect& px, const PixelRect& region);
  bool RenderShadowMap(const Camera& cam, const FrameLight& light, Matrix4& lightViewProj);
  void DrawMesh(const engine::DrawItem& item, const Matrix4& viewProj, const Matrix4& lightViewProj, Vector3 camPos,
                const FrameLight& light, Vector3 ambient);
  // Issues the indices of a sub-mesh (its runs in one call, or the whole of it); returns how many.
  int DrawRanges(const Mesh& mesh, int subMesh, const std::vector<SubMesh>& ranges);
  // Draws the shadow map from the casters as it holds them (shadowCasters), whole or only where
  // casters moved (shadowChanges).
  void DrawShadowMap(bool inPart);
  std::vector<GLsizei> runCounts;
  std::vector<const void*> runOffsets;
  // Mesa's software rasteriser takes in the whole of what it is given (each triangle with what
  // it needs to be filled, and a list of them for every tile of the picture) before it fills
  // any of it: a busy adventure frame held about 10 MB so. Handed over in pieces of at most
  // kPieceTriangles, it fills one piece while it takes in the next; waiting for the piece before
  // keeps it to about two pieces held at a time.
  static constexpr int kPieceTriangles = 4000;
  bool inPieces = true;  // on a software rasteriser (SetWholeFrames turns it off, for comparing)
  int trianglesInPiece = 0;
  GLsync pieceBefore = nullptr;
  // Counts the triangles just drawn, and hands the piece over once it is full.
  void CountForPiece(int triangles);
  void EndPieces();
  void DrawGlow(Highlighter& h, const Camera& cam, const Matrix4& viewProj, const Rect& px);
  // Brings the merged models up to date, once per step of the game: a step drawn twice (a second
  // picture of it) must not count as a step in which everything held still.
  long long batchedFrame = -1;
  void UpdateBatcher() {
    if (plain || batchedFrame == Time::frameCount()) return;
    batchedFrame = Time::frameCount();
    Batcher().Update();
  }
  // The interface's commands for the damage.
  void AddUiPieces(int w, int h);
  void DrawUi(int w, int h);
};

// ---- set-up ----

bool GlRenderer::Impl::Init(std::string* error) {
  context.gles = !epoxy_is_desktop_gl();
  int version = epoxy_gl_version();
  context.major = version / 10;
  context.minor = version % 10;
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  context.versionText = v ? v : "?";
  context.rendererText = r ? r : "?";
  softwareRasteriser = context.rendererText.find("llvmpipe") != std::string::npos ||
                       context.rendererText.find("softpipe") != std::string::npos;
  cache.SetBlendMipmapLevels(!softwareRasteriser);
  cache.SetCpuMipmaps(softwareRasteriser);
  if (version < 30) {
    if (error) *error = "OpenGL 3.3 or OpenGL ES 3.0 is needed, got " + context.versionText;
    return false;
  }
  // The programs every screen draws with are built now, so that a context they do not build on
  // is told at once: the interface, and the meshes lit per pixel on a GPU, per vertex on a
  // software rasteriser (where a pixel's shading is paid on the CPU and the triangles are a few
  // pixels each). The others wait for their first draw.
  if (!uiProgram.Build(error)) return false;
  if (!softwareRasteriser && !UsePixelLit()) {
    if (error) *error = "the mesh shaders do not build";
    return false;
  }
  if (softwareRasteriser && !UseVertexLitVariant(false, false, false)) {
    if (error) *error = "the vertex-lit mesh shaders do not build";
    return false;
  }
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiIbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // A sampler for shadows must always see a depth texture, even before the first shadow.
  EnsureShadowMap(16);
  std::string overlayError;
  overlayReady = overlay.Init(context.gles, &overlayError);
  if (!overlayReady) Log::Warning("debug overlay off: " + overlayError);
  return true;
}

void GlRenderer::Impl::Shutdown() {
  if (overlayReady) overlay.Shutdown();
  ReleaseFrame();
  for (SkyPicture& p : skyPictures) ReleaseSkyPicture(p);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  if (uiVao) glDeleteVertexArrays(1, &uiVao);
  if (uiVbo) glDeleteBuffers(1, &uiVbo);
  if (uiIbo) glDeleteBuffers(1, &uiIbo);
}

void GlRenderer::Impl::ReleaseFrame() {
  if (frameFbo) glDeleteFramebuffers(1, &frameFbo);
  if (frameColor && frameSamples > 0) glDeleteRenderbuffers(1, &frameColor);
  if (frameColor && frameSamples <= 0) glDeleteTextures(1, &frameColor);
  if (frameDepth) glDeleteRenderbuffers(1, &frameDepth);
  if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
  if (resolveColor) glDeleteTextures(1, &resolveColor);
  frameFbo = frameColor = frameDepth = resolveFbo = resolveColor = 0;
}

GLuint GlRenderer::Impl::MakeFramePicture(int w, int h) const {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // The unsized format takes the layout of the pixels given: blue first where GL has it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, context.gles ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

void GlRenderer::Impl::EnsureFrame(int w, int h, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));
  if (samples < 2 || softwareRasteriser) samples = 0;
  if (w == frameWidth && h == frameHeight && samples == frameSamples && frameFbo) return;
  ReleaseFrame();
  frameSamples = samples;
  glGenFramebuffers(1, &frameFbo);
  glGenRenderbuffers(1, &frameDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
  if (samples > 0) {
    glGenRenderbuffers(1, &frameColor);
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
  } else {
    frameColor = MakeFramePicture(w, h);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("offscreen frame is incomplete");
  if (samples > 0) {
    glGenFramebuffers(1, &resolveFbo);
    resolveColor = MakeFramePicture(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("resolved frame is incomplete");
  }
  frameWidth = w;
  frameHeight = h;
  haveFrame = false;
  redrawAll = true;
}

void GlRenderer::Impl::EnsureShadowMap(int size) {
  if (shadowTexture && size == shadowSize) return;
  if (!shadowTexture) {
    glGenTextures(1, &shadowTexture);
    glGenFramebuffers(1, &shadowFbo);
  }
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with comparison gives a 2 x 2 filtered lookup per tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("shadow map is incomplete");
  // Fresh and never drawn: cleared to "lit".
  glViewport(0, 0, size, size);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  shadowSize = size;
  shadowValid = false;
}

bool GlRenderer::Impl::ShadowProjectionFits(const Matrix4& lightView) const {
  if (lightView != shadowLightView) return false;
  if (std::abs(shadowTexelWorld - shadowDrawnTexelWorld) > shadowDrawnTexelWorld * 0.25f) return false;
  // The box wanted now (snapped to whole texels) lies within the one drawn, give or take two
  // texels (less than the box's padding), and the one drawn spends few texels beyond it: a
  // model swaying inside the box keeps the projection, so the shadows of all that held still
  // stay exactly where they were.
  const Vector2 slack(2.0f * shadowDrawnTexelWorld + 1e-5f);
  const Vector2 spare = glm::max(slack, (shadowDrawnMax - shadowDrawnMin) * kShadowSpareShare);
  return glm::all(glm::greaterThanEqual(shadowBoxMin, shadowDrawnMin - slack)) &&
         glm::all(glm::lessThanEqual(shadowBoxMax, shadowDrawnMax + slack)) &&
         glm::all(glm::lessThanEqual(shadowBoxMin - shadowDrawnMin, spare)) &&
         glm::all(glm::lessThanEqual(shadowDrawnMax - shadowBoxMax, spare));
}

void GlRenderer::Impl::NoteMovedCasters(const Matrix4& lightView) {
  auto lightBox = [&](const ShadowCasterPose& c) {
    return c.mesh ? c.mesh->bounds().Transformed(lightView * c.model) : Bounds::Empty();
  };
  // The filter reads a texel or two round each lookup.
  const Vector3 reach(3.0f * shadowDrawnTexelWorld, 3.0f * shadowDrawnTexelWorld, 0.0f);
  auto note = [&](Bounds b) {
    if (b.isEmpty()) return;
    b.Encapsulate(b.min() - reach);
    b.Encapsulate(b.max() + reach);
    shadowChanges.push_back(b);
  };
  const std::vector<ShadowCasterPose>& was = shadowCasters;
  const std::vector<ShadowCasterPose>& now = nextShadowCasters;
  const bool paired = was.size() == now.size();
  for (size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
    if (paired && was[i].SameShape(now[i]) && was[i].model == now[i].model) continue;
    Bounds b = Bounds::Empty();
    if (i < was.size()) b.Encapsulate(lightBox(was[i]));
    if (i < now.size()) b.Encapsulate(lightBox(now[i]));
    note(b);
  }
}

bool GlRenderer::Impl::UseVertexLitVariant(bool textured, bool shadowed, bool alphaTest) {
  const int v = (textured ? 1 : 0) | (shadowed ? 2 : 0) | (alphaTest ? 4 : 0);
  std::unique_ptr<gl::Program>& p = vertexLitPrograms[static_cast<size_t>(v)];
  if (!p) {
    std::string defines = std::string(textured ? "#define TEXTURED\n" : "") + (shadowed ? "#define SHADOWED\n" : "") +
                          (alphaTest ? "#define ALPHA_TEST\n" : "");
    p = std::make_unique<gl::Program>(context, defines + gl::shaders::kMeshVertexLitVertex,
                                      defines + gl::shaders::kMeshVertexLitFragment, "vertex-lit mesh");
  }
  return UseMeshProgram(*p, vertexLit[static_cast<size_t>(v)]);
}

bool GlRenderer::Impl::UseMeshProgram(gl::Program& p, MeshUniforms& u) {
  if (meshProgram == &p) return true;
  const bool first = !p.built();
  if (!p.Use()) return false;
  if (first) {
    u.Find(p);
    SetUniform(u.texture, 0);
    SetUniform(u.shadowMap, 1);
  }
  meshProgram = &p;
  mu = u;
  return true;
}

// ---- one frame ----

void GlRenderer::Impl::RenderFrame(int w, int h) {
  const auto frameStart = std::chrono::steady_clock::now();
  stats = RenderStats{};
  stats.pieces = 1;
  profile = FrameProfile{};
  // Whatever the caller left queued is not this frame's.
  if (profiling) glFinish();
  w = std::max(1, w);
  h = std::max(1, h);
  std::optional<PassScope> clearScope(std::in_place, *this, RenderPass::Clear);
  EnsureFrame(w, h, Quality::current().antiAliasing);
  glBindFramebuffer(GL_FRAMEBUFFER, Target());
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClearStencil(0);
  const std::vector<Camera*> cameras = Camera::CamerasInDrawOrder();
  const bool firstCoversAll = !cameras.empty() && cameras.front()->rect == Rect{0, 0, 1, 1} &&
                              (cameras.front()->clearFlags == ClearFlags::Skybox ||
                               cameras.front()->clearFlags == ClearFlags::SolidColor);
  clearScope.reset();

  Scene* active = SceneManager::GetActiveScene();
  const Material* sky = active ? dynamic_cast<const Material*>(active->skybox.get()) : nullptr;
  Color ambientColor = active ? active->ambientLight : Color(0.45f, 0.45f, 0.5f, 1);

  FrameLight light{};
  const QualityLevel& quality = Quality::current();
  if (Light* l = Light::MainDirectional()) {
    light.direction = glm::normalize(l->direction());
    light.color = Rgb(l->color) * l->intensity;
    light.shadows = l->shadows != LightShadows::None;
    light.softShadows = l->shadows == LightShadows::Soft && quality.softShadows;
    light.shadowStrength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
    light.cullingMask = l->cullingMask;
  } else {
    light.direction = DefaultLightDirection();
    light.color = Rgb(kDefaultLightColor) * kDefaultLightIntensity;
    light.shadows = true;
    light.softShadows = quality.softShadows;
    light.shadowStrength = kDefaultShadowStrength;
    light.cullingMask = -1;
  }
  light.shadows = light.shadows && quality.shadows && Quality::shadowDistance() > 0;
  // Sixteen shadow taps a pixel are too many for a CPU rasteriser: hard-edged shadows there.
  if (softwareRasteriser) light.softShadows = false;

  {
    PassScope scope(*this, RenderPass::Lists);
    UpdateBatcher();
  }
  // The frame before is kept, and only what changed drawn again, when one camera draws the
  // whole screen, seen and lit as before, with no glow (whose rings are not fingerprinted).
  bool glowing = false;
  for (Highlighter* hl : RenderState().highlighters) glowing = glowing || hl->isGlowing();
  const uint64_t view = ViewFingerprint(cameras, light, sky, Rgb(ambientColor), w, h);
  const bool keepable = !plain && !redrawAll && haveFrame && cameras.size() == 1 && firstCoversAll && !glowing &&
                        view == lastViewFingerprint;
  lastViewFingerprint = view;
  drawingAll = redrawAll;
  redrawAll = false;
  damage.Begin(w, h, keepable);
  AddUiPieces(w, h);
  // Once every change is known: the parts of the frame to draw again.
  auto findRegions = [&] {
    regions = damage.Finish();
    stats.redrawnPixels = damage.pixels();
    // The first camera clears (or covers with its sky) the whole frame itself: no need to
    // clear it twice, which costs a pass over every pixel on a software rasteriser.
    if (!firstCoversAll || plain) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  };
  if (cameras.empty()) findRegions();
  for (size_t i = 0; i < cameras.size(); ++i) {
    PrepareCamera(*cameras[i], light);
    if (i == 0) findRegions();
    DrawCamera(*cameras[i], light, sky, Rgb(ambientColor));
    ++stats.cameras;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, Target());
  glViewport(0, 0, w, h);
  {
    PassScope scope(*this, RenderPass::Ui);
    DrawUi(w, h);
  }

  // Resolve the samples, then copy the finished frame to the window, the right way up.
  {
    PassScope copyScope(*this, RenderPass::Copy);
    glDisable(GL_SCISSOR_TEST);
    if (resolveFbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo ? resolveFbo : frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // The debug overlay goes over the window's copy only: the frame kept stays the game's own.
  if (overlayReady && !overlayLines.empty()) {
    glViewport(0, 0, w, h);
    overlay.Draw(overlayLines, w, h);
  }
  if (!plain && framesRendered > 0 && stats.skyPicturesDrawn == 0 && stats.shadowMapsDrawn == 0) {
    PassScope scope(*this, RenderPass::Sky);
    PrepareSkiesAhead();
  }
  if (!plain && framesRendered > 0) LetGoOfSkies();
  EndPieces();
  haveFrame = true;
  ++framesRendered;
  cache.Collect();
  stats.textureBytes = cache.textureBytes();
  stats.meshBytes = cache.meshBytes();
  stats.textures = cache.textureCount();
  const size_t px = static_cast<size_t>(w) * static_cast<size_t>(h);
  stats.bufferBytes = static_cast<size_t>(shadowSize) * shadowSize * kShadowTexelBytes + (static_cast<size_t>(skyPictures[0].key.width) * skyPictures[0].key.height +
                       static_cast<size_t>(skyPictures[1].key.width) * skyPictures[1].key.height) * 4 +
                      (frameFbo ? px * 8 * static_cast<size_t>(std::max(1, frameSamples)) : 0) + (resolveFbo ? px * 4 : 0);
  if (profiling) profile.totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
}

uint64_t GlRenderer::Impl::ViewFingerprint(const std::vector<Camera*>& cameras, const FrameLight& light, const Material* sky,
                                           Vector3 ambient, int w, int h) const {
  Fingerprint f;
  f.Add(w).Add(h).Add(frameSamples).Add(cameras.size());
  for (const Camera* cam : cameras) {
    f.Add(cam).Add(cam->projectionMatrix() * cam->viewMatrix()).Add(cam->pixelRect()).Add(cam->clearFlags);
    f.Add(cam->backgroundColor).Add(cam->cullingMask);
  }
  f.Add(light.direction).Add(light.color).Add(light.shadows).Add(light.softShadows).Add(light.shadowStrength);
  f.Add(light.cullingMask).Add(ambient).Add(Quality::shadowDistance());
  f.Add(sky);
  if (sky) AddMaterial(f, *sky);
  return f.value();
}

void GlRenderer::Impl::PrepareCamera(Camera& cam, const FrameLight& light) {
  camera = CameraFrame{};
  const Rect px = cam.pixelRect();
  if (std::lround(px.width) <= 0 || std::lround(px.height) <= 0) return;
  camera.drawn = true;
  {
    PassScope scope(*this, RenderPass::Lists);
    BuildDrawList(cam, list, light.cullingMask, light.shadows ? Quality::shadowDistance() : 0.0f, !plain);
    if (!plain) Batcher().Apply(cam, list);
  }
  shadowChanges.clear();
  {
    PassScope scope(*this, RenderPass::Shadow);
    camera.shadowsOn =
        light.shadows && !list.shadowCasters.empty() && RenderShadowMap(cam, light, camera.lightViewProj);
  }
  camera.viewProj = cam.projectionMatrix() * cam.viewMatrix();
  // Shadows looked up through another projection (or none now, or before) change everywhere.
  if (camera.shadowsOn != lastShadowsOn || (camera.shadowsOn && camera.lightViewProj != lastLightViewProj))
    damage.MarkAll();
  lastShadowsOn = camera.shadowsOn;
  lastLightViewProj = camera.lightViewProj;

  // This frame's meshes for the damage: opaque ones in any order, blended ones in theirs.
  opaqueRects.clear();
  transparentRects.clear();
  for (const engine::DrawItem& item : list.opaque) {
    opaqueRects.push_back(ScreenRectOf(item.worldBounds, camera.viewProj, px));
    damage.Add(FingerprintOf(item, Receives(item)), opaqueRects.back());
  }
  for (const engine::DrawItem& item : list.transparent) {
    transparentRects.push_back(ScreenRectOf(item.worldBounds, camera.viewProj, px));
    damage.Add(FingerprintOf(item, Receives(item)), transparentRects.back(), FrameDamage::Order::Kept, 1);
  }
  // A shadow that moved on a mesh that did not: where the changed casters' shadows (before and
  // now) can fall on each mesh that looks the map up.
  if (shadowChanges.empty()) return;
  const Matrix4 lightView = shadowLightView, toWorld = glm::inverse(lightView);
  auto addOn = [&](const engine::DrawItem& item, const PixelRect& itemRect) {
    if (!Receives(item)) return;
    const Bounds r = item.worldBounds.Transformed(lightView);
    for (const Bounds& c : shadowChanges) {
      // The shadow falls along the light (light-space +z), from the caster's near side on.
      const Vector3 mn(std::max(c.min().x, r.min().x), std::max(c.min().y, r.min().y), std::max(c.min().z, r.min().z));
      const Vector3 mx(std::min(c.max().x, r.max().x), std::min(c.max().y, r.max().y), r.max().z);
      if (mn.x > mx.x || mn.y > mx.y || mn.z > mx.z) continue;
      Bounds box = Bounds::Empty();
      box.Encapsulate(mn);
      box.Encapsulate(mx);
      damage.AddChanged(ScreenRectOf(box.Transformed(toWorld), camera.viewProj, px).Intersection(itemRect));
    }
  };
  for (size_t i = 0; i < list.opaque.size(); ++i) addOn(list.opaque[i], opaqueRects[i]);
  for (size_t i = 0; i < list.transparent.size(); ++i) addOn(list.transparent[i], transparentRects[i]);
}

bool GlRenderer::Impl::Receives(const engine::DrawItem& item) const {
  return camera.shadowsOn && item.lit && item.renderer && item.renderer->receiveShadows &&
         // Beyond the map nothing is shadowed: no lookup, which a software rasteriser pays for
         // at every pixel.
         CanBeShadowed(item.worldBounds, camera.lightViewProj);
}

void GlRenderer::Impl::DrawCamera(Camera& cam, const FrameLight& light, const Material* sky, Vector3 ambient) {
  if (!camera.drawn) return;
  const Rect px = cam.pixelRect();
  const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
  const int w = static_cast<int>(std::lround(px.width)), h = static_cast<int>(std::lround(px.height));
  const PixelRect view{x, y, x + w, y + h};
  const Vector3 camPos = cam.transform().position();
  // Drawn upside down, like the whole frame (see FlippedY).
  const Matrix4 viewProj = glm::scale(Matrix4(1.0f), Vector3(1.0f, -1.0f, 1.0f)) * camera.viewProj;
  const Rect flippedPx{px.x, static_cast<float>(FlippedY(y, h)), px.width, px.height};
  glBindFramebuffer(GL_FRAMEBUFFER, Target());
  glViewport(x, FlippedY(y, h), w, h);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& region : regions) {
    const PixelRect r = region.Intersection(view);
    if (r.empty()) continue;
    Scissor(r);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    std::optional<PassScope> skyScope(std::in_place, *this, RenderPass::Sky);
    switch (cam.clearFlags) {
      case ClearFlags::Skybox:
        // The sky first: copied into a frame with nothing pending on it, the copy need not wait
        // for the rasteriser.
        DrawSky(cam, sky, px, r);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
      case ClearFlags::SolidColor:
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
      case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
      case ClearFlags::Nothing: break;
    }
    skyScope.reset();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    perVertex = softwareRasteriser && !plain;
    // Other passes have used their own programs since: the first mesh picks its program again.
    meshProgram = nullptr;
    if (!perVertex) UsePixelLit();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    // Only the meshes that reach into the region.
    {
      PassScope scope(*this, RenderPass::Opaque);
      for (size_t i = 0; i < list.opaque.size(); ++i)
        if (opaqueRects[i].Overlaps(r))
          DrawMesh(list.opaque[i], viewProj, camera.lightViewProj, camPos, light, ambient);
    }
    {
      PassScope scope(*this, RenderPass::Transparent);
      for (size_t i = 0; i < list.transparent.size(); ++i)
        if (transparentRects[i].Overlaps(r))
          DrawMesh(list.transparent[i], viewProj, camera.lightViewProj, camPos, light, ambient);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);

    {
      PassScope scope(*this, RenderPass::Glow);
      for (Highlighter* hl : RenderState().highlighters)
        if (hl->isGlowing()) DrawGlow(*hl, cam, viewProj, flippedPx);
    }
  }

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::Impl::DrawSky(const Camera& cam, const Material* sky, const Rect& px, const PixelRect& region) {
  if (!sky || sky->isEmpty) {
    // No sky (or one that did not load): the camera's own background colour.
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
  const int w = static_cast<int>(std::lround(px.width)), h = static_cast<int>(std::lround(px.height));
  const SkyKey key = MakeSkyKey(*sky, w, h);
  const GLuint target = Target();
  // The very first frame draws the sky straight in: making the copy would compile the copy's
  // shaders too, and on a software rasteriser each costs the first frame tens of milliseconds.
  // The copy is made from the next frame on.
  if (plain || framesRendered == 0) {
    DrawSkyPicture(sky, px);
    ++stats.drawCalls;
    return;
  }
  SkyPicture* picture = FindSkyPicture(key);
  if (!picture) {
    // A sky not drawn ahead: into the spare where there is one, keeping the sky shown before
    // (a carousel scrolled back and forth switches between those two).
    picture = &skyPictures[static_cast<size_t>(SpareSkyPicture(key) ? 1 - shownSky : shownSky)];
    MakeSkyPicture(*picture, key, *sky);
  }
  shownSky = picture == &skyPictures[0] ? 0 : 1;
  // The region's part of the picture. Without a scissor a copy between pictures of one format
  // is a plain copy of memory on a software rasteriser, not a pass over the pixels.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // Both upside down: row for row.
  const int rows = region.y1 - region.y0;
  const int pictureY = h - (region.y1 - y), frameY = FlippedY(region.y0, rows);
  glBlitFramebuffer(region.x0 - x, pictureY, region.x1 - x, pictureY + rows, region.x0, frameY, region.x1, frameY + rows,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(x, FlippedY(y, h), w, h);
  ++stats.drawCalls;
}

GlRenderer::Impl::SkyPicture* GlRenderer::Impl::FindSkyPicture(const SkyKey& key) {
  for (SkyPicture& p : skyPictures)
    if (p.fbo && p.key == key && p.rowsDrawn >= key.height) return &p;
  return nullptr;
}

void GlRenderer::Impl::MakeSkyPicture(SkyPicture& p, const SkyKey& key, const Material& sky, int rows) {
  const int w = key.width, h = key.height;
  // The spare is let go where pictures have grown too big to keep two.
  if (!SpareSkyPicture(key)) ReleaseSkyPicture(skyPictures[static_cast<size_t>(&p == &skyPictures[0] ? 1 : 0)]);
  if (!p.fbo) glGenFramebuffers(1, &p.fbo);
  if (!p.color || w != p.key.width || h != p.key.height) {
    if (p.color) glDeleteTextures(1, &p.color);
    // Of the frame's kind, so that copying it into the frame is a copy of memory.
    p.color = MakeFramePicture(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.color, 0);
  }
  if (!(p.key == key)) p.rowsDrawn = 0;
  p.key = key;
  const int from = p.rowsDrawn, to = std::min(h, from + rows);
  glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
  glViewport(0, 0, w, h);
  if (from > 0 || to < h) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, from, w, to - from);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  DrawSkyPicture(&sky, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
  glDisable(GL_SCISSOR_TEST);
  p.rowsDrawn = to;
  ++stats.skyPicturesDrawn;
}

void GlRenderer::Impl::ReleaseSkyPicture(SkyPicture& p) {
  if (p.fbo) glDeleteFramebuffers(1, &p.fbo);
  if (p.color) glDeleteTextures(1, &p.color);
  p = SkyPicture{};
}

void GlRenderer::Impl::PrepareSkiesAhead() {
  Scene* active = SceneManager::GetActiveScene();
  const SkyKey& shown = skyPictures[static_cast<size_t>(shownSky)].key;
  if (!active || shown.width <= 0) return;
  // Nearest first: the first sky coming is drawn ahead into the spare picture, and the others
  // have their textures uploaded (a switch to one draws its picture at once); one of those
  // steps a frame.
  bool nearest = true, stepTaken = false;
  for (const std::shared_ptr<Resource>& r : active->upcomingSkyboxes) {
    const Material* m = dynamic_cast<const Material*>(r.get());
    if (!m || m->isEmpty) continue;
    const bool textured = m->mainTexture && !m->mainTexture->isEmpty;
    const SkyKey key = MakeSkyKey(*m, shown.width, shown.height);
    if (key == shown) continue;
    const bool spare = nearest && SpareSkyPicture(key);
    nearest = false;
    if (stepTaken || (spare && FindSkyPicture(key))) continue;
    if (textured && !cache.HasTexture(m->mainTexture)) {
      SkyTexture(m->mainTexture);
      stepTaken = true;
    } else if (spare) {
      MakeSkyPicture(skyPictures[static_cast<size_t>(1 - shownSky)], key, *m, (key.height + kSkyAheadBands - 1) / kSkyAheadBands);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      stepTaken = true;
    }
  }
}

void GlRenderer::Impl::LetGoOfSkies() {
  Scene* active = SceneManager::GetActiveScene();
  const SkyKey& shown = skyPictures[static_cast<size_t>(shownSky)].key;
  if (!active || shown.width <= 0) return;
  // The spare picture pays only while the scene names skies it may switch to.
  if (active->upcomingSkyboxes.empty()) ReleaseSkyPicture(skyPictures[static_cast<size_t>(1 - shownSky)]);
  // The textures of the scene's own sky and of the coming skies stay (a screen may draw its
  // sky's picture again at any time: a camera of another size, a switch); the others go.
  std::vector<const Texture*> wanted;
  auto want = [&](const Resource* r) {
    const Material* m = dynamic_cast<const Material*>(r);
    if (m && !m->isEmpty && m->mainTexture) wanted.push_back(m->mainTexture.get());
  };
  for (const std::shared_ptr<Resource>& r : active->upcomingSkyboxes) want(r.get());
  want(active->skybox.get());
  std::erase_if(skyTextures, [&](const std::weak_ptr<const Texture>& w) {
    const std::shared_ptr<const Texture> t = w.lock();
    if (t && std::find(wanted.begin(), wanted.end(), t.get()) != wanted.end()) return false;
    if (t) cache.Forget(t);
    return true;
  });
}

GLuint GlRenderer::Impl::SkyTexture(const std::shared_ptr<Texture>& t) {
  const bool known = std::any_of(skyTextures.begin(), skyTextures.end(),
                                 [&](const std::weak_ptr<const Texture>& w) { return w.lock() == t; });
  if (!known) skyTextures.push_back(t);
  return cache.Texture(t);
}

void GlRenderer::Impl::DrawSkyPicture(const Material* sky, const Rect& px) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  if (!skyProgram.Use()) return;
  const float aspect = px.height > 0 ? px.width / px.height : 1.0f;
  const bool textured = sky->mainTexture && !sky->mainTexture->isEmpty && sky->mainTexture->width > 0;
  SetUniform(skyProgram.Uniform("uUseTexture"), textured ? 1 : 0);
  SetUniform(skyProgram.Uniform("uAspect"), aspect);
  if (textured) {
    const Texture& t = *sky->mainTexture;
    float texAspect = static_cast<float>(t.width) / static_cast<float>(std::max(1, t.height));
    // Cover the view: the picture keeps its shape and the overflow is cut off.
    Vector2 scale(1.0f);
    if (aspect > texAspect)
      scale.y = texAspect / aspect;
    else
      scale.x = aspect / texAspect;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, SkyTexture(sky->mainTexture));
    SetUniform(skyProgram.Uniform("uTexture"), 0);
    SetUniform(skyProgram.Uniform("uTexScale"), scale);
    // The picture is stretched evenly over the view: one level of detail for all of it, worked
    // out here rather than at every pixel.
    const float texelsPerPixel = std::max(static_cast<float>(t.width) * scale.x / std::max(1.0f, px.width),
                                          static_cast<float>(t.height) * scale.y / std::max(1.0f, px.height));
    SetUniform(skyProgram.Uniform("uLod"), std::max(0.0f, std::log2(texelsPerPixel)));
    SetUniform(skyProgram.Uniform("uTint"), Rgba(sky->color));
  } else if (sky->isSky) {
    SetUniform(skyProgram.Uniform("uTop"), Rgb(sky->skyTop));
    SetUniform(skyProgram.Uniform("uHorizon"), Rgb(sky->skyHorizon));
    SetUniform(skyProgram.Uniform("uExponent"), sky->skyExponent);
    SetUniform(skyProgram.Uniform("uSunColor"), Rgba(sky->skySunColor));
    SetUniform(skyProgram.Uniform("uSunPos"), sky->skySunPosition);
    SetUniform(skyProgram.Uniform("uSunRadius"), sky->skySunRadius);
  } else {
    // A plain material as sky: its colour all over.
    SetUniform(skyProgram.Uniform("uTop"), Rgb(sky->color));
    SetUniform(skyProgram.Uniform("uHorizon"), Rgb(sky->color));
    SetUniform(skyProgram.Uniform("uExponent"), 1.0f);
    SetUniform(skyProgram.Uniform("uSunColor"), Vector4(0.0f));
  }
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

bool GlRenderer::Impl::RenderShadowMap(const Camera& cam, const FrameLight& light, Matrix4& lightViewProj) {
  const QualityLevel& q = Quality::current();
  // Light space: looking along the light.
  Matrix4 lightView = glm::mat4_cast(glm::conjugate(LookRotation(light.direction, Vector3(0, 1, 0))));
  auto toLight = [&](Vector3 p) { return Vector3(lightView * Vector4(p, 1.0f)); };

  // The part of the view within the shadow distance...
  float sliceFar = std::min(cam.farClipPlane, cam.nearClipPlane + Quality::shadowDistance());
  Bounds slice = Bounds::Empty();
  for (float z : {cam.nearClipPlane, sliceFar})
    for (float vx : {0.0f, 1.0f})
      for (float vy : {0.0f, 1.0f}) slice.Encapsulate(toLight(cam.ViewportToWorldPoint(Vector3(vx, vy, z))));
  // ...cut down to what is visible there (receivers), so the map's texels are not spent on
  // empty space; the depth range reaches back to every caster.
  Bounds receivers = Bounds::Empty(), casters = Bounds::Empty();
  for (const engine::DrawItem& item : list.opaque) {
    Bounds b = item.worldBounds.Transformed(lightView);
    receivers.Encapsulate(b);
  }
  for (const engine::DrawItem& item : list.transparent) receivers.Encapsulate(item.worldBounds.Transformed(lightView));
  for (const engine::DrawItem& item : list.shadowCasters) casters.Encapsulate(item.worldBounds.Transformed(lightView));
  if (receivers.isEmpty() || casters.isEmpty()) return false;
  // Seen along the light, a shadow falls where its caster is: outside the casters' box nothing
  // is shadowed, so the map covers only that box (within the view's slice and the receivers).
  Vector3 mn = glm::max(slice.min(), receivers.min()), mx = glm::min(slice.max(), receivers.max());
  if (!plain) {
    mn = glm::max(mn, casters.min());
    mx = glm::min(mx, casters.max());
  }
  if (mn.x >= mx.x || mn.y >= mx.y) return false;
  float zNear = std::min(casters.min().z, receivers.min().z) - 1.0f;
  float zFar = std::max(receivers.max().z, casters.max().z) + 1.0f;
  // A little room at the edges, then whole texels, so the shadows do not crawl as the camera
  // moves.
  float pad = std::max(mx.x - mn.x, mx.y - mn.y) * 0.02f + 0.05f;
  mn -= Vector3(pad, pad, 0);
  mx += Vector3(pad, pad, 0);
  // As many texels as the covered box has pixels on screen (twice that where filtered soft
  // shadows can use them), in the steps of kShadowMapSides so the size rarely changes; the quality level
  // sets the most.
  Bounds casterWorld = Bounds::Empty();
  for (const engine::DrawItem& item : list.shadowCasters) casterWorld.Encapsulate(item.worldBounds);
  const float extent = std::max(mx.x - mn.x, mx.y - mn.y);
  const float wanted = extent * cam.PixelsPerUnitAt(casterWorld.center) * (light.softShadows ? 2.0f : 1.0f);
  int size = kMinShadowMapSize;
  for (int side : kShadowMapSides) {
    if (side > q.shadowMapSize) break;
    size = side;
    if (static_cast<float>(side) >= wanted) break;
  }
  EnsureShadowMap(plain ? q.shadowMapSize : std::min(size, std::max(q.shadowMapSize, kMinShadowMapSize)));
  float texel = extent / static_cast<float>(shadowSize);
  mn.x = std::floor(mn.x / texel) * texel;
  mn.y = std::floor(mn.y / texel) * texel;
  mx.x = std::ceil(mx.x / texel) * texel;
  mx.y = std::ceil(mx.y / texel) * texel;
  shadowTexelWorld = texel;
  shadowBoxMin = Vector2(mn.x, mn.y);
  shadowBoxMax = Vector2(mx.x, mx.y);
  // orthoLH_NO takes near and far as distances along +z, which here are light-space z values.
  Matrix4 proj = glm::orthoLH_NO(mn.x, mx.x, mn.y, mx.y, zNear, zFar);
  lightViewProj = proj * lightView;

  nextShadowCasters.clear();
  for (const engine::DrawItem& item : list.shadowCasters)
    nextShadowCasters.push_back(
        ShadowCasterPose{item.mesh, item.mesh ? item.mesh->version : 0, item.subMesh, item.ranges, item.model});
  const bool projectionFits = !plain && shadowValid && ShadowProjectionFits(lightView);
  if (projectionFits &&
      ShadowCastersWithin(shadowCasters, nextShadowCasters, lightView, shadowDrawnTexelWorld * kShadowReuseTexels)) {
    // The map drawn before still holds the casters' shadows to within a texel: it is used with
    // the projection it was drawn with (a frame drawn whole draws it again as it was).
    lightViewProj = shadowLightViewProj;
    shadowTexelWorld = shadowDrawnTexelWorld;
    stats.shadowCasters = static_cast<int>(list.shadowCasters.size());
    if (drawingAll) DrawShadowMap(false);
    return true;
  }
  if (projectionFits) {
    // Drawn again with the projection it had: the shadows of the casters that held still stay
    // exactly where they were, and only those of the ones that moved change on the screen.
    lightViewProj = shadowLightViewProj;
    shadowTexelWorld = shadowDrawnTexelWorld;
    shadowBoxMin = shadowDrawnMin;
    shadowBoxMax = shadowDrawnMax;
    NoteMovedCasters(lightView);
  }
  shadowCasters.swap(nextShadowCasters);
  shadowLightViewProj = lightViewProj;
  shadowLightView = lightView;
  shadowDrawnTexelWorld = shadowTexelWorld;
  shadowDrawnMin = shadowBoxMin;
  shadowDrawnMax = shadowBoxMax;
  shadowValid = !plain;
  DrawShadowMap(projectionFits && !drawingAll);
  return true;
}

void GlRenderer::Impl::DrawShadowMap(bool inPart) {
  ++stats.shadowMapsDrawn;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  glDisable(GL_SCISSOR_TEST);
  // In part: only where the moved casters were and are, drawn again by every caster that
  // reaches there, which gives the same depths as drawing the whole map.
  Bounds changed = Bounds::Empty();
  for (const Bounds& b : shadowChanges) changed.Encapsulate(b);
  inPart = inPart && !changed.isEmpty();
  if (inPart) {
    const Vector2 perTexel = (shadowDrawnMax - shadowDrawnMin) / static_cast<float>(shadowSize);
    const PixelRect texels = PixelRect{static_cast<int>(std::floor((changed.min().x - shadowDrawnMin.x) / perTexel.x)) - 1,
                                       static_cast<int>(std::floor((changed.min().y - shadowDrawnMin.y) / perTexel.y)) - 1,
                                       static_cast<int>(std::ceil((changed.max().x - shadowDrawnMin.x) / perTexel.x)) + 1,
                                       static_cast<int>(std::ceil((changed.max().y - shadowDrawnMin.y) / perTexel.y)) + 1}
                                 .Intersection(PixelRect{0, 0, shadowSize, shadowSize});
    glEnable(GL_SCISSOR_TEST);
    glScissor(texels.x0, texels.y0, texels.x1 - texels.x0, texels.y1 - texels.y0);
    // The casters to draw: those reaching into the texels (one more all round).
    changed = Bounds::Empty();
    for (int corner : {-1, 1}) {
      const int tx = corner < 0 ? texels.x0 - 1 : texels.x1 + 1, ty = corner < 0 ? texels.y0 - 1 : texels.y1 + 1;
      changed.Encapsulate(Vector3(shadowDrawnMin + Vector2(static_cast<float>(tx), static_cast<float>(ty)) * perTexel, 0.0f));
    }
  }
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces: thin parts (planes, wings) cast shadows too.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  if (!shadowProgram.Use()) {  // the map stays cleared: no shadows
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  GLint locModel = shadowProgram.Uniform("uModel");
  SetUniform(shadowProgram.Uniform("uLightViewProj"), shadowLightViewProj);
  // The casters as the map holds them.
  for (const ShadowCasterPose& c : shadowCasters) {
    if (!c.mesh) continue;
    if (inPart) {
      const Bounds b = c.mesh->bounds().Transformed(shadowLightView * c.model);
      if (b.max().x < changed.min().x || b.min().x > changed.max().x || b.max().y < changed.min().y ||
          b.min().y > changed.max().y)
        continue;
    }
    const gl::GpuMesh* g = cache.Mesh(c.mesh);
    if (!g) continue;
    SetUniform(locModel, c.model);
    glBindVertexArray(g->vao);
    const int drawn = DrawRanges(*c.mesh, c.subMesh, c.ranges);
    if (drawn <= 0) continue;
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
    ++stats.shadowCasters;
    stats.shadowTriangles += drawn / 3;
    CountForPiece(drawn / 3);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::DrawMesh(const engine::DrawItem& item, const Matrix4& viewProj, const Matrix4& lightViewProj,
                                Vector3 camPos, const FrameLight& light, Vector3 ambient) {
  const gl::GpuMesh* g = cache.Mesh(item.mesh);
  if (!g) return;
  SubMesh sm = item.mesh->GetSubMesh(item.subMesh);
  if (sm.indexCount <= 0) return;
  static const Material kPlain("Default-Material");
  const Material& m = item.material ? *item.material : kPlain;
  const MaterialDrawState& s = item.state;

  if (s.blend) {
    glEnable(GL_BLEND);
    // Alpha of the frame itself: keep it opaque-ish so screenshots read as the player sees them.
    glBlendFuncSeparate(ToGl(s.src), ToGl(s.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
  // A mirrored object (negative scale) turns its triangles round, and so does drawing the frame
  // upside down.
  glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CW : GL_CCW);

  const bool receive = Receives(item);
  const bool textured = m.mainTexture && !m.mainTexture->isEmpty;
  if (perVertex && !UseVertexLitVariant(textured, receive && !m.unlit, s.alphaTest)) return;
  if (!meshProgram) return;
  SetUniform(mu.model, item.model);
  SetUniform(mu.normalMatrix, glm::transpose(glm::inverse(glm::mat3(item.model))));
  SetUniform(mu.viewProj, viewProj);
  SetUniform(mu.lightViewProj, lightViewProj);
  SetUniform(mu.uvScaleOffset, Vector4(m.mainTextureScale, m.mainTextureOffset));
  SetUniform(mu.color, Rgba(m.color));
  SetUniform(mu.emission, Rgb(m.emission));
  SetUniform(mu.lightDir, light.direction);
  SetUniform(mu.lightColor, item.lit ? light.color : Vector3(0.0f));
  SetUniform(mu.ambient, ambient);
  SetUniform(mu.cameraPos, camPos);
  SetUniform(mu.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
  SetUniform(mu.metallic, std::clamp(m.metallic, 0.0f, 1.0f));
  SetUniform(mu.lit, m.unlit ? 0 : 1);
  SetUniform(mu.receiveShadows, receive ? 1 : 0);
  SetUniform(mu.shadowStrength, light.shadowStrength);
  SetUniform(mu.shadowTexel, 1.0f / static_cast<float>(std::max(1, shadowSize)));
  SetUniform(mu.shadowSoft, light.softShadows ? 1 : 0);
  // Past the filter's reach (2 texels each way for the soft filter).
  SetUniform(mu.shadowNormalOffset, receive ? shadowTexelWorld * (light.softShadows ? 2.5f : 1.5f) : 0.0f);
  SetUniform(mu.alphaTest, s.alphaTest ? 1 : 0);
  SetUniform(mu.alphaCutoff, s.alphaCutoff);
  SetUniform(mu.premultiply, s.premultiply ? 1 : 0);
  SetUniform(mu.hasTexture, textured ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, textured ? cache.Texture(m.mainTexture) : cache.white());

  glBindVertexArray(g->vao);
  const int drawn = DrawRanges(*item.mesh, item.subMesh, item.ranges);
  glBindVertexArray(0);
  ++stats.drawCalls;
  ++stats.meshDrawCalls;
  stats.triangles += drawn / 3;
  CountForPiece(drawn / 3);
}

void GlRenderer::Impl::CountForPiece(int triangles) {
  if (!softwareRasteriser || !inPieces) return;
  trianglesInPiece += triangles;
  if (trianglesInPiece < kPieceTriangles) return;
  trianglesInPiece = 0;
  if (pieceBefore) {
    glClientWaitSync(pieceBefore, 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(pieceBefore);
  }
  // The fence hands the piece over to be filled.
  pieceBefore = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  ++stats.pieces;
}

void GlRenderer::Impl::EndPieces() {
  if (pieceBefore) glDeleteSync(pieceBefore);
  pieceBefore = nullptr;
  trianglesInPiece = 0;
}

int GlRenderer::Impl::DrawRanges(const Mesh& mesh, int subMesh, const std::vector<SubMesh>& ranges) {
  if (ranges.empty()) {
    SubMesh sm = mesh.GetSubMesh(subMesh);
    if (sm.indexCount <= 0) return 0;
    glDrawElements(GL_TRIANGLES, sm.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(uint32_t)));
    return sm.indexCount;
  }
  runCounts.clear();
  runOffsets.clear();
  int total = 0;
  for (const SubMesh& r : ranges) {
    runCounts.push_back(r.indexCount);
    runOffsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(r.firstIndex) * sizeof(uint32_t)));
    total += r.indexCount;
  }
  if (context.gles) {
    // OpenGL ES 3.0 has no multi-draw.
    for (size_t i = 0; i < runCounts.size(); ++i) glDrawElements(GL_TRIANGLES, runCounts[i], GL_UNSIGNED_INT, runOffsets[i]);
  } else {
    glMultiDrawElements(GL_TRIANGLES, runCounts.data(), GL_UNSIGNED_INT, runOffsets.data(),
                        static_cast<GLsizei>(runCounts.size()));
  }
  return total;
}

void GlRenderer::Impl::DrawGlow(Highlighter& h, const Camera& cam, const Matrix4& viewProj, const Rect& px) {
  std::vector<Renderer*> renderers;
  for (Renderer* r : h.renderers())
    if (cam.SeesLayer(r->layer()) && r->mesh() && cam.IsVisible(r->bounds())) renderers.push_back(r);
  if (renderers.empty()) return;
  ++stats.glowingObjects;
  Color c = h.glowColor();

  if (!glowProgram.Use()) return;
  GLint locModel = glowProgram.Uniform("uModel"), locCenter = glowProgram.Uniform("uCenter");
  GLint locWidth = glowProgram.Uniform("uWidth"), locColor = glowProgram.Uniform("uColor");
  SetUniform(glowProgram.Uniform("uViewProj"), viewProj);
  SetUniform(glowProgram.Uniform("uViewport"), Vector2(px.width, px.height));
  auto drawAll = [&](float width) {
    for (Renderer* r : renderers) {
      std::shared_ptr<Mesh> mesh = r->mesh();
      const gl::GpuMesh* g = cache.Mesh(mesh);
      if (!g) continue;
      SetUniform(locModel, r->transform().localToWorldMatrix());
      SetUniform(locCenter, mesh->bounds().center);
      SetUniform(locWidth, width);
      glBindVertexArray(g->vao);
      glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
    }
  };

  // Everything the glow touches lies within the object's box on screen widened by the rings:
  // the stencil is cleared and the rings drawn only there (a clear of the stencil alone is a
  // pass over the whole frame on a software rasteriser).
  const float ringPx = h.width * kGlowRingWidth[2] * std::max(1.0f, px.height / 960.0f) + 2.0f;
  bool scissored = false;
  {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool behind = false;
    for (Renderer* r : renderers) {
      const Bounds b = r->bounds();
      for (int c = 0; c < 8 && !behind; ++c) {
        const Vector3 corner(c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y, c & 4 ? b.max().z : b.min().z);
        const Vector4 clip = viewProj * Vector4(corner, 1.0f);
        if (clip.w <= 1e-4f) {
          behind = true;
          break;
        }
        const float sx = px.x + (clip.x / clip.w * 0.5f + 0.5f) * px.width;
        const float sy = px.y + (clip.y / clip.w * 0.5f + 0.5f) * px.height;
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
      }
    }
    if (!behind) {
      const float left = std::max(px.x, x0 - ringPx), bottom = std::max(px.y, y0 - ringPx);
      const float right = std::min(px.x + px.width, x1 + ringPx), top = std::min(px.y + px.height, y1 + ringPx);
      if (right <= left || top <= bottom) return;
      const int sx = static_cast<int>(std::floor(left)), sy = static_cast<int>(std::floor(bottom));
      glEnable(GL_SCISSOR_TEST);
      glScissor(sx, sy, static_cast<int>(std::ceil(right)) - sx, static_cast<int>(std::ceil(top)) - sy);
      scissored = true;
    }
  }
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  if (h.seeThrough) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  // The object's own shape marks the stencil; the rings go only outside it, each ring only
  // where no inner ring has drawn, so every pixel is blended once.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  drawAll(0.0f);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  for (int ring = 0; ring < 3; ++ring) {
    SetUniform(locColor, Vector4(c.r, c.g, c.b, c.a * kGlowRingAlpha[ring]));
    drawAll(h.width * kGlowRingWidth[ring] * std::max(1.0f, px.height / 960.0f));
  }
  glBindVertexArray(0);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // Back to the view's own scissor.
  if (scissored)
    glScissor(static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), static_cast<int>(std::lround(px.width)),
              static_cast<int>(std::lround(px.height)));
}

namespace {

// Texels per screen pixel below which a picture's finest mipmap level is still read (a little
// under 2, where the level of detail reaches 1, so that a picture drawn at about half its size
// is kept at half its size).
constexpr float kUnsampledLevelDensity = 1.75f;

// How many of the finest mipmap levels of the command's picture no pixel reads this frame:
// from the most magnified of its triangles (texels per pixel, by area: never more than along
// the longer axis, which decides the level read).
int UnsampledLevels(const ui::UiDrawList& dl, const ui::UiDrawCommand& cmd, Vector2 toPixels) {
  const Texture* t = cmd.texture;
  if (!t || t->width <= 0 || t->height <= 0) return 0;
  const Vector2 texels(static_cast<float>(t->width), static_cast<float>(t->height));
  float least = -1;
  for (uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
    const ui::UiVertex* v[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const uint32_t index = dl.indices[i + static_cast<uint32_t>(k)];
      if (index >= dl.vertices.size()) valid = false;
      else v[k] = &dl.vertices[index];
    }
    if (!valid) return 0;
    auto area = [](Vector2 a, Vector2 b, Vector2 c) {
      return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    };
    const float pixels = area(v[0]->position * toPixels, v[1]->position * toPixels, v[2]->position * toPixels);
    if (pixels < 1e-3f) continue;  // covers no pixel
    const float density = std::sqrt(area(v[0]->uv * texels, v[1]->uv * texels, v[2]->uv * texels) / pixels);
    least = least < 0 ? density : std::min(least, density);
  }
  if (least < 0) return 0;
  int levels = 0;
  while (levels < gl::ResourceCache::kMaxDroppedLevels && least >= kUnsampledLevelDensity * static_cast<float>(1 << levels))
    ++levels;
  return levels;
}

// Screen pixels per draw-list unit.
Vector2 UiToPixels(const ui::UiDrawList& dl, int w, int h) {
  const float sw = dl.screenWidth > 0 ? static_cast<float>(dl.screenWidth) : static_cast<float>(w);
  const float sh = dl.screenHeight > 0 ? static_cast<float>(dl.screenHeight) : static_cast<float>(h);
  return Vector2(static_cast<float>(w) / sw, static_cast<float>(h) / sh);
}

bool ValidCommand(const ui::UiDrawList& dl, const ui::UiDrawCommand& cmd) {
  return cmd.indexCount > 0 && static_cast<size_t>(cmd.firstIndex) + cmd.indexCount <= dl.indices.size();
}

}  // namespace

void GlRenderer::Impl::AddUiPieces(int w, int h) {
  const ui::UiDrawList& dl = ui::CurrentDrawList();
  const Vector2 toPixels = UiToPixels(dl, w, h);
  uiRects.assign(dl.commands.size(), PixelRect{});
  for (size_t c = 0; c < dl.commands.size(); ++c) {
    const ui::UiDrawCommand& cmd = dl.commands[c];
    if (!ValidCommand(dl, cmd)) continue;
    // The picture, and every vertex in drawing order.
    Fingerprint f;
    f.Add(cmd.texture);
    if (cmd.texture) f.Add(cmd.texture->version).Add(cmd.texture->width).Add(cmd.texture->height);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool valid = true;
    for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
      const uint32_t index = dl.indices[i];
      if (index >= dl.vertices.size()) {
        valid = false;
        break;
      }
      const ui::UiVertex& v = dl.vertices[index];
      f.Add(v.position).Add(v.uv).Add(v.color);
      const Vector2 p = v.position * toPixels;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (!valid) continue;
    const float limit = 4.0f * static_cast<float>(std::max(w, h));
    auto clampTo = [&](float v) { return std::clamp(v, -limit, limit); };
    uiRects[c] = PixelRect{static_cast<int>(std::floor(clampTo(x0))) - 1, static_cast<int>(std::floor(clampTo(y0))) - 1,
                           static_cast<int>(std::ceil(clampTo(x1))) + 1, static_cast<int>(std::ceil(clampTo(y1))) + 1};
    damage.Add(f.value(), uiRects[c], FrameDamage::Order::Kept, 2);
  }
}

void GlRenderer::Impl::DrawUi(int w, int h) {
  const ui::UiDrawList& dl = ui::CurrentDrawList();
  if (dl.commands.empty() || dl.vertices.empty()) return;
  bool anyRegion = false;
  for (const PixelRect& region : regions)
    for (const PixelRect& r : uiRects) anyRegion = anyRegion || r.Overlaps(region);
  if (!anyRegion) return;
  uiVertices.resize(dl.vertices.size() * 8);
  for (size_t i = 0; i < dl.vertices.size(); ++i) {
    const ui::UiVertex& v = dl.vertices[i];
    float* d = &uiVertices[i * 8];
    d[0] = v.position.x, d[1] = v.position.y, d[2] = v.uv.x, d[3] = v.uv.y;
    d[4] = v.color.r, d[5] = v.color.g, d[6] = v.color.b, d[7] = v.color.a;
  }
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(float)), uiVertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dl.indices.size() * sizeof(uint32_t)), dl.indices.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!uiProgram.Use()) return;
  float sw = dl.screenWidth > 0 ? static_cast<float>(dl.screenWidth) : static_cast<float>(w);
  float sh = dl.screenHeight > 0 ? static_cast<float>(dl.screenHeight) : static_cast<float>(h);
  SetUniform(uiProgram.Uniform("uScreen"), Vector2(sw, sh));
  SetUniform(uiProgram.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  // Commands point at textures by address; the list holds them alive.
  std::unordered_map<const Texture*, const std::shared_ptr<const Texture>*> owners;
  for (const auto& t : dl.textures) owners.emplace(t.get(), &t);
  const Vector2 toPixels = UiToPixels(dl, w, h);
  // Only the commands that reach into a region drawn again.
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& region : regions) {
    Scissor(region);
    for (size_t c = 0; c < dl.commands.size(); ++c) {
      const ui::UiDrawCommand& cmd = dl.commands[c];
      if (!ValidCommand(dl, cmd) || !uiRects[c].Overlaps(region)) continue;
      auto it = owners.find(cmd.texture);
      glBindTexture(GL_TEXTURE_2D, it != owners.end() ? cache.Texture(*it->second, UnsampledLevels(dl, cmd, toPixels))
                                                      : cache.white());
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
      ++stats.drawCalls;
      ++stats.uiDrawCalls;
      stats.uiTriangles += static_cast<int>(cmd.indexCount / 3);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// ---- the public face ----

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  if (impl_) impl_->Shutdown();
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->impl_->Init(error)) return nullptr;
  return r;
}

void GlRenderer::Render(int width, int height) { impl_->RenderFrame(width, height); }

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::SetProfiling(bool on) { impl_->profiling = on; }

void GlRenderer::RedrawAll() { impl_->redrawAll = true; }

void GlRenderer::SkipFrame() { impl_->UpdateBatcher(); }

void GlRenderer::SetPlain(bool on) { impl_->plain = on; }

void GlRenderer::SetWholeFrames(bool on) { impl_->inPieces = !on; }

const FrameProfile& GlRenderer::profile() const { return impl_->profile; }

const char* RenderPassName(RenderPass pass) {
  switch (pass) {
    case RenderPass::Clear: return "clear";
    case RenderPass::Lists: return "lists";
    case RenderPass::Shadow: return "shadow";
    case RenderPass::Sky: return "sky";
    case RenderPass::Opaque: return "opaque";
    case RenderPass::Transparent: return "transparent";
    case RenderPass::Glow: return "glow";
    case RenderPass::Ui: return "ui";
    case RenderPass::Copy: return "copy";
  }
  return "?";
}

std::vector<std::string> GlRenderer::programsBuilt() const {
  std::vector<std::string> names;
  for (const gl::Program* p : {&impl_->uiProgram, &impl_->pixelLitProgram, &impl_->shadowProgram, &impl_->skyProgram,
                               &impl_->glowProgram})
    if (p->built()) names.push_back(p->name());
  for (const std::unique_ptr<gl::Program>& p : impl_->vertexLitPrograms)
    if (p && p->built()) names.push_back(p->name());
  return names;
}

void GlRenderer::SetOverlayLines(std::vector<OverlayText> lines) { impl_->overlayLines = std::move(lines); }

bool GlRenderer::ReadLastFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!impl_->haveFrame) return false;
  width = impl_->frameWidth;
  height = impl_->frameHeight;
  // The frame is kept upside down: its first row is the top of the screen.
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->resolveFbo ? impl_->resolveFbo : impl_->frameFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The picture is what the player sees: fully opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool GlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!ReadLastFrame(w, h, rgba)) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  return SavePng(path, w, h, rgba, error);
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

std::string GlRenderer::contextDescription() const {
  // An ES context names itself ("OpenGL ES 3.2 Mesa ..."); a desktop one gives only numbers.
  return (impl_->context.gles ? "" : "OpenGL ") + impl_->context.versionText + " on " + impl_->context.rendererText;
}

}  // namespace engine
