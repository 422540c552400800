// The game's sound effects and roars, each with the level its peak is set to.
#pragma once

#include <span>
#include <string_view>

#include "audio/Synth.h"

namespace synth {

struct EffectDef {
  std::string_view path;  // resource path without extension: "Sounds/click" -> res/Sounds/click.wav
  double peakDbfs;        // every effect peaks at or below -2 dBFS
  Buffer (*make)();
};

std::span<const EffectDef> Effects();

/// The finishing every effect gets: no offset, click-free fades, peak at peakDbfs.
void FinishEffect(Buffer& sound, double peakDbfs);

}  // namespace synth
