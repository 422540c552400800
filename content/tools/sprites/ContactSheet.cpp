// A contact sheet of all pictures: labelled thumbnails on a checkerboard.
#include "sprites/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "look/Canvas.h"
#include "look/Lettering.h"

namespace sprites {

// Paints each sprite at full size on a canvas of its own, then shrinks it to fit its cell in a
// seven-column sheet, filled row by row over a checkerboard and saved once at the end.
bool WriteContactSheet(std::span<const SpriteDef> sprites, const std::filesystem::path& file,
                       std::string& error) {
  const int columns = 7, cellW = 300, cellH = 340, thumb = 280;
  // Rounds up: 10 sprites take (10 + 6) / 7 = 2 rows. An empty span gives 0, which the next line
  // raises to 1 so the sheet keeps a height.
  int rows = static_cast<int>((sprites.size() + columns - 1) / columns);
  look::Canvas sheet(columns * cellW, std::max(1, rows) * cellH);
  cairo_t* cr = sheet.Cr();
  const int square = 20;
  for (int y = 0; y < sheet.Height(); y += square) {
    for (int x = 0; x < sheet.Width(); x += square) {
      bool dark = ((x + y) / square) % 2 == 0;
      cairo_rectangle(cr, x, y, square, square);
      cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
      cairo_fill(cr);
    }
  }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const SpriteDef& s = sprites[i];
    double x0 = static_cast<double>(i % columns) * cellW;
    double y0 = static_cast<double>(i / columns) * cellH;
    look::Canvas picture(s.width, s.height);
    s.draw(picture.Cr(), s.width, s.height);
    // Never enlarges: a 640 x 190 picture gets 280 / 640 = 0.4375, a 128 x 128 one stays at 1.
    double scale = std::min(1.0, std::min(double(thumb) / s.width, double(thumb) / s.height));
    double dx = x0 + (cellW - s.width * scale) / 2;
    double dy = y0 + 10 + (thumb - s.height * scale) / 2;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, scale, scale);
    // The source is anchored in the current coordinates, so the translate and scale must come
    // first.
    cairo_set_source_surface(cr, picture.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Outlined after the restore, so the line stays 1 px wide whatever the scale.
    cairo_rectangle(cr, dx, dy, s.width * scale, s.height * scale);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.9, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    std::string label = std::string(s.path) + "  " + std::to_string(s.width) + "x" + std::to_string(s.height);
    look::DrawText(cr, label, x0 + cellW / 2.0, y0 + thumb + 32, look::PanelLettering(18), cellW - 10);
  }
  return sheet.SavePng(file, error);
}

}  // namespace sprites
