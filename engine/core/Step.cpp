// Step depth and the listeners told when the outermost step ends.
#include "core/Step.h"

#include <utility>
#include <vector>

namespace engine::Step {
namespace {

struct Listener {
  int id;
  std::function<void()> fn;
};

struct State {
  int depth = 0;
  int nextId = 1;
  std::vector<Listener> listeners;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

bool Open() { return Get().depth > 0; }

int AddEndListener(std::function<void()> fn) {
  State& s = Get();
  s.listeners.push_back({s.nextId, std::move(fn)});
  return s.nextId++;
}

void RemoveEndListener(int id) { std::erase_if(Get().listeners, [id](const Listener& l) { return l.id == id; }); }

Scope::Scope() { ++Get().depth; }

Scope::~Scope() {
  State& s = Get();
  if (--s.depth > 0) return;
  // A listener may add or remove listeners; run over a copy.
  std::vector<Listener> listeners = s.listeners;
  for (const Listener& l : listeners) l.fn();
}

}  // namespace engine::Step
