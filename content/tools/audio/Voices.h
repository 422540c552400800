// The instruments of the game's sound: struck mallets and bells, a soft bass, a plucked chord
// tone and light drums. Each call returns one note, starting at zero and fading to zero.
// Depends on Synth.
#pragma once

#include <cstdint>

#include "audio/Synth.h"

namespace synth {

enum class MalletKind {
  Marimba,    // warm wooden bar: partials near 1, 4 and 10
  Xylophone,  // brighter, shorter: partials near 1, 3 and 6
};

/// One struck bar: decaying sine partials plus the soft knock of the mallet.
Buffer Mallet(double hz, float velocity, MalletKind kind);
/// Glockenspiel-like bell: long, sweet, slightly inharmonic.
Buffer Bell(double hz, float velocity, double tauScale = 1.0);
/// Soft round bass held for seconds, with a short release.
Buffer Bass(double hz, float velocity, double seconds);
/// A short plucked chord tone, for the off-beat comp.
Buffer Pluck(double hz, float velocity);

Buffer Kick(float velocity);
/// Soft snare / clap: band-passed noise with a little body.
Buffer Snare(float velocity, std::uint32_t seed);
/// A shaker tick: high noise, very short.
Buffer Shaker(float velocity, std::uint32_t seed);
Buffer WoodBlock(double hz, float velocity);
/// A low drum for fills.
Buffer Tom(double hz, float velocity);

}  // namespace synth
