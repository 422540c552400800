// Frame times of the hub in a real window (Xvfb with Mesa's software renderer on the build
// machines), side by side in one run with a floor: the same visible triangles baked into one mesh
// and drawn in one draw call with a plain lit shader, no sky, shadow or interface. Three kinds of
// frame take turns in blocks, so a change in the machine's load hits them alike:
//   clear   a cleared window presented (what any frame costs here);
//   floor   the one-draw floor;
//   rest    the hub with nobody touching it (the middle dinosaur sways);
//   scroll  the hub while the carousel is dragged and coasts;
// and rest and scroll again drawn the plain way (GlRenderer::SetPlain: every renderer on its own,
// no stand-ins, per-pixel light, sky, full shadow map and the whole frame drawn every frame), which is
// how the frame was drawn before the renderer's shortcuts.
// Each frame is update + drawing + present + glFinish. Afterwards a profiled round tells where
// the time of a rest and a scroll frame goes, step by step (a glFinish after every step).
// Numbers are printed, never checked.
//
// usage: bench_hub_frames [--window WxH] [--rounds N] [--frames N]
// Run it at LP_NUM_THREADS=2 and with the default thread count (bench/hub_frames.sh does both).
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Boot.h"
#include "WindowBench.h"
#include "backends/FrameTimes.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/RenderList.h"
#include "render/Renderer.h"

using namespace engine;
using bench::Ms;
using bench::WallClock;

namespace {

// ---- the floor: one mesh, one draw, a plain lit shader ----

const char* kFloorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
  vNormal = aNormal;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kFloorFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
  float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
  fragColor = vec4(vec3(0.8, 0.6, 0.4) * (0.4 + 0.6 * ndl), 1.0);
}
)";

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "floor shader: %s\n", log);
  }
  return s;
}

struct Floor {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Matrix4 viewProj{1.0f};
  Vector3 lightDir{0, -1, 0};
  int width = 0, height = 0;

  // Bakes what the main camera sees now, in world space.
  void Capture(int w, int h) {
    width = w;
    height = h;
    Camera* cam = Camera::main();
    if (!cam) return;
    CameraDrawList list;
    BuildDrawList(*cam, list);
    std::vector<float> verts;
    std::vector<uint32_t> idx;
    auto add = [&](const DrawItem& item) {
      const Mesh& m = *item.mesh;
      SubMesh sm = m.GetSubMesh(item.subMesh);
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
      const uint32_t base = static_cast<uint32_t>(verts.size() / 6);
      const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
      for (size_t v = 0; v < m.positions.size(); ++v) {
        Vector3 p = Vector3(item.model * Vector4(m.positions[v], 1.0f));
        Vector3 n = glm::normalize(nm * m.normals[v]);
        verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
      }
      for (int i = 0; i + 2 < sm.indexCount; i += 3) {
        const uint32_t* t = &m.indices[static_cast<size_t>(sm.firstIndex + i)];
        idx.insert(idx.end(), {base + t[0], base + (mirrored ? t[2] : t[1]), base + (mirrored ? t[1] : t[2])});
      }
    };
    for (const DrawItem& item : list.opaque) add(item);
    for (const DrawItem& item : list.transparent) add(item);
    // Where the triangles are: by the kind of mesh the renderers hold.
    std::map<std::string, std::pair<int, int>> byMesh;  // name: renderers, triangles
    CameraDrawList plain;
    BuildDrawList(*cam, plain);
    for (const DrawItem& item : plain.opaque) {
      auto& e = byMesh[item.mesh->name + " (" + std::to_string(item.mesh->triangleCount()) + ")"];
      ++e.first;
      e.second += item.mesh->GetSubMesh(item.subMesh).indexCount / 3;
    }
    std::printf("visible triangles by mesh (renderers, triangles):");
    for (const auto& [name, e] : byMesh) std::printf("  %s %d %d", name.c_str(), e.first, e.second);
    std::printf("\n");
    indexCount = static_cast<GLsizei>(idx.size());
    viewProj = cam->projectionMatrix() * cam->viewMatrix();
    if (Light* l = Light::MainDirectional()) lightDir = glm::normalize(l->direction());

    program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kFloorVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFloorFragment));
    glLinkProgram(program);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
  }

  void Draw(bool triangles = true) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    // Back faces culled, as the game draws them.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glClearColor(0.6f, 0.8f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(glGetUniformLocation(program, "uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    glBindVertexArray(vao);
    if (triangles) glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
  }
};

