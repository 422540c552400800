// A frame handed to the GPU in pieces looks exactly like the same frame handed over whole.
// The adventure runs in a real window (Xvfb with Mesa's software renderer, which takes a busy
// frame a few thousand triangles at a time): dinosaur 1 walks over the field among the enemies,
// turns, and bites. Every frame is drawn whole in pieces, read back, drawn whole again in one
// piece and read back; the two pictures must be the same to the last bit. On a difference both
// pictures are saved in OUT_DIR and the run fails; it fails too when no frame came in pieces.
// usage: piece_check OUT_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "DevEntry.h"
#include "WindowCheck.h"
#include "core/Input.h"

using namespace engine;

namespace {

// What the player holds down over the compared frames.
struct Step {
  const char* phase;
  int frames;
  KeyCode key;
};

}  // namespace

int main(int argc, char** argv) {
  WindowCheck check;
  if (const int status = check.Start(argc, argv)) return status;
  const std::string& out = check.outDir;
  GlRenderer& renderer = check.renderer();
  check.BootToHub();
  std::string error;
  if (!app::OpenAdventureNow(1, 120, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < 1200 && WindowCheck::ActiveScreen() != "Adventure"; ++i) check.Frame();
  // Past the countdown.
  for (int i = 0; i < 90; ++i) check.Frame();
  if (WindowCheck::ActiveScreen() != "Adventure") {
    std::printf("the adventure did not open\n");
    return 1;
  }
  const std::vector<Step> steps = {
      {"walking", 80, KeyCode::UpArrow},
      {"turning", 40, KeyCode::RightArrow},
      {"biting", 40, KeyCode::J},
  };
  int status = 0, compared = 0, inPieces = 0;
  std::vector<uint8_t> piecesPixels, wholePixels;
  for (const Step& step : steps) {
    Input::QueueKey(step.key, true);
    for (int f = 0; f < step.frames && status == 0; ++f) {
      check.Step();
      int pw = 0, ph = 0;
      renderer.SetWholeFrames(false);
      renderer.RedrawAll();
      renderer.Render(check.width, check.height);
      renderer.ReadLastFrame(pw, ph, piecesPixels);
      const int pieces = renderer.stats().pieces;
      renderer.SetWholeFrames(true);
      renderer.RedrawAll();
      renderer.Render(check.width, check.height);
      renderer.ReadLastFrame(pw, ph, wholePixels);
      check.window().Present();
      ++compared;
      if (pieces > 1) ++inPieces;
      const std::string base = out + "/pieces_" + std::to_string(compared);
      int differing = 0;
      if (WindowCheck::SamePictures(pw, ph, piecesPixels, wholePixels, base, "_pieces", "_whole", differing)) continue;
      std::printf("%s, frame %d: %d pixels differ between the frame handed over in %d pieces and whole; see %s_*.png\n",
                  step.phase, f, differing, pieces, base.c_str());
      status = 1;
    }
    Input::QueueKey(step.key, false);
  }
  if (status == 0 && inPieces == 0) {
    std::printf("no frame was handed over in pieces: the comparison proved nothing\n");
    status = 1;
  }
  if (status == 0)
    std::printf("piece check: %d adventure frames handed over in pieces matched the same frames handed over whole "
                "(%d of them in more than one piece)\n",
                compared, inPieces);
  return status;
}
