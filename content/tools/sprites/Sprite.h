// One generated picture: its resource path, its size in design pixels and the function that
// draws it. Screens list their pictures as tables of these.
#pragma once

#include <cairo.h>

#include <span>
#include <string_view>

namespace sprites {

/// Draws the whole picture on a transparent width x height canvas.
using DrawFn = void (*)(cairo_t* cr, int width, int height);

struct SpriteDef {
  std::string_view path;  // resource path without extension: "En/claim" -> res/En/claim.png
  int width = 0;
  int height = 0;
  DrawFn draw = nullptr;
};

}  // namespace sprites
