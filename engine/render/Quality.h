// Quality levels and the shadow distance. A level is a row of the quality table below; choosing
// a level also resets the shadow distance to that level's own value, so set the distance after
// the level.
#pragma once
#include <string>
#include <vector>

namespace engine {

/// One row of the quality table.
struct QualityLevel {
  std::string name;
  bool shadows;
  /// Shadow map side in texels.
  int shadowMapSize;
  /// Filtered (soft-edged) shadows.
  bool softShadows;
  /// World units from the camera within which objects cast shadows.
  float shadowDistance;
  /// Samples per pixel for smooth edges (0 = off).
  int antiAliasing;
};

namespace Quality {

/// The table: 0 "Very Low" … 5 "Ultra". Level 2 ("Medium") is the adventure's: shadows on with
/// hard edges and a 1024 map (cheap on software rasterisers over a big field), 2 samples of
/// smoothing where the GPU has them; the adventure then sets its own shadow distance.
const std::vector<QualityLevel>& levels();
std::vector<std::string> names();
/// The current level (3, "High", at start).
int level();
/// Chooses a level (clamped into the table) and its shadow distance.
void SetLevel(int level);
const QualityLevel& current();

/// World units from the camera within which shadows are drawn.
float shadowDistance();
void SetShadowDistance(float distance);

}  // namespace Quality

}  // namespace engine
