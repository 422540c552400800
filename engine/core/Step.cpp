// Step depth and the listeners told when the outermost step ends.
#include "core/Step.h"

#include <memory>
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
  std::vector<std::shared_ptr<Listener>> listeners;
  std::vector<std::shared_ptr<Listener>> running;  // room kept from step to step
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

bool Open() { return Get().depth > 0; }

int AddEndListener(std::function<void()> fn) {
  State& s = Get();
  s.listeners.push_back(std::make_shared<Listener>(Listener{s.nextId, std::move(fn)}));
  return s.nextId++;
}

void RemoveEndListener(int id) {
  std::erase_if(Get().listeners, [id](const std::shared_ptr<Listener>& l) { return l->id == id; });
}

Scope::Scope() { ++Get().depth; }

Scope::~Scope() {
  State& s = Get();
  if (--s.depth > 0) return;
  // A listener may add or remove listeners: run over the list as it stands now, kept in room
  // that lasts from step to step (every frame is a step; it should cost no allocation).
  std::vector<std::shared_ptr<Listener>> run = std::move(s.running);
  run.assign(s.listeners.begin(), s.listeners.end());
  for (const auto& l : run) l->fn();
  run.clear();
  if (run.capacity() > s.running.capacity()) s.running = std::move(run);
}

}  // namespace engine::Step
