// The five dinosaurs: shop item ranges, part and weapon counts, default colours and the other
// numbers a new player's record is built from. Row d - 1 is dinosaur d (carousel id d - 1).
#pragma once

namespace dino {

struct DinoInfo {
  int rangeA;              ///< shop items that are colours (ids 0 … rangeA - 1)
  int rangeB;              ///< weapons, the ids after the colours
  int rangeC;              ///< decorations, the ids after the weapons
  int partCount;           ///< model parts, one colour entry each
  const char* partColour;  ///< default material name of a part
  int weaponCount;
  const char* weaponColour;
  int toolCount;           ///< decoration-state entries (accessories, platform, stage variant)
  int ranCountInitial;     ///< preferred front of the reward pool for a new player
  int payLength() const { return rangeA + rangeB + rangeC; }
};

inline constexpr int kDinoCount = 5;

inline constexpr DinoInfo kDinos[kDinoCount] = {
    {4, 9, 8, 40, "恐龙红色", 9, "武器红色", 7, 4},
    {3, 7, 9, 47, "新增恐龙红实体", 7, "新增武器红", 8, 3},
    {4, 6, 8, 52, "剑龙红", 6, "剑龙红", 6, 4},
    {4, 11, 9, 40, "雪狼红", 11, "雪狼红", 8, 4},
    {4, 13, 8, 64, "翼龙白", 13, "翼龙白", 7, 4},
};

/// Table row of dinosaur 1 … 5.
inline const DinoInfo& Info(int dinosaur) { return kDinos[dinosaur - 1]; }

}  // namespace dino
