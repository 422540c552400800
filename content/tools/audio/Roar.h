// Cartoon dinosaur roars: a buzzy voice shaped by moving vowel formants ("raaawr"), pitched
// high and bouncy so they sound funny rather than scary. Depends on Synth.
#pragma once

#include <cstdint>

#include "audio/Synth.h"

namespace synth {

struct Vowel {
  double f1, f2;  // first two formants in Hz
};

struct RoarShape {
  double pitch = 220;       // Hz at the start
  double rise = 0.35;       // pitch climbs by this fraction in the first quarter
  double fall = 0.3;        // and ends this fraction below the start
  double seconds = 1.0;     // length of one burst
  int bursts = 1;           // "ra-rawr": several bursts, each a little higher
  double gap = 0.08;        // seconds between bursts
  double growl = 0.25;      // depth of the rumble (amplitude wobble), 0 .. 0.5
  double vibratoHz = 6;
  Vowel from{800, 1250};    // "a"
  Vowel to{500, 900};       // "o"
  std::uint32_t seed = 1;
};

Buffer Roar(const RoarShape& shape);

}  // namespace synth
