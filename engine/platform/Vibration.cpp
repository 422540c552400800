// The vibration counter and the platform's motor, kept per engine.
#include "platform/Vibration.h"

#include "core/Engine.h"

namespace engine::Vibration {
namespace {

struct State {
  int count = 0;
  std::function<void()> handler;
};

State& S() { return Engine::Get().Service<State>(); }

}  // namespace

void Vibrate() {
  State& s = S();
  ++s.count;
  if (s.handler) s.handler();
}

int count() { return S().count; }
void SetHandler(std::function<void()> handler) { S().handler = std::move(handler); }
void Reset() { S() = State{}; }

}  // namespace engine::Vibration
