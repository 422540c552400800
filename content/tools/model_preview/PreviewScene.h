// What one preview picture shows: a dinosaur in a palette colour on its stand, with or without
// its weapons, accessories and a stage variant, optionally half built (slots after a given
// part drawn as see-through ghosts), and the camera that frames it. Depends on the model tables
// and the rasteriser.
#pragma once

#include <string>
#include <vector>

#include "Raster.h"
#include "Tessellate.h"

namespace preview {

enum class View {
  Workshop,      ///< from -z looking along +z, as the workshop camera sees it
  ThreeQuarter,  ///< from the front, 40 degrees round toward the side
  Side,          ///< square to the way the dinosaur faces
};

struct SceneOptions {
  int dino = 1;
  std::string material;      ///< palette name for the plates; empty = the dinosaur's default
  int builtParts = -1;       ///< parts after this number are ghosts; -1 = all fitted
  bool weapons = false;
  bool accessories = false;
  int stageVariant = 0;      ///< 0 = none
  int platform = 1;          ///< 1 … 3
  View view = View::ThreeQuarter;
};

/// The triangles of the scene. False, with a reason a person can act on, for an unknown
/// dinosaur, colour, stage variant or platform.
bool BuildScene(const SceneOptions& options, std::vector<Triangle>& out, std::string* error);

/// A camera looking at the triangles from the chosen view, framing all of them.
Camera FrameCamera(const std::vector<Triangle>& triangles, View view, int dino, float fovDeg = 28.0f);

/// This dinosaur's sky gradient (top, bottom) for the picture background.
void SkyColours(int dino, RenderOptions& options);

/// Renders the scene in one go. False, with the reason, when the options are wrong.
bool RenderScene(const SceneOptions& options, int size, Image& out, std::string* error);

}  // namespace preview
