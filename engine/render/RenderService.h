// The render layer's per-engine state: the live cameras, renderers, lights and highlighters (in
// the order they were enabled), and the quality settings. Components add themselves when they
// are enabled and remove themselves when disabled, so the GPU backend and Camera::main() never
// walk the scene. A fresh engine gets a fresh service.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Light;
class Highlighter;

class RenderService {
 public:
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  std::vector<Light*> lights;
  std::vector<Highlighter*> highlighters;

  int qualityLevel = 3;
  float shadowDistance = 40.0f;

  /// Numbers renderers in the order they were enabled: ties in draw order keep this order.
  uint64_t nextSerial = 1;

  template <class T> static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T> static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
};

/// The service of the current engine.
RenderService& RenderState();

}  // namespace engine
