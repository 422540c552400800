// A frame drawn in parts over the frame before looks exactly like the same frame drawn whole.
// The hub runs in a real window (Xvfb with Mesa's software renderer): at rest with its middle
// dinosaur swaying and its shadow following, dragged and coasting, with a button held down (it
// darkens in its place) and let go beside it, then with the settings panel opened over it. Every frame is drawn the game's way, read back, drawn again whole and read
// back; the two pictures must be the same to the last bit. On a difference both pictures are
// saved in OUT_DIR and the run fails.
// usage: redraw_check OUT_DIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Boot.h"
#include "CheckWindow.h"
#include "backends/GlRenderer.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "render/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// What one frame of the check does with the pointer.
struct Step {
  const char* phase;
  int frames;
  enum { Rest, Drag, Hold, Tap } input;
  Vector2 from{0.0f}, to{0.0f};  // screen pixels, origin bottom-left
};

// A drag over its first 10 frames, then the carousel coasts; a hold for 30 frames, then the
// pointer moves off and lets go; a tap on its first two.
void QueueInput(const Step& s, int frame) {
  if (s.input == Step::Rest) return;
  const int release = s.input == Step::Drag ? 11 : s.input == Step::Hold ? 31 : 1;
  if (frame == 0) {
    Input::QueueMouseMove(s.from);
    Input::QueueMouseButton(0, true);
  } else if (s.input == Step::Drag && frame <= 10) {
    Input::QueueMouseMove(s.from + (s.to - s.from) * (static_cast<float>(frame) / 10.0f));
  } else if (s.input == Step::Hold && frame == release - 1) {
    Input::QueueMouseMove(s.to);
  } else if (frame == release) {
    Input::QueueMouseButton(0, false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: redraw_check OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  char dataTemplate[] = "/tmp/dinoworks-redraw-XXXXXX";
  const char* dataDir = mkdtemp(dataTemplate);
  if (!dataDir) return 2;
  Log::SetQuiet(true);
  app::BootConfig cfg;
  cfg.options.headless = true;
  cfg.options.dataDir = dataDir;
  cfg.options.assets = DINO_ASSET_DIR;
  cfg.options.lang = "cn";
  cfg.options.windowWidth = kWidth;
  cfg.options.windowHeight = kHeight;
  if (!app::StartEngine(cfg)) {
    std::fprintf(stderr, "the engine did not start\n");
    return 1;
  }
  int status = 0;
  {
    check::CheckWindow checkWindow;
    if (!checkWindow.Open(kWidth, kHeight)) {
      status = 1;
    } else {
      Window* window = checkWindow.window.get();
      GlRenderer* renderer = checkWindow.renderer.get();
      const int w = window->drawableWidth(), h = window->drawableHeight();
      auto frame = [&] {
        window->PumpEvents();
        Engine::Get().Frame(app::kFixedFrameDelta);
        renderer->Render(w, h);
      };
      app::BootGame();
      for (int i = 0; i < 1200; ++i) {
        frame();
        window->Present();
        Scene* s = SceneManager::GetActiveScene();
        if (s && s->name() == "ChoiceDio") break;
      }
      for (int i = 0; i < 120; ++i) {
        frame();
        window->Present();
      }
      const float cx = w * 0.5f;
      const std::vector<Step> steps = {
          {"rest", 90, Step::Rest},
          {"scroll up", 60, Step::Drag, {cx, h * 0.3f}, {cx, h * 0.7f}},
          {"scroll down", 100, Step::Drag, {cx, h * 0.7f}, {cx, h * 0.3f}},
          // The gift button, pressed; let go at the screen's edge beside it.
          {"button held", 60, Step::Hold, {w * 487.0f / kWidth, h * (1.0f - 283.0f / kHeight)},
           {w * 537.0f / kWidth, h * (1.0f - 283.0f / kHeight)}},
          {"settings panel", 60, Step::Tap, {w * 493.0f / kWidth, h * (1.0f - 47.0f / kHeight)}},
      };
      int compared = 0, inParts = 0;
      long long redrawn = 0;
      std::vector<uint8_t> inPartsPixels, wholePixels;
      for (const Step& step : steps) {
        for (int f = 0; f < step.frames && status == 0; ++f) {
          QueueInput(step, f);
          frame();
          int pw = 0, ph = 0;
          renderer->ReadLastFrame(pw, ph, inPartsPixels);
          const RenderStats st = renderer->stats();
          renderer->RedrawAll();
          renderer->Render(w, h);
          renderer->ReadLastFrame(pw, ph, wholePixels);
          window->Present();
          ++compared;
          const long long whole = static_cast<long long>(pw) * ph;
          if (st.redrawnPixels < whole) ++inParts;
          redrawn += st.redrawnPixels;
          if (inPartsPixels == wholePixels) continue;
          int differing = 0;
          for (size_t i = 0; i < wholePixels.size(); i += 4)
            if (std::equal(&wholePixels[i], &wholePixels[i] + 3, &inPartsPixels[i]) == false) ++differing;
          const std::string base = out + "/redraw_" + std::to_string(compared);
          SavePng(base + "_parts.png", pw, ph, inPartsPixels);
          SavePng(base + "_whole.png", pw, ph, wholePixels);
          std::printf("%s, frame %d: %d pixels differ between the frame drawn in parts (%lld pixels redrawn) and "
                      "drawn whole; see %s_*.png\n",
                      step.phase, f, differing, st.redrawnPixels, base.c_str());
          status = 1;
        }
      }
      if (status == 0 && inParts == 0) {
        std::printf("no frame was drawn in parts: the comparison proved nothing\n");
        status = 1;
      }
      if (status == 0)
        std::printf("redraw check: %d frames drawn in parts matched the whole frame (%d drawn in parts, %.1f%% of the "
                    "pixels redrawn on average)\n",
                    compared, inParts, 100.0 * static_cast<double>(redrawn) / (static_cast<double>(compared) * w * h));
    }
  }
  app::StopEngine();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return status;
}
