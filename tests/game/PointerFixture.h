// A game run driven by the pointer as a player drives it: the mouse, or a finger on a touch
// screen, pressing, dragging and tapping at points or on the objects the screen shows.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/Input.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"

namespace testgame {

class PointerRun : public GameRun {
 protected:
  /// With touch, the pointer is finger 0 on a touch screen; otherwise the mouse's left button.
  bool touch = false;
  /// The frames a drag takes unless told.
  int dragFrames = 10;

  void UseTouch(bool on) {
    touch = on;
    engine::Input::SetTouchSupported(on);
  }
  void Down(engine::Vector2 p) {
    if (touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Began, p);
    } else {
      engine::Input::QueueMouseMove(p);
      engine::Input::QueueMouseButton(0, true);
    }
  }
  void Move(engine::Vector2 p) {
    if (touch)
      engine::Input::QueueTouch(0, engine::TouchPhase::Moved, p);
    else
      engine::Input::QueueMouseMove(p);
  }
  void Up(engine::Vector2 p) {
    if (touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Ended, p);
    } else {
      engine::Input::QueueMouseMove(p);
      engine::Input::QueueMouseButton(0, false);
    }
  }
  /// Press, move to `to` over `frames` frames, hold `hold` frames, release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int hold = 0) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Frames(1);
    }
    Frames(hold);
    Up(to);
    Frames(1);
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) { Drag(from, to, dragFrames); }
  /// Presses and releases on a point (two frames).
  void TapAt(engine::Vector2 p) {
    Down(p);
    Frames(1);
    Up(p);
    Frames(1);
  }
  /// Taps an active object where the screen shows it.
  void Tap(const std::string& name) { TapAt(ScreenOf(name)); }

  /// Where an active object is on the screen: a UI element's centre, a 3D object's projection.
  static engine::Vector2 ScreenOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    EXPECT_NE(g, nullptr) << name << " is not on the screen";
    if (!g) return {0, 0};
    if (auto* rect = g->GetComponent<engine::RectTransform>()) {
      engine::Rect r = rect->ScreenRect();
      return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(g->transform.position());
    return {p.x, p.y};
  }
};

}  // namespace testgame
