// The window of the window checks: a real window of the given size with the GL renderer, or
// nothing and the reason printed.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "backends/GlRenderer.h"
#include "backends/Window.h"

namespace check {

struct CheckWindow {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;

  /// False (and why, on stderr) when there is no window or its GL does not run the renderer.
  bool Open(int width, int height) {
    engine::WindowConfig wc;
    wc.width = width;
    wc.height = height;
    std::string error;
    window = engine::Window::Open(wc, &error);
    if (window) renderer = engine::GlRenderer::Create(&error);
    if (!renderer) std::fprintf(stderr, "no window: %s\n", error.c_str());
    return renderer != nullptr;
  }
};

}  // namespace check
