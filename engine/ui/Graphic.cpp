// Lookups shared by every graphic.
#include "ui/Graphic.h"

#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
