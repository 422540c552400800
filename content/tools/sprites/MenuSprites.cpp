// The settings menu of every screen: the music and sound switches, the title art, the panel,
// and the small round buttons (close, settings, back) and the OK pill.
#include <array>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Lettering.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

// "anniu11" (music) and "anniu22" (sound effects) show one of these two: a speaker with waves
// when on, a speaker with a red cross when off. No words, so both languages use them.
void SoundSwitch(cairo_t* cr, int w, int h, bool on) {
  double r = w * 0.42;
  Rect face = DrawRoundButton(cr, w / 2.0, h / 2.0 - h * 0.03, r, palette::neutral);
  double s = face.h * 0.5;
  double speakerCx = face.Cx() - s * 0.32;
  Color outline = palette::neutral.letterOutline;
  DrawSpeaker(cr, speakerCx, face.Cy(), s, palette::white, outline);
  if (on) {
    DrawSoundWaves(cr, speakerCx + s * 0.2, face.Cy(), s * 1.3, palette::white, outline);
  } else {
    DrawCross(cr, face.Cx() + s * 0.5, face.Cy() + s * 0.05, s * 0.62, Hex(0xFF4D4D), palette::white);
  }
}
void SoundOpenPicture(cairo_t* cr, int w, int h) { SoundSwitch(cr, w, h, true); }
void SoundClosePicture(cairo_t* cr, int w, int h) { SoundSwitch(cr, w, h, false); }

// "menuImage": the settings menu's title art, Chinese in the scene, English by "En/musicEn".
void MenuTitlePicture(cairo_t* cr, int w, int h) {
  DrawTitleArt(cr, Rect{0, 0, double(w), double(h)}, kRibbonBlue, kRibbonBlueEdge, "音乐音效");
}
void MusicEnPicture(cairo_t* cr, int w, int h) {
  DrawTitleArt(cr, Rect{0, 0, double(w), double(h)}, kRibbonBlue, kRibbonBlueEdge, "Music & Sound");
}

// The settings menu's background panel (the title art overlaps its top edge).
void MenuPanelPicture(cairo_t* cr, int w, int h) {
  DrawPanel(cr, Rect{14, 10, w - 28.0, h - 36.0}, CreamPanel());
  // An inner well where the two switches sit.
  Rect well{60, 110, w - 120.0, h - 230.0};
  RoundedRectPath(cr, well, 30);
  SetColor(cr, Hex(0xF3DDB2));
  cairo_fill(cr);
  RoundedRectPath(cr, well.Moved(0, 4), 30);
  RoundedRectPath(cr, well, 30);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, Hex(0xC9955A, 0.4));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Close button of every panel: the menu (reads 3 or 4), the reward panels, the dialogs.
void BtnClosePicture(cairo_t* cr, int w, int h) { DrawCloseButton(cr, w / 2.0, h / 2.0 - 4, w * 0.42); }

// The settings button (`openMenu`) in the top corner of every screen.
void BtnMenuPicture(cairo_t* cr, int w, int h) {
  Rect face = DrawRoundButton(cr, w / 2.0, h / 2.0 - 4, w * 0.42, palette::neutral);
  DrawGear(cr, face.Cx(), face.Cy(), face.w * 0.36, palette::white, palette::neutral.letterOutline);
}

// The back button of the workshops and mini-games (back to the hub).
void BtnBackPicture(cairo_t* cr, int w, int h) {
  Rect face = DrawRoundButton(cr, w / 2.0, h / 2.0 - 4, w * 0.42, palette::neutral);
  DrawBackArrow(cr, face.Cx() - face.w * 0.02, face.Cy(), face.w * 0.56, palette::white,
                palette::neutral.letterOutline);
}

// The neutral confirm button of dialogs ("YES" of the restart question and the like).
void BtnOkPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::neutral, "确定");
}
void OkEnPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::neutral, "OK");
}

// A blank neutral pill for buttons whose words the scene writes itself ("no thanks" on the
// hub's not-enough-gold panel), so both languages share one picture.
void BtnNeutralPicture(cairo_t* cr, int w, int h) { DrawPillButton(cr, ButtonArea(w, h), palette::neutral); }

constexpr std::array kSprites{
    SpriteDef{"soundOpen", 180, 180, SoundOpenPicture},
    SpriteDef{"soundClose", 180, 180, SoundClosePicture},
    SpriteDef{"UI/menuTitle", 640, 190, MenuTitlePicture},
    SpriteDef{"En/musicEn", 640, 190, MusicEnPicture},
    SpriteDef{"UI/menuPanel", 820, 760, MenuPanelPicture},
    SpriteDef{"UI/btnClose", 150, 150, BtnClosePicture},
    SpriteDef{"UI/btnMenu", 170, 170, BtnMenuPicture},
    SpriteDef{"UI/btnBack", 170, 170, BtnBackPicture},
    SpriteDef{"UI/btnOk", 360, 150, BtnOkPicture},
    SpriteDef{"UI/btnNeutral", 360, 150, BtnNeutralPicture},
    SpriteDef{"En/okEn", 360, 150, OkEnPicture},
};

}  // namespace

std::span<const SpriteDef> MenuSprites() { return kSprites; }

}  // namespace sprites
