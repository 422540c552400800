// Skies: one per dinosaur behind its carousel entry and in its workshop, and the hub's own.
#include <array>

#include "look/Sky.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

// Saturated at the top, light at the horizon.
void Sky1Picture(cairo_t* cr, int w, int h) {  // dinosaur 1: warm orange to sunny yellow
  DrawSky(cr, w, h, {.top = Hex(0xFF8A3C), .horizon = Hex(0xFFE98A), .sun = Hex(0xFFFBD0),
                     .sunX = 0.7, .sunY = 0.3, .sunSize = 0.55, .clouds = 2, .seed = 1});
}
void Sky2Picture(cairo_t* cr, int w, int h) {  // dinosaur 2: teal to mint
  DrawSky(cr, w, h, {.top = Hex(0x13A3A8), .horizon = Hex(0xC6F7DE), .sun = Hex(0xF4FFF6),
                     .sunX = 0.25, .sunY = 0.2, .sunSize = 0.4, .clouds = 3, .seed = 2});
}
void Sky3Picture(cairo_t* cr, int w, int h) {  // dinosaur 3: violet to pink
  DrawSky(cr, w, h, {.top = Hex(0x7B4FD6), .horizon = Hex(0xFFC4E1), .sun = Hex(0xFFF0FA),
                     .sunX = 0.75, .sunY = 0.18, .sunSize = 0.4, .clouds = 3, .seed = 3});
}
void Sky4Picture(cairo_t* cr, int w, int h) {  // dinosaur 4: ice blue to white
  DrawSky(cr, w, h, {.top = Hex(0x5CB8F0), .horizon = Hex(0xF6FCFF), .sun = Hex(0xFFFFFF),
                     .sunX = 0.3, .sunY = 0.25, .sunSize = 0.45, .clouds = 4, .seed = 4});
}
void Sky5Picture(cairo_t* cr, int w, int h) {  // dinosaur 5: sky blue to cream
  DrawSky(cr, w, h, {.top = Hex(0x3D9BEA), .horizon = Hex(0xFFF3D2), .sun = Hex(0xFFF8D8),
                     .sunX = 0.72, .sunY = 0.22, .sunSize = 0.45, .clouds = 3, .seed = 5});
}
// The hub's sky at start ("bgPic/bgMap1"), before an entry's own sky takes over.
void HubSkyPicture(cairo_t* cr, int w, int h) {
  DrawSky(cr, w, h, {.top = Hex(0x4FB4F7), .horizon = Hex(0xE8F9FF), .sun = Hex(0xFFF7C8),
                     .sunX = 0.8, .sunY = 0.12, .sunSize = 0.5, .clouds = 4, .seed = 9});
}

constexpr std::array kSprites{
    SpriteDef{"Skies/sky1", 360, 640, Sky1Picture},
    SpriteDef{"Skies/sky2", 360, 640, Sky2Picture},
    SpriteDef{"Skies/sky3", 360, 640, Sky3Picture},
    SpriteDef{"Skies/sky4", 360, 640, Sky4Picture},
    SpriteDef{"Skies/sky5", 360, 640, Sky5Picture},
    SpriteDef{"bgPic/bgMap1", 360, 640, HubSkyPicture},
    // The material "sky1" the workshops and mini-games load by path shows dinosaur 1's sky.
    SpriteDef{"sky1", 360, 640, Sky1Picture},
};

}  // namespace

std::span<const SpriteDef> SkySprites() { return kSprites; }

}  // namespace sprites
