// A small software rasteriser for the model preview: perspective camera, z-buffer, smooth
// lambert shading with a little specular from the upper left, soft shadows from a shadow map,
// see-through triangles blended after the solid ones, dark outlines where objects step in
// depth, and supersampling. Writes PNG through libpng. Depends on glm and libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Tessellate.h"

namespace preview {

struct Camera {
  glm::vec3 eye{0.0f, 4.0f, -20.0f};
  glm::vec3 target{0.0f, 4.0f, 0.0f};
  float fovDeg = 30.0f;  ///< vertical field of view
};

struct RenderOptions {
  int width = 640;
  int height = 640;
  int supersample = 3;               ///< samples per pixel along each axis (1 … 4)
  glm::vec4 skyTop{0.35f, 0.6f, 0.95f, 1.0f};
  glm::vec4 skyBottom{0.9f, 0.96f, 1.0f, 1.0f};
  bool outline = true;
  /// Soft shadows from the shadow map (a single part seen alone casts nothing worth its cost).
  bool shadows = true;
  /// No sky: what no triangle covers stays transparent (pictures for the interface).
  bool transparent = false;
};

/// An 8-bit picture, 0xAARRGGBB per pixel (colour premultiplied by alpha), rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

/// Draws the triangles seen from the camera. The light comes from the camera's upper left.
Image Render(const std::vector<Triangle>& triangles, const Camera& camera, const RenderOptions& options);

/// The solid triangles drawn once and shown in several paints: one picture per paint, in which
/// the triangles marked `plate` wear that paint (see-through triangles are left out). Much
/// cheaper than drawing each paint on its own.
std::vector<Image> RenderPaints(const std::vector<Triangle>& triangles, const Camera& camera, const RenderOptions& options,
                                const std::vector<glm::vec4>& paints);
/// Writes the picture as PNG. False, with the reason in `error`, when it cannot.
bool WritePng(const Image& image, const std::string& path, std::string* error);

}  // namespace preview
