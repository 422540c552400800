// Screen size, safe area and orientation as the runner reports them.
#include "core/Screen.h"

namespace engine::Screen {
namespace {
struct State {
  int width = 540, height = 960;
  float dpi = 160;
  Rect safeArea{};
  bool explicitSafeArea = false;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int width() { return S().width; }
int height() { return S().height; }
float dpi() { return S().dpi; }
Rect safeArea() {
  if (S().explicitSafeArea) return S().safeArea;
  return Rect{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
ScreenOrientation orientation() { return S().orientation; }

void SetSize(int w, int h) {
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
  // Without a platform value, a screen taller than wide is portrait.
  if (S().orientation == ScreenOrientation::Portrait || S().orientation == ScreenOrientation::LandscapeLeft)
    S().orientation = S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void SetDpi(float dpi) { S().dpi = dpi; }
void SetSafeArea(Rect area) {
  S().explicitSafeArea = area.width > 0 && area.height > 0;
  S().safeArea = area;
}
void SetOrientation(ScreenOrientation o) { S().orientation = o; }
void Reset() { S() = State{}; }

}  // namespace engine::Screen
