// Internal to engine_backends: the debug overlay drawn with Dear ImGui's OpenGL 3 backend. Lines
// are shown top-left, non-interactive. The font is WQY Micro Hei when it can be found, with a
// glyph atlas holding only Latin and the characters the lines have used so far (a full Chinese
// atlas would cost tens of megabytes).
#pragma once
#include <set>
#include <string>
#include <vector>

#include "backends/GlRenderer.h"

struct ImGuiContext;

namespace engine {

class ImGuiOverlay {
 public:
  bool Init(bool gles, std::string* error);
  void Shutdown();
  /// Draws the lines into the current framebuffer of width × height pixels.
  void Draw(const std::vector<OverlayText>& lines, int width, int height);

 private:
  void RebuildFont(float pixelSize);

  ImGuiContext* context_ = nullptr;
  std::string fontPath_;
  std::set<unsigned int> glyphs_;  // code points in the atlas beyond the default range
  float fontSize_ = 0;
  bool dirty_ = true;
  std::vector<unsigned short> ranges_;
};

/// Where the overlay's font is: the game's asset folder first, then the system's fonts.
std::string FindOverlayFont();

}  // namespace engine
