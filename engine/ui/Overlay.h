// Immediate-mode debug text. Once a frame, after rendering (Hook::EndOfFrame), every enabled
// component of a loaded scene gets OnGUI in the order the components were made; labels it adds
// with Overlay::Label are kept until the next frame's OnGUI pass. The window backend draws them
// with Dear ImGui; tests read Overlay::Lines().
#pragma once
#include <string>
#include <vector>

#include "core/Math.h"

namespace engine {

namespace Overlay {

struct Line {
  std::string text;
  Color color;
};

/// Adds a line of text (UTF-8) to this frame's overlay.
void Label(std::string text, Color color = Color::White());
/// The lines of the last OnGUI pass, in the order they were added.
const std::vector<Line>& Lines();

}  // namespace Overlay

namespace ui {
/// Makes the overlay's service and its EndOfFrame hook for the current engine (idempotent).
void InstallOverlay();
}  // namespace ui

}  // namespace engine