// ---- the carousel dragged up and down without a pause ----

// One drag every kScrollCycle frames: press, pull over kDragFrames frames, let go; it coasts for
// the rest of the cycle. The direction alternates.
constexpr int kScrollCycle = 36;
constexpr int kDragFrames = 10;

void ScrollInput(int frame, int width, int height) {
  const int phase = frame % kScrollCycle;
  const bool up = (frame / kScrollCycle) % 2 == 0;
  const float x = width * 0.5f;
  const float y0 = height * (up ? 0.3f : 0.7f), y1 = height * (up ? 0.7f : 0.3f);
  if (phase == 0) {
    Input::QueueMouseMove({x, y0});
    Input::QueueMouseButton(0, true);
  } else if (phase <= kDragFrames) {
    Input::QueueMouseMove({x, y0 + (y1 - y0) * static_cast<float>(phase) / kDragFrames});
  } else if (phase == kDragFrames + 1) {
    Input::QueueMouseButton(0, false);
  }
}

struct Series {
  const char* name;
  FrameTimes times;
  RenderStats stats;
  int shadowMaps = 0;  // frames that drew the shadow map again
  int wholeFrames = 0;  // frames drawn whole (the rest drew only what changed)
  double redrawn = 0;   // shares of the frame drawn again, summed
  int skyPictures = 0;  // pictures of the sky drawn (a new sky, or one drawn ahead)
};

