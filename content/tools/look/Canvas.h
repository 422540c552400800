// A picture being drawn: an ARGB cairo surface with its context, saved as a PNG with alpha.
// Depends on cairo only.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace look {

class Canvas {
public:
  /// A transparent picture of width x height pixels (design pixels of the 1080 x 1920 screen).
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// False when cairo failed while drawing (an out-of-memory surface, a bad path).
  bool IsValid() const;

  /// Writes the picture, creating missing folders. Returns false and fills error on failure.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace look
