// Gold rewards: the coin piles shown in the gift list (the gift box's first child) and on the
// prize draw's result ("goldGif"). Only numbers on them: they have no English variants.
#include <array>

#include "look/Icons.h"
#include "look/Lettering.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

struct Stack {
  double x;      // centre, fraction of the width
  int coins;
};

// A pile of stacks with an upright coin in front, and the amount below.
void CoinPile(cairo_t* cr, int w, int h, std::span<const Stack> stacks, const char* amount) {
  double r = w * 0.15;
  double base = h * 0.62;
  for (const Stack& s : stacks) DrawCoinStack(cr, s.x * w, base, r, s.coins);
  DrawCoin(cr, w * 0.5, base - r * 0.2, r * 0.95);
  DrawSparkle(cr, w * 0.82, h * 0.14, w * 0.13);
  Lettering letters = TitleLettering(h * 0.25);
  DrawText(cr, amount, w / 2.0, h * 0.84, letters, w * 0.96);
}

// "getThing/300金币": the declined 300-gold workshop offer kept as a gift.
void Gold300Picture(cairo_t* cr, int w, int h) {
  const Stack stacks[] = {{0.3, 3}, {0.7, 4}};
  CoinPile(cr, w, h, stacks, "300");
}
// "getThing/200金币": 200 gold (gift list, prize draw).
void Gold200Picture(cairo_t* cr, int w, int h) {
  const Stack stacks[] = {{0.32, 2}, {0.68, 3}};
  CoinPile(cr, w, h, stacks, "200");
}
// "getThing/500金币": 500 gold (gift list, prize draw, the empty-pool fallback).
void Gold500Picture(cairo_t* cr, int w, int h) {
  const Stack stacks[] = {{0.22, 4}, {0.5, 6}, {0.78, 5}};
  CoinPile(cr, w, h, stacks, "500");
}
// "getThing/1k金币": 1000 gold (gift list, prize draw).
void Gold1kPicture(cairo_t* cr, int w, int h) {
  const Stack stacks[] = {{0.16, 5}, {0.38, 8}, {0.62, 9}, {0.84, 6}};
  CoinPile(cr, w, h, stacks, "1000");
}

constexpr std::array kSprites{
    SpriteDef{"getThing/300金币", 280, 280, Gold300Picture},
    SpriteDef{"getThing/200金币", 280, 280, Gold200Picture},
    SpriteDef{"getThing/500金币", 280, 280, Gold500Picture},
    SpriteDef{"getThing/1k金币", 280, 280, Gold1kPicture},
};

}  // namespace

std::span<const SpriteDef> RewardSprites() { return kSprites; }

}  // namespace sprites