void PrintRow(const Series& s, double floorMedian, double floorP99) {
  const int frames = static_cast<int>(s.times.count());
  std::printf("%-14s median %7.2f ms  p99 %7.2f ms  (x%.2f / x%.2f of the floor)  draws %4d  triangles %6d + %6d shadow"
              "  shadow map drawn in %d, sky in %d of %d frames",
              s.name, s.times.median(), s.times.p99(), floorMedian > 0 ? s.times.median() / floorMedian : 0.0,
              floorP99 > 0 ? s.times.p99() / floorP99 : 0.0, s.stats.drawCalls, s.stats.triangles, s.stats.shadowTriangles,
              s.shadowMaps, s.skyPictures, frames);
  if (s.redrawn > 0)
    std::printf("  drawn whole in %d, %.0f%% of the pixels drawn again", s.wholeFrames, 100.0 * s.redrawn / std::max(1, frames));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bench::WindowArgs args = bench::ParseWindowArgs(argc, argv, {.rounds = 6, .blockFrames = 50});
  const int rounds = args.rounds, blockFrames = args.blockFrames;
  bench::WindowBench bench("hub frames", args.width, args.height);
  if (!bench.ok()) return 0;
  Window& window = bench.window();
  GlRenderer& renderer = bench.renderer();
  const int w = bench.width(), h = bench.height();
  Engine& e = Engine::Get();
  const int framesToHub = bench.BootToHub();
  std::printf("hub frames at %dx%d on %s, LP_NUM_THREADS=%s; first frame %.0f ms after start, hub after %d frames\n", w, h,
              renderer.contextDescription().c_str(), bench::RasterThreads(), bench.firstFrameMs(), framesToHub);

  Floor floor;
  floor.Capture(w, h);
  Series clearS{"clear", {}, {}}, floorS{"floor", {}, {}}, restS{"rest", {}, {}}, scrollS{"scroll", {}, {}};
  Series plainRestS{"rest, plain", {}, {}}, plainScrollS{"scroll, plain", {}, {}};
  floorS.stats.drawCalls = 1;
  floorS.stats.triangles = floor.indexCount / 3;
  int scrollFrame = 0;

  auto hubFrame = [&](Series& s, bool scroll) {
    if (scroll) ScrollInput(scrollFrame++, w, h);
    s.times.Add(bench.TimedFrame());
    s.stats = renderer.stats();
    s.shadowMaps += s.stats.shadowMapsDrawn;
    s.skyPictures += s.stats.skyPicturesDrawn;
    const double share = static_cast<double>(s.stats.redrawnPixels) / (static_cast<double>(w) * h);
    s.redrawn += share;
    if (share >= 1.0) ++s.wholeFrames;
  };
  // A warm-up block of each, not counted.
  Series scratch{"", {}, {}};
  for (int i = 0; i < 20; ++i) hubFrame(scratch, false);
  for (int r = 0; r < rounds; ++r) {
    // The floor's own floor: a cleared window presented, no triangles.
    for (bool triangles : {false, true})
      for (int i = 0; i < blockFrames; ++i) {
        const WallClock::time_point t0 = WallClock::now();
        window.PumpEvents();
        floor.Draw(triangles);
        window.Present();
        glFinish();
        (triangles ? floorS : clearS).times.Add(Ms(t0, WallClock::now()));
      }
    for (bool plain : {false, true}) {
      renderer.SetPlain(plain);
      // The first frames after a switch redraw the sky's picture and the shadow map: not rest.
      for (int i = 0; i < 3; ++i) hubFrame(scratch, false);
      for (int i = 0; i < blockFrames; ++i) hubFrame(plain ? plainRestS : restS, false);
      for (int i = 0; i < blockFrames; ++i) hubFrame(plain ? plainScrollS : scrollS, true);
      // Back to rest: let the carousel settle before the next rest block.
      for (int i = 0; i < 90; ++i) hubFrame(scratch, false);
    }
    renderer.SetPlain(false);
  }
  PrintRow(clearS, floorS.times.median(), floorS.times.p99());
  PrintRow(floorS, floorS.times.median(), floorS.times.p99());
  PrintRow(restS, floorS.times.median(), floorS.times.p99());
  PrintRow(scrollS, floorS.times.median(), floorS.times.p99());
  PrintRow(plainRestS, floorS.times.median(), floorS.times.p99());
  PrintRow(plainScrollS, floorS.times.median(), floorS.times.p99());

  // Where the time goes: one profiled block of each.
  renderer.SetProfiling(true);
  for (int i = 0; i < 3; ++i) hubFrame(scratch, false);
  for (bool scroll : {false, true}) {
    std::vector<FrameTimes> passes(kRenderPassCount), cpu(kRenderPassCount);
    FrameTimes update, present;
    for (int i = 0; i < blockFrames; ++i) {
      window.PumpEvents();
      if (scroll) ScrollInput(scrollFrame++, w, h);
      const WallClock::time_point t0 = WallClock::now();
      e.Frame(app::kFixedFrameDelta);
      const WallClock::time_point t1 = WallClock::now();
      renderer.Render(w, h);
      const WallClock::time_point t2 = WallClock::now();
      window.Present();
      renderer.Finish();
      update.Add(Ms(t0, t1));
      present.Add(Ms(t2, WallClock::now()));
      for (int p = 0; p < kRenderPassCount; ++p) {
        passes[static_cast<size_t>(p)].Add(renderer.profile().passes[static_cast<size_t>(p)].gpuMs);
        cpu[static_cast<size_t>(p)].Add(renderer.profile().passes[static_cast<size_t>(p)].cpuMs);
      }
    }
    std::printf("%s, profiled (median / p99 ms; cpu = issuing, gpu = until done):\n", scroll ? "scroll" : "rest");
    std::printf("  %-12s %6.2f / %6.2f\n", "update", update.median(), update.p99());
    for (int p = 0; p < kRenderPassCount; ++p)
      std::printf("  %-12s gpu %6.2f / %6.2f   cpu %6.2f / %6.2f\n", RenderPassName(static_cast<RenderPass>(p)),
                  passes[static_cast<size_t>(p)].median(), passes[static_cast<size_t>(p)].p99(),
                  cpu[static_cast<size_t>(p)].median(), cpu[static_cast<size_t>(p)].p99());
    std::printf("  %-12s %6.2f / %6.2f\n", "present", present.median(), present.p99());
    const RenderStats& st = renderer.stats();
    std::printf("  draws %d (meshes %d, shadow %d, interface %d), triangles %d, shadow %d, interface %d\n", st.drawCalls,
                st.meshDrawCalls, st.shadowDrawCalls, st.uiDrawCalls, st.triangles, st.shadowTriangles, st.uiTriangles);
  }
  renderer.SetProfiling(false);
  return 0;
}
