// The game window: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0 where desktop GL is
// not offered), resizable, high-DPI aware, vsync where the driver has it. Its event pump feeds
// the engine: mouse (y flipped so the origin is the bottom-left), keys (Escape is the back key),
// touches with finger ids and phases in pixels, Screen::SetSize on resize (drawable pixels),
// pause on minimise, quit on close. F11 switches fullscreen.
// No SDL or GL types here.
#pragma once
#include <memory>
#include <string>

namespace engine {

struct WindowConfig {
  int width = 540, height = 960;
  bool fullscreen = false;
  std::string title = "Dino Works";
  bool vsync = true;
  /// Ask for OpenGL ES 3.0 first (how a phone runs; checks the shaders on desktops too).
  bool preferGles = false;
  /// Depth and stencil in the window itself. The game draws offscreen and copies the frame in,
  /// so its window needs none; something drawing straight into the window does.
  bool depthBuffer = false;
};

/// Exit code RunWindow and the app use when there is no display to open a window on.
constexpr int kExitNoDisplay = 2;

class Window {
 public:
  /// Opens the window and makes its GL context current. nullptr and a one-line reason when it
  /// cannot; *noDisplay tells whether the reason is that there is no display at all.
  /// False with a one-line reason when there is no display to open a window on (checked
  /// before the game touches anything, so such a run changes nothing).
  static bool DisplayAvailable(std::string* why);
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error, bool* noDisplay = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every waiting event (input goes to the engine's Input queues).
  void PumpEvents();
  /// Sleeps until an event arrives or the time runs out (used while minimised).
  void WaitForEvents(int milliseconds);
  /// Shows the frame drawn since the last call.
  void Present();

  bool closeRequested() const;
  bool minimized() const;
  int drawableWidth() const;
  int drawableHeight() const;
  bool fullscreen() const;
  void SetFullscreen(bool on);
  /// True when the driver syncs presenting to the display (if not, the runner limits the rate).
  bool vsync() const;
  /// The SDL video driver in use ("x11", "wayland", "offscreen", …).
  std::string videoDriver() const;
  bool gles() const;

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
