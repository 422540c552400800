// The palette table. Each colour button of a workshop has one base colour; its ghost is the same
// hue washed out and see-through, and the weapon paint (dinosaurs 1 and 2) a deeper shade of it
// so that mounted weapons stand out from the body while still matching it.
#include "models/Palettes.h"

#include <string>

namespace models {
namespace {

// How far a ghost is washed toward white, and how see-through it is: pale enough that the
// empty slot reads as "not there yet", opaque enough that small children still find it.
constexpr float kGhostWash = 0.5f;
constexpr float kGhostAlpha = 0.42f;
// How far a weapon paint is darkened toward deep navy.
constexpr float kWeaponShade = 0.24f;
constexpr glm::vec4 kWeaponDark{0.12f, 0.14f, 0.22f, 1.0f};

glm::vec4 Rgb(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

glm::vec4 Ghost(glm::vec4 c) {
  glm::vec4 g = glm::mix(c, glm::vec4(1.0f), kGhostWash);
  g.a = kGhostAlpha;
  return g;
}

glm::vec4 WeaponShade(glm::vec4 c) { return glm::mix(c, kWeaponDark, kWeaponShade); }

// One colour button: its base colour and material names (weapon null when the solid doubles
// as the weapon paint).
struct Button {
  unsigned rgb;
  const char* solid;
  const char* ghost;
  const char* weapon;
};

struct Dinosaur {
  int dino;
  std::vector<Button> buttons;  // in colour-button order, b = 1 first (the default)
};

const std::vector<Dinosaur>& Buttons() {
  static const std::vector<Dinosaur> rows = {
      {1,
       {
           {0xEE4B3E, "恐龙红色", "虚色红", "武器红色"},  // tomato red
           {0xFFC62E, "恐龙黄色", "虚色黄", "武器黄色"},  // sunflower yellow
           {0x3A8DF0, "恐龙蓝色", "虚色蓝", "武器蓝色"},  // toy blue
           {0x1FC3CF, "恐龙青色", "虚色青", "武器青色"},  // cyan
           {0x57C84B, "恐龙绿色", "虚色绿", "武器绿色"},  // leaf green
           {0xB8743F, "恐龙棕色", "虚色棕", "武器棕色"},  // caramel brown
       }},
      {2,
       {
           {0xEC4E5C, "新增恐龙红实体", "新增恐龙红", "新增武器红"},  // raspberry red
           {0x3F80EA, "新增恐龙蓝实体", "新增恐龙蓝", "新增武器蓝"},
           {0x42BF78, "新增恐龙绿实体", "新增恐龙绿", "新增武器绿"},
           {0x9B5DE5, "新增恐龙紫实体", "新增恐龙紫", "新增武器紫"},
           {0xA96D3D, "新增恐龙棕实体", "新增恐龙棕", "新增武器棕"},
       }},
      {3,
       {
           {0xE94B3C, "剑龙红", "剑龙红虚体", nullptr},
           {0x2E9BE6, "剑龙蓝", "剑龙蓝虚体", nullptr},
           {0x6CC24A, "剑龙绿", "剑龙绿虚体", nullptr},
           {0xA45BD8, "剑龙紫", "剑龙紫虚体", nullptr},
           {0xB5773F, "剑龙棕", "剑龙棕虚体", nullptr},
       }},
      {4,
       {
           {0xE8484A, "雪狼红", "雪狼红虚体", nullptr},
           {0x4A90E2, "雪狼蓝", "雪狼蓝虚体", nullptr},
           {0x48BF84, "雪狼绿", "雪狼绿虚体", nullptr},
           {0x8E6CE0, "雪狼紫", "雪狼紫虚体", nullptr},
           {0xA87A52, "雪狼棕", "雪狼棕虚体", nullptr},
       }},
      {5,
       {
           {0xF2F4F8, "翼龙白", "翼龙白虚体", nullptr},  // a cool white, so shading still shows
           {0xEF5350, "翼龙红", "翼龙红虚体", nullptr},
           {0x42A5F5, "翼龙蓝", "翼龙蓝虚体", nullptr},
           {0x66BB6A, "翼龙绿", "翼龙绿虚体", nullptr},
           {0xB07A4E, "翼龙棕", "翼龙棕虚体", nullptr},
       }},
  };
  return rows;
}

struct StandTop {
  unsigned rgb;
  const char* name;
  int dino;
};

// Stand tops: a steel blue, a sunny gold and a grass green for dinosaurs 1 … 4; the flyer's
// own set is sky colours: cloud blue, candy pink and lavender.
constexpr StandTop kStandTops[] = {
    {0x7FB2E5, "地台1", 0},      {0xFFCC48, "地台2", 0},      {0x8AD46A, "地台3", 0},
    {0xBFE0FF, "pic5/地台1", 5}, {0xFFB0CF, "pic5/地台2", 5}, {0xC4A6FF, "pic5/地台3", 5},
};

std::vector<PaletteColour> MakeTable() {
  std::vector<PaletteColour> table;
  for (const Dinosaur& d : Buttons())
    for (const Button& b : d.buttons) {
      const glm::vec4 base = Rgb(b.rgb);
      table.push_back({b.solid, base, false, MaterialKind::Solid, d.dino});
      table.push_back({b.ghost, Ghost(base), true, MaterialKind::Ghost, d.dino});
      if (b.weapon) table.push_back({b.weapon, WeaponShade(base), false, MaterialKind::Weapon, d.dino});
    }
  for (const StandTop& s : kStandTops) table.push_back({s.name, Rgb(s.rgb), false, MaterialKind::Platform, s.dino});
  return table;
}

}  // namespace

const std::vector<PaletteColour>& PaletteColours() {
  static const std::vector<PaletteColour> table = MakeTable();
  return table;
}

const PaletteColour* FindPaletteColour(std::string_view name) {
  for (const PaletteColour& c : PaletteColours())
    if (name == c.name) return &c;
  return nullptr;
}

glm::vec4 PrimitiveColour(const Primitive& prim, glm::vec4 plate) {
  switch (prim.paint) {
    case Paint::Plate: return plate;
    case Paint::Joint: return kJointColour;
    case Paint::Bolt: return kBoltColour;
    case Paint::Eye: return kEyeColour;
    case Paint::Fixed: return prim.colour;
  }
  return plate;
}

}  // namespace models
