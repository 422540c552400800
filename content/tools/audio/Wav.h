// WAV files of the game: 16-bit PCM, mono, 44100 Hz.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace synth {

/// Writes the samples (-1 .. 1, rounded to 16 bits), creating missing folders. Samples beyond
/// full scale are clipped, but sounds are levelled well below it before they get here.
bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, std::string& error);

}  // namespace synth
