// The OnGUI pass and the overlay's lines.
#include "ui/Overlay.h"

#include "core/Engine.h"

namespace engine {

namespace {

class OverlayService {
 public:
  OverlayService() {
    Engine::Get().AddHook(Hook::EndOfFrame, [this] { RunGui(); });
  }

  void RunGui() {
    lines.clear();
    // By index: OnGUI may make components (the list grows) or destroy them (slots go null).
    Engine& e = Engine::Get();
    for (size_t i = 0; i < e.components_.size(); ++i) {
      Component* c = e.components_[i];
      if (!c || !c->isActiveAndEnabled()) continue;
      const Scene* s = c->gameObject().scene();
      if (!s || !s->isLoaded()) continue;
      c->OnGUI();
    }
  }

  std::vector<Overlay::Line> lines;
};

OverlayService& Service() { return Engine::Get().Service<OverlayService>(); }

}  // namespace

namespace Overlay {

void Label(std::string text, Color color) { Service().lines.push_back(Line{std::move(text), color}); }

const std::vector<Line>& Lines() { return Service().lines; }

}  // namespace Overlay

namespace ui {
void InstallOverlay() { Service(); }
}  // namespace ui

}  // namespace engine
