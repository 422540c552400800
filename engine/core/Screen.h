// The screen (window) the game draws into: size in pixels, safe area and orientation. Set by the
// runner; the headless runner uses a portrait 540 × 960 screen unless told otherwise.
#pragma once
#include "core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

namespace Screen {

int width();
int height();
float dpi();
/// The part of the screen free of notches and rounded corners, pixels from the bottom-left.
Rect safeArea();
ScreenOrientation orientation();

void SetSize(int width, int height);
void SetDpi(float dpi);
/// An explicit safe area (for a simulated notch); an empty rect means the whole screen.
void SetSafeArea(Rect area);
void SetOrientation(ScreenOrientation o);
void Reset();

}  // namespace Screen

}  // namespace engine
