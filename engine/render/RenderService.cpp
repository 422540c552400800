// Access to the render layer's per-engine state.
#include "render/RenderService.h"

#include "core/Engine.h"

namespace engine {

RenderService& RenderState() { return Engine::Get().Service<RenderService>(); }

}  // namespace engine
