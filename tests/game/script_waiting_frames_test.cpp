// Which frames of a script are only waited through: the window steps those without drawing them,
// so a frame that carries input, or the one a picture is taken of, must never be counted as one.
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "Script.h"

namespace {

class ScriptWaitingFrames : public servicestest::ServicesTest {
 protected:
  // Runs the script to its end and writes, for each frame it ran, 'w' (only waited through) or
  // 'd' (to be drawn).
  std::string FramesOf(const std::string& text) {
    app::Script script;
    script.AddAction("shot", [](const std::vector<std::string>&) { return std::string(); });
    std::string error;
    EXPECT_TRUE(script.Parse(text, "test", error)) << error;
    std::string out;
    while (script.BeforeFrame() && out.size() < 1000) {
      out += script.waitingFrame() ? 'w' : 'd';
      engine::Engine::Get().Frame(servicestest::kFrame);
    }
    return out;
  }
};

TEST_F(ScriptWaitingFrames, OnlyTheFramesOfAWaitAreLeftUndrawn) {
  struct Case {
    const char* script;
    const char* frames;
  };
  const Case cases[] = {
      {"frames 3\n", "www"},
      {"wait 0.05\n", "www"},
      {"tap 10 10\n", "dd"},
      {"key Space\n", "dd"},
      {"drag 10 10 to 50 50 frames 2\n", "dddd"},
      // The picture's frame is drawn, right after a wait and right before the next one.
      {"wait 0.05\nshot a.png\nframes 2\n", "wwwdww"},
      {"frames 1\ntap 5 5\nframes 1\n", "wddw"},
      {"wait loaded\nwait network\nframes 0\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FramesOf(c.script), c.frames) << c.script;
}

}  // namespace
