// Draws the contact sheet with cairo, captions with pango (WQY Micro Hei has the Chinese).
#include "Sheet.h"

#include <algorithm>
#include <cairo.h>
#include <pango/pangocairo.h>

namespace preview {
namespace {

// Finds the largest picture, sizes the page from it, then paints the title, pictures and captions
// onto one cairo surface and writes that as PNG. WriteSheet owns the page and its drawing context.
// Text draws with whatever source colour the context holds at that moment, so the colour has to be
// set before it is called. An empty cell list or a column count below 1 returns before any cairo
// object exists.
constexpr int kGap = 12;
constexpr int kCaption = 34;
constexpr int kTitle = 56;

void Text(cairo_t* cr, const std::string& text, double x, double y, double width, int px, bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  std::string font = std::string("WenQuanYi Micro Hei ") + (bold ? "Bold " : "") + std::to_string(px) + "px";
  PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
  pango_layout_set_font_description(layout, desc);
  // Pango measures in 1/PANGO_SCALE of a pixel. This width is also what makes ellipsizing cut a
  // long caption short instead of letting it run into the next cell.
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(desc);
  g_object_unref(layout);
}

}  // namespace

bool WriteSheet(const std::vector<SheetCell>& cells, int columns, const std::string& title,
                const std::string& path, std::string* error) {
  if (cells.empty() || columns < 1) {
    if (error) *error = "nothing to put on the sheet";
    return false;
  }
  int cellW = 0, cellH = 0;
  for (const auto& c : cells) {
    cellW = std::max(cellW, c.image.width);
    cellH = std::max(cellH, c.image.height);
  }
  // Rounds up, so a part-filled last row still gets its height: 5 cells in 2 columns give (5 + 1)
  // / 2 = 3 rows.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  const int width = kGap + columns * (cellW + kGap);
  const int height = kTitle + rows * (cellH + kCaption + kGap) + kGap;
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.21);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Text(cr, title, kGap, 10, width - 2 * kGap, 30, true);

  for (size_t i = 0; i < cells.size(); ++i) {
    const auto& c = cells[i];
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const int x = kGap + col * (cellW + kGap), y = kTitle + row * (cellH + kCaption + kGap);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.image.width, c.image.height);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    // Copied row by row because cairo's stride may be wider than the picture. The pixels are
    // already premultiplied ARGB, so they need no conversion.
    for (int yy = 0; yy < c.image.height; ++yy)
      std::copy_n(c.image.argb.begin() + static_cast<long>(yy) * c.image.width, c.image.width,
                  reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(yy) * stride));
    cairo_surface_mark_dirty(img);
    cairo_set_source_surface(cr, img, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(img);
    // The picture was the source until now, so the caption colour must be set again.
    cairo_set_source_rgb(cr, 0.92, 0.93, 0.96);
    Text(cr, c.caption, x, y + c.image.height + 4, cellW, 20, false);
  }
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(page, path.c_str());
  cairo_surface_destroy(page);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace preview
