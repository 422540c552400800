// SDL2 window, GL context and the event pump that feeds the engine's input.
#include "backends/Window.h"

#include "audio/AppPause.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Screen.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset, so `DISPLAY=` is treated like no DISPLAY at
// all.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Letters and digits map by their distance from the first one, so KeyCode must keep A to Z and
// Alpha0 to Alpha9 in unbroken order: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. A key not
// listed gives None, which Handle does not queue.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the platform back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    // Left and right modifiers are merged, so the game cannot tell which side was pressed.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::LeftControl;
    default: return KeyCode::None;
  }
}

// Mouse buttons in the engine's numbering: 0 left, 1 right, 2 middle.
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // SDL counts left 1, middle 2, right 3, so the first extra button, 4, becomes 3 and follows on
    // from the engine's 0 to 2.
    default: return b - 1;
  }
}

}  // namespace

// The state behind Window, kept here so the header needs no SDL types. Handle changes the flags
// and sizes as events arrive; Window's getters only read them.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool gles = false;
  bool vsync = false;
  bool closeRequested = false;
  bool minimized = false;
  bool fullscreen = false;
  // Set only once SDL_InitSubSystem has succeeded, so the destructor's quit matches a real init.
  bool videoInitialised = false;
  // Cached by UpdateSize and used to scale mouse and finger positions, so every size change must
  // go through it.
  int drawableW = 0, drawableH = 0;
  // SDL finger ids are large and device-specific; the game sees small ids, the lowest free one
  // for each new finger, as phones number them.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;

  // The context goes before its window, and the window before the video subsystem. Each step is
  // guarded because Open can give up halfway and drop a partly built object.
  ~Impl() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void UpdateSize() {
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    if (drawableW <= 0 || drawableH <= 0) SDL_GetWindowSize(window, &drawableW, &drawableH);
    Screen::SetSize(drawableW, drawableH);
  }

  // Window points → screen pixels with the origin at the bottom-left.
  Vector2 ToScreen(int x, int y) const {
    // The scale is worked out on each call, as window points and drawable pixels differ on
    // high-DPI displays. With a 540x960 window and a 1080x1920 drawable both factors are 2: point
    // (10, 0) at the top gives (20, 1918), and the bottom row, y = 959, gives 0.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(drawableW) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(drawableH) / wh : 1.0f;
    return Vector2(x * sx, (wh - 1 - y) * sy);
  }

  // Returns the small id of a finger already down. An unknown one gets a new id if `create` is
  // set, otherwise -1. The touch device is part of the key, so equal finger ids on two devices
  // stay apart.
  int FingerId(SDL_TouchID t, SDL_FingerID f, bool create) {
    auto key = std::make_pair(t, f);
    auto it = fingers.find(key);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [k, id] : fingers) used.insert(id);
    // Counts up from 0 to the first gap: with 0 and 2 held down, the next finger gets 1.
    int id = 0;
    while (used.count(id)) ++id;
    fingers[key] = id;
    return id;
  }

  void SetPaused(bool paused) {
    // Minimised: the game and its sound both stop until the window comes back.
    AppPause::Set(paused);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      // Closing only raises a flag; the loop that owns the window polls it and decides when to
      // stop.
      case SDL_QUIT: closeRequested = true; break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            // Shown and maximised events also come without a minimise before them; the check keeps
            // those from lifting a pause this window did not start.
            if (minimized) {
              minimized = false;
              SetPaused(false);
            }
            UpdateSize();
            break;
          case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key is one press for the game and holding F11 does not
        // keep toggling the screen mode.
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen);
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k != KeyCode::None) Input::QueueKey(k, down);
        break;
      }
      case SDL_MOUSEMOTION:
        // Touches come as finger events; SDL's copies of them as mouse events are dropped.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueueMouseMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The position is queued before the button, so the click lands where the pointer is even
        // if no motion event came first.
        Input::QueueMouseMove(ToScreen(e.button.x, e.button.y));
        Input::QueueMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float y = e.wheel.preciseY;
        // With reversed scrolling SDL reports the opposite sign; negating it makes one direction
        // mean the same on every setup.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        Input::QueueScroll(y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = e.tfinger;
        // Only a finger going down may create an id; motion and release must find an existing one.
        int id = FingerId(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;  // a finger we never saw go down
        // SDL gives finger positions as fractions from the top-left. On a 1080x1920 drawable,
        // (0.5, 0.25) becomes (540, 1440).
        Vector2 p(f.x * drawableW, (1.0f - f.y) * drawableH);
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::QueueTouch(id, phase, p);
        // Freed only after the Ended touch is queued under its id; from then on a new finger can
        // take that number.
        if (e.type == SDL_FINGERUP) fingers.erase(std::make_pair(f.touchId, f.fingerId));
        Input::SetTouchSupported(true);
        break;
      }
      default: break;
    }
  }

  void SetFullscreen(bool on) {
    // The flag follows only a switch that SDL accepted, so F11 toggles from the real state.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
    UpdateSize();
  }

  // SDL reads these attributes when it creates the window, so each attempt sets them first and
  // makes its own window. A failed attempt leaves neither window nor context, and Open can call
  // again with the other profile.
  bool CreateContext(const WindowConfig& cfg, bool es, std::string* why) {
    // Clears what an earlier attempt set, such as the forward-compatible flag of the core profile.
    SDL_GL_ResetAttributes();
    if (es) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, cfg.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, cfg.depthBuffer ? 8 : 0);

    int w = cfg.width, h = cfg.height;
    // A portrait window taller than the desktop is shrunk to fit, keeping its shape. The
    // offscreen driver has no real desktop: screenshots keep the size asked for.
    SDL_Rect usable;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::string(driver) == "offscreen";
    if (!cfg.fullscreen && !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
      // A window that fits keeps its exact size (screenshots expect it); one that does not
      // leaves a margin for the title bar.
      if (w > usable.w || h > usable.h) {
        // The tighter axis decides. For 540x960 on a usable 1280x720, width allows about 2.25 and
        // height 0.7125, so the window becomes about 384x684.
        float fit = std::min(usable.w * 0.95f / w, usable.h * 0.95f / h);
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
      }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
      if (why) *why = SDL_GetError();
      return false;
    }
    gl = SDL_GL_CreateContext(window);
    if (!gl) {
      if (why) *why = SDL_GetError();
      // Nulling the pointer as well keeps the destructor from destroying this window a second
      // time.
      SDL_DestroyWindow(window);
      window = nullptr;
      return false;
    }
    SDL_GL_MakeCurrent(window, gl);
    gles = es;
    fullscreen = cfg.fullscreen;
    return true;
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Window::~Window() = default;

