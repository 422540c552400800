// A frame drawn in parts over the frame before looks exactly like the same frame drawn whole.
// The hub runs in a real window (Xvfb with Mesa's software renderer): at rest with its middle
// dinosaur swaying and its shadow following, dragged and coasting, with a button held down (it
// darkens in its place) and let go beside it, then with the settings panel opened over it. Every frame is drawn the game's way, read back, drawn again whole and read
// back; the two pictures must be the same to the last bit. On a difference both pictures are
// saved in OUT_DIR and the run fails.
// usage: redraw_check OUT_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "WindowCheck.h"
#include "core/Input.h"

using namespace engine;

namespace {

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
  WindowCheck check;
  if (const int status = check.Start(argc, argv)) return status;
  const std::string& out = check.outDir;
  GlRenderer& renderer = check.renderer();
  const int w = check.width, h = check.height;
  check.BootToHub();
  for (int i = 0; i < 120; ++i) check.Frame();
  const float cx = w * 0.5f;
  const std::vector<Step> steps = {
      {"rest", 90, Step::Rest},
      {"scroll up", 60, Step::Drag, {cx, h * 0.3f}, {cx, h * 0.7f}},
      {"scroll down", 100, Step::Drag, {cx, h * 0.7f}, {cx, h * 0.3f}},
      // The gift button, pressed; let go at the screen's edge beside it.
      {"button held", 60, Step::Hold, {w * 487.0f / WindowCheck::kWidth, h * (1.0f - 283.0f / WindowCheck::kHeight)},
       {w * 537.0f / WindowCheck::kWidth, h * (1.0f - 283.0f / WindowCheck::kHeight)}},
      {"settings panel", 60, Step::Tap, {w * 493.0f / WindowCheck::kWidth, h * (1.0f - 47.0f / WindowCheck::kHeight)}},
  };
  int status = 0, compared = 0, inParts = 0;
  long long redrawn = 0;
  std::vector<uint8_t> inPartsPixels, wholePixels;
  for (const Step& step : steps) {
    for (int f = 0; f < step.frames && status == 0; ++f) {
      QueueInput(step, f);
      check.Step();
      renderer.Render(w, h);
      int pw = 0, ph = 0;
      renderer.ReadLastFrame(pw, ph, inPartsPixels);
      const RenderStats st = renderer.stats();
      renderer.RedrawAll();
      renderer.Render(w, h);
      renderer.ReadLastFrame(pw, ph, wholePixels);
      check.window().Present();
      ++compared;
      const long long whole = static_cast<long long>(pw) * ph;
      if (st.redrawnPixels < whole) ++inParts;
      redrawn += st.redrawnPixels;
      const std::string base = out + "/redraw_" + std::to_string(compared);
      int differing = 0;
      if (WindowCheck::SamePictures(pw, ph, inPartsPixels, wholePixels, base, "_parts", "_whole", differing)) continue;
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
  return status;
}
