// The colour-set table.
#include "workshop/ColourSets.h"

#include <array>

namespace workshop {
namespace {

// Holds one fixed table of colour buttons per dinosaur and answers lookups in it. ColourButtons
// maps dinosaur 1 … 5 to a table row, and Colour and GhostOf both go through it, so an unknown
// dinosaur gives an empty set and from there null. The table is built on first use and lives for
// the rest of the run, so the references and pointers handed out stay valid.
const std::array<std::vector<ColourButton>, 5>& Sets() {
  static const std::array<std::vector<ColourButton>, 5> sets = {{
      {{"恐龙红色", "虚色红", "1Col6/red", "武器红色", -1},
       {"恐龙黄色", "虚色黄", "1Col1/yellow", "武器黄色", -1},
       {"恐龙蓝色", "虚色蓝", "1Col3/blue", "武器蓝色", 0},
       {"恐龙青色", "虚色青", "1Col4/ching", "武器青色", 1},
       {"恐龙绿色", "虚色绿", "1Col2/green", "武器绿色", 2},
       {"恐龙棕色", "虚色棕", "1Col5/brown", "武器棕色", 3}},
      {{"新增恐龙红实体", "新增恐龙红", "2Col1/red", "新增武器红", -1},
       {"新增恐龙蓝实体", "新增恐龙蓝", "2Col2/blue", "新增武器蓝", 0},
       {"新增恐龙绿实体", "新增恐龙绿", "2Col3/green", "新增武器绿", 1},
       {"新增恐龙紫实体", "新增恐龙紫", "2Col4/purple", "新增武器紫", 2},
       {"新增恐龙棕实体", "新增恐龙棕", "2Col5/brown", "新增武器棕", -1}},
      {{"剑龙红", "剑龙红虚体", "3Col1/red", "剑龙红", -1},
       {"剑龙蓝", "剑龙蓝虚体", "3Col2/blue", "剑龙蓝", 0},
       {"剑龙绿", "剑龙绿虚体", "3Col3/green", "剑龙绿", 1},
       {"剑龙紫", "剑龙紫虚体", "3Col4/purple", "剑龙紫", 2},
       {"剑龙棕", "剑龙棕虚体", "3Col5/brown", "剑龙棕", 3}},
      {{"雪狼红", "雪狼红虚体", "4Col1/red", "雪狼红", -1},
       {"雪狼蓝", "雪狼蓝虚体", "4Col2/blue", "雪狼蓝", 0},
       {"雪狼绿", "雪狼绿虚体", "4Col3/green", "雪狼绿", 1},
       {"雪狼紫", "雪狼紫虚体", "4Col4/purple", "雪狼紫", 2},
       {"雪狼棕", "雪狼棕虚体", "4Col5/brown", "雪狼棕", 3}},
      {{"翼龙白", "翼龙白虚体", "5Col1/white", "翼龙白", -1},
       {"翼龙红", "翼龙红虚体", "5Col2/red", "翼龙红", 0},
       {"翼龙蓝", "翼龙蓝虚体", "5Col3/blue", "翼龙蓝", 1},
       {"翼龙绿", "翼龙绿虚体", "5Col4/green", "翼龙绿", 2},
       {"翼龙棕", "翼龙棕虚体", "5Col5/brown", "翼龙棕", 3}},
  }};
  return sets;
}

}  // namespace

const std::vector<ColourButton>& ColourButtons(int dino) {
  static const std::vector<ColourButton> none;
  if (dino < 1 || dino > 5) return none;
  return Sets()[static_cast<size_t>(dino - 1)];
}

const ColourButton* Colour(int dino, int b) {
  const auto& set = ColourButtons(dino);
  if (set.empty()) return nullptr;
  // Dinosaur 1 has six entries, but b = 6 falls through to the last line, which gives that same
  // sixth entry, as it does for b = 0. For dinosaur 2, b = 6 gives null.
  if (b >= 1 && b <= static_cast<int>(set.size()) && (dino != 1 || b <= 5)) return &set[static_cast<size_t>(b - 1)];
  return dino == 1 ? &set.back() : nullptr;
}

// Matches the whole name exactly, so null also tells HitMode::Fit that a name is not a solid
// colour of this dinosaur.
const char* GhostOf(int dino, std::string_view solid) {
  for (const ColourButton& c : ColourButtons(dino))
    if (solid == c.solid) return c.ghost;
  return nullptr;
}

}  // namespace workshop
