// Helpers for the user-interface tests: a fresh engine with a portrait screen, canvases and
// elements built in one line, pointer gestures fed through the input queue, and a component
// that writes down every pointer event it gets.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawList.h"
#include "ui/UiSystem.h"

namespace dino_test {

using namespace engine;

/// Writes "down", "up", "click", "begin", "drag", "end" for each event it receives.
class PointerProbe : public Component {
 public:
  std::vector<std::string> events;
  std::vector<PointerEventData> data;
  bool ReceivesPointerEvents() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    events.push_back(what);
    data.push_back(e);
  }
};

struct RectLayout {
  Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{100.0f};
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Engine::Create();
    Screen::SetSize(1080, 1920);
    ui::Install();
  }
  void TearDown() override {
    Engine::Destroy();
    Screen::Reset();
    Input::Reset();
  }

  static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }

  /// A root canvas that scales from the 1080 × 1920 design size.
  static Canvas* MakeCanvas(const std::string& name = "Canvas") {
    GameObject* go = CreateObject(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<CanvasScaler>();
    return go->AddComponent<Canvas>();
  }
  static RectTransform* MakeRect(const std::string& name, Transform& parent, const RectLayout& layout = {}) {
    GameObject* go = CreateObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = layout.anchorMin;
    rt->anchorMax = layout.anchorMax;
    rt->pivot = layout.pivot;
    rt->anchoredPosition = layout.anchoredPosition;
    rt->sizeDelta = layout.sizeDelta;
    return rt;
  }
  /// An image of `size` whose centre is at `centre` (canvas units from the canvas's lower-left).
  static Image* MakeImage(const std::string& name, Transform& parent, Vector2 centre, Vector2 size) {
    RectLayout layout;
    layout.anchorMin = layout.anchorMax = Vector2(0.0f);
    layout.anchoredPosition = centre;
    layout.sizeDelta = size;
    return MakeRect(name, parent, layout)->gameObject().AddComponent<Image>();
  }
  static Button* MakeButton(const std::string& name, Transform& parent, Vector2 centre, Vector2 size) {
    Image* image = MakeImage(name, parent, centre, size);
    return image->gameObject().AddComponent<Button>();
  }

  // Mouse gestures, one frame per step (screen pixels).
  static void MouseDown(Vector2 p) {
    Input::QueueMouseMove(p);
    Input::QueueMouseButton(0, true);
    Frame();
  }
  static void MouseMove(Vector2 p) {
    Input::QueueMouseMove(p);
    Frame();
  }
  static void MouseUp(Vector2 p) {
    Input::QueueMouseMove(p);
    Input::QueueMouseButton(0, false);
    Frame();
  }
  static void Click(Vector2 p) {
    MouseDown(p);
    MouseUp(p);
  }
};

/// The screen rectangle around every vertex of a draw list.
inline Rect DrawListBounds(const ui::UiDrawList& list) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : list.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace dino_test
