// Lettering of the look: bold WQY Micro Hei with outline and drop, through pango.
#include "look/Lettering.h"

#include <pango/pangocairo.h>

#include <string>

namespace look {
namespace {

// Turns a string into a pango layout, then measures it or paints it as outlined words with a drop.
// MeasureText and DrawText both build their layout through MakeLayout, so a measured width holds
// for what is drawn later. The three style functions only fill in a Lettering value, which a
// caller may still change. DrawText works on its own copy of that style: it shrinks it if a width
// limit is given, then paints drop, outline and fill in that order from the same glyph path.
constexpr const char* kFamilies = "WenQuanYi Micro Hei,DejaVu Sans";

// A layout with our font at the given size. Hinting is off so that pictures come out the same
// at every size and the outline follows the true glyph shapes.
PangoLayout* MakeLayout(cairo_t* cr, std::string_view utf8, const Lettering& style) {
  // The caller owns the returned layout and releases it with g_object_unref.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The font options were changed on the context after the layout was made from it, so the layout
  // has to be told to drop what it worked out before.
  pango_layout_context_changed(layout);

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFamilies);
  pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  // An absolute size is in pixels, not points, so no screen resolution enters: size 72 gives a 72
  // pixel em.
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  if (style.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    // The list takes ownership of the attribute, so releasing the list is enough.
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(
                                      static_cast<int>(style.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  // The length is passed because a string_view need not end in a zero byte.
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

}  // namespace

Lettering ButtonLettering(double size, const ButtonColors& colors) {
  Lettering l;
  l.size = size;
  l.outline = colors.letterOutline;
  // Both widths follow the size: at size 100 the outline is 11 pixels and the drop 6.
  l.outlineWidth = size * 0.11;
  l.shadowOffset = size * 0.06;
  return l;
}

Lettering PanelLettering(double size) {
  Lettering l;
  l.size = size;
  l.fill = l.fillBottom = palette::ink;
  // Zero makes DrawText skip the outline stroke, and the zero below skips the shadow mask.
  l.outlineWidth = 0;
  l.shadowOffset = 0;
  return l;
}

Lettering TitleLettering(double size) {
  Lettering l;
  l.size = size;
  l.fill = Hex(0xFFF7A8);
  l.fillBottom = Hex(0xFFB52E);
  l.outline = palette::ink;
  l.outlineWidth = size * 0.12;
  l.shadowOffset = size * 0.07;
  return l;
}

Rect MeasureText(cairo_t* cr, std::string_view utf8, const Lettering& style) {
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  g_object_unref(layout);
  // x and y are the offset of the ink from the layout's origin, not a place on the picture.
  return {static_cast<double>(ink.x) / PANGO_SCALE, static_cast<double>(ink.y) / PANGO_SCALE,
          static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
}

double DrawText(cairo_t* cr, std::string_view utf8, double cx, double cy, Lettering style,
                double maxWidth) {
  if (maxWidth > 0) {
    // Shrink in small steps; the outline does not scale with the words, so measure it too.
    for (int i = 0; i < 60; ++i) {
      // With 500 pixels of ink, an outline of 10 and a limit of 480, the total goes 520, about
      // 499, then about 479 and stops after two shrinks. Sixty steps leave about 9% of the first
      // size, and words still too wide then are drawn as they are.
      Rect ink = MeasureText(cr, utf8, style);
      if (ink.w + 2 * style.outlineWidth <= maxWidth) break;
      double scale = 0.96;
      style.size *= scale;
      style.outlineWidth *= scale;
      style.shadowOffset *= scale;
      style.letterSpacing *= scale;
    }
  }
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  PangoRectangle inkUnits;
  pango_layout_get_extents(layout, &inkUnits, nullptr);
  double inkX = static_cast<double>(inkUnits.x) / PANGO_SCALE;
  double inkY = static_cast<double>(inkUnits.y) / PANGO_SCALE;
  double inkW = static_cast<double>(inkUnits.width) / PANGO_SCALE;
  double inkH = static_cast<double>(inkUnits.height) / PANGO_SCALE;
  // Subtracting the ink offset centres the visible shape: with cx 200, ink 100 wide and inkX 4, x
  // is 146 and the ink runs from 150 to 250.
  double x = cx - inkW / 2 - inkX;
  double y = cy - inkH / 2 - inkY;

  auto glyphs = [&](cairo_t* c) {
    cairo_move_to(c, x, y);
    pango_cairo_layout_path(c, layout);
  };
  cairo_save(cr);
  // cairo_save does not cover the path, so one left by the caller would be painted along with the
  // letters.
  cairo_new_path(cr);
  if (style.shadowOffset > 0) {
    // The drop follows the outlined shape: the outline is stroked into the mask, then the
    // mask's own fill covers the glyphs.
    SoftShadow(
        cr,
        [&](cairo_t* c) {
          glyphs(c);
          if (style.outlineWidth > 0) {
            cairo_set_line_width(c, style.outlineWidth * 2);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(c);
          }
        },
        0, style.shadowOffset, style.shadowOffset * 1.5, WithAlpha(Hex(0x000000), 0.35));
  }
  if (style.outlineWidth > 0) {
    glyphs(cr);
    // A stroke is centred on the glyph edge, so it is twice as wide to reach outlineWidth outside.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, style.outline);
    cairo_stroke(cr);
  }
  // The stroke used up the path, so it is built again; filling last covers the inner half of the
  // outline and keeps the letters at full weight.
  glyphs(cr);
  FillVertical(cr, y + inkY, y + inkY + inkH, style.fill, style.fillBottom);
  cairo_restore(cr);
  g_object_unref(layout);
  return style.size;
}

}  // namespace look
