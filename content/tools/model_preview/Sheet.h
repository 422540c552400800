// The contact sheet: many preview pictures on one page in a grid, each with a caption, so the
// five dinosaurs can be compared at a glance. Depends on cairo, pango and the rasteriser.
#pragma once

#include <string>
#include <vector>

#include "Raster.h"

namespace preview {

struct SheetCell {
  Image image;
  std::string caption;  ///< UTF-8; Chinese colour names are fine
};

/// Lays the cells out `columns` wide under a title and writes the page as PNG. False, with the
/// reason in `error`, when it cannot.
bool WriteSheet(const std::vector<SheetCell>& cells, int columns, const std::string& title,
                const std::string& path, std::string* error);

}  // namespace preview
