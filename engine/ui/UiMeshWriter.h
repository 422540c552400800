// Appends a graphic's triangles to the draw list: positions in the graphic's own rectangle
// space (canvas units, relative to its pivot) go through the element's screen matrix; colours
// are multiplied by the tint inherited from groups and pressed buttons.
#pragma once
#include <memory>

#include "ui/UiDrawList.h"

namespace engine::ui {

class UiMeshWriter {
 public:
  /// scaleFactor: screen pixels per canvas unit; referencePixelsPerUnit: canvas units per
  /// sprite unit (see ui/CanvasScaler.h).
  UiMeshWriter(UiDrawList& list, const Matrix4& toScreen, Color tint, float scaleFactor = 1.0f,
               float referencePixelsPerUnit = 100.0f)
      : list_(list), toScreen_(toScreen), tint_(tint), scaleFactor_(scaleFactor), referencePixelsPerUnit_(referencePixelsPerUnit) {}

  /// The texture of the triangles that follow (nullptr = plain colour).
  void SetTexture(const std::shared_ptr<const Texture>& texture);
  /// A vertex in local space; returns its index for AddTriangle.
  uint32_t AddVertex(Vector2 local, Vector2 uv, Color color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// An axis-aligned quad from the local min to max corner with the matching uv corners.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);

  Color tint() const { return tint_; }
  float scaleFactor() const { return scaleFactor_; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

 private:
  UiDrawList& list_;
  Matrix4 toScreen_;
  Color tint_;
  float scaleFactor_;
  float referencePixelsPerUnit_;
  const Texture* texture_ = nullptr;
};

}  // namespace engine::ui