bool Window::DisplayAvailable(std::string* why) {
  // With no display SDL quietly picks its offscreen driver; only take that when asked for.
  if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER")) return true;
  if (why)
    *why = "no display: DISPLAY is not set (run on a desktop or under xvfb-run, or set "
           "SDL_VIDEODRIVER=offscreen for screenshots without one)";
  return false;
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string* error, bool* noDisplay) {
  if (noDisplay) *noDisplay = false;
  if (!DisplayAvailable(error)) {
    if (noDisplay) *noDisplay = true;
    return nullptr;
  }
  // Hints go in before video starts. These two stop SDL from turning touches into mouse events and
  // the reverse, which would report one action twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot open the display: ") + SDL_GetError();
    if (noDisplay) *noDisplay = true;
    return nullptr;
  }
  // From here on, any early return lets the destructor shut the subsystem down.
  w->impl_->videoInitialised = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  Log::Info(std::string("video driver: ") + (driver ? driver : "?"));

  std::string whyCore, whyEs;
  bool first = config.preferGles;
  // The second profile is tried only if the first fails. Each reason goes to its own string, so
  // the error names both whichever came first.
  if (!w->impl_->CreateContext(config, first, first ? &whyEs : &whyCore) &&
      !w->impl_->CreateContext(config, !first, first ? &whyCore : &whyEs)) {
    if (error) *error = "cannot make an OpenGL 3.3 or ES 3.0 context: " + whyCore + "; " + whyEs;
    return nullptr;
  }
  // True only when vsync was asked for and the driver accepted it.
  w->impl_->vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  // Gives Screen its size before the first frame, without waiting for a resize event.
  w->impl_->UpdateSize();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
  Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
  return w;
}

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->Handle(e);
}

void Window::WaitForEvents(int milliseconds) {
  SDL_Event e;
  // The wait takes the first event off the queue, so it must be handled here before the rest are
  // pumped.
  if (SDL_WaitEventTimeout(&e, milliseconds)) {
    impl_->Handle(e);
    PumpEvents();
  }
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

bool Window::closeRequested() const { return impl_->closeRequested; }
bool Window::minimized() const { return impl_->minimized; }
int Window::drawableWidth() const { return impl_->drawableW; }
int Window::drawableHeight() const { return impl_->drawableH; }
bool Window::fullscreen() const { return impl_->fullscreen; }
void Window::SetFullscreen(bool on) { impl_->SetFullscreen(on); }
bool Window::vsync() const { return impl_->vsync; }
bool Window::gles() const { return impl_->gles; }

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

}  // namespace engine
