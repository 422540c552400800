// The instruments of the game's sound.
#include "audio/Voices.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Computes one note per call, sample by sample, into a new buffer. The mallets, bell, pluck and
// wood block hand a table of partials (frequency as a multiple of the note's, loudness, decay time
// in seconds) to one shared function that sums them; the bass and the other drums run their own
// loops. Each voice closes with a short fade-out, because its envelope has not quite reached zero
// where the buffer stops. Noise is seeded by the caller or from the pitch, so equal arguments give
// equal samples.
struct Partial {
  double ratio, amp, tau;
};

// Sums decaying sine partials; partials at or above 18 kHz are left out so nothing aliases.
Buffer Partials(double hz, float velocity, std::span<const Partial> partials, double attack,
                double seconds) {
  Buffer out(Samples(seconds), 0.0f);
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    if (f >= 18000) continue;
    double w = 2 * kPi * f / kSampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      out[i] += static_cast<float>(velocity * p.amp * Strike(t, attack, p.tau) * std::sin(w * i));
    }
  }
  // No fade-in is needed, as Strike already starts from zero.
  FadeEdges(out, 0, 0.01);
  return out;
}

}  // namespace

Buffer Mallet(double hz, float velocity, MalletKind kind) {
  // Ring time falls with the square root of pitch: a marimba bar rings with 0.9 s at 261.6 Hz and
  // half that two octaves higher. The clamp below keeps very low and very high notes within 0.18
  // to 1.3 s.
  double base = kind == MalletKind::Marimba ? 0.9 * std::sqrt(261.6 / hz) : 0.5 * std::sqrt(523.3 / hz);
  base = std::clamp(base, 0.18, 1.3);
  const Partial marimba[] = {{1.0, 1.0, base}, {3.93, 0.3, base * 0.2}, {9.1, 0.08, base * 0.06}};
  const Partial xylophone[] = {{1.0, 1.0, base}, {3.0, 0.35, base * 0.3}, {6.1, 0.12, base * 0.1},
                               {9.4, 0.05, base * 0.05}};
  std::span<const Partial> partials =
      kind == MalletKind::Marimba ? std::span<const Partial>(marimba) : std::span<const Partial>(xylophone);
  // Five time constants leave under 1% of the fundamental. The 3 s cap takes over once base
  // exceeds 0.6.
  Buffer out = Partials(hz, velocity, partials, 0.0015, std::min(3.0, base * 5));
  // The mallet's knock: a few milliseconds of low-passed noise.
  Noise noise(static_cast<std::uint32_t>(hz * 97));
  // The knock brightens with the note until the cutoff stops at 6000 Hz, reached at 1500 Hz. Its
  // noise seed comes from the pitch, so a repeated note has the same knock.
  Biquad knock = Biquad::LowPass(std::min(hz * 4, 6000.0));
  std::size_t n = std::min(out.size(), Samples(0.02));
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] += static_cast<float>(velocity * 0.12 * Strike(t, 0.0008, 0.004)) * knock.Process(noise.Next());
  }
  return out;
}

Buffer Bell(double hz, float velocity, double tauScale) {
  // The pitch factor is 1 at 1046.5 Hz and is limited before tauScale is applied, so tauScale can
  // take the ring time outside those limits.
  double s = tauScale * std::clamp(std::sqrt(1046.5 / hz), 0.5, 1.5);
  const Partial bell[] = {{1.0, 1.0, 1.1 * s}, {2.76, 0.38, 0.45 * s}, {5.4, 0.18, 0.2 * s},
                          {8.93, 0.08, 0.1 * s}};
  // At s = 1 the cap cuts 5 s to 3.5 s, when about 4% of the fundamental is left for the fade to
  // close.
  return Partials(hz, velocity, bell, 0.001, std::min(3.5, 5.0 * s));
}

Buffer Bass(double hz, float velocity, double seconds) {
  double release = 0.06;
  // The release is added after the held time, so the note sounds 0.06 s longer than seconds.
  Buffer out(Samples(seconds + release), 0.0f);
  double w = 2 * kPi * hz / kSampleRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The level settles at 0.55 rather than zero, so a long note holds until its release.
    double body = 0.55 + 0.45 * Decay(t, 0.15);
    double env = (t < 0.008 ? 0.5 - 0.5 * std::cos(kPi * t / 0.008) : 1.0) * body;
    if (t > seconds) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - seconds) / release));
    // Only the two overtones follow this decay, so a held note mellows towards its fundamental.
    double bright = Decay(t, 0.25);
    double v = std::sin(w * i) + 0.35 * bright * std::sin(2 * w * i) + 0.12 * bright * std::sin(3 * w * i);
    out[i] = static_cast<float>(velocity * env * v);
  }
  FadeEdges(out, 0, 0.005);
  return out;
}

Buffer Pluck(double hz, float velocity) {
  const Partial pluck[] = {{1, 1.0, 0.28}, {2, 0.5, 0.16}, {3, 0.25, 0.1}, {4, 0.12, 0.07}};
  return Partials(hz, velocity, pluck, 0.003, 0.9);
}

Buffer Kick(float velocity) {
  Buffer out(Samples(0.35), 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double f = 50 + 90 * Decay(t, 0.03);
    // The pitch glides from 140 Hz towards 50 Hz, so the phase is summed step by step; multiplying
    // the current frequency by t would bend the glide.
    phase += 2 * kPi * f / kSampleRate;
    out[i] = static_cast<float>(velocity * Strike(t, 0.001, 0.13) * std::sin(phase));
  }
  FadeEdges(out, 0, 0.02);
  return out;
}

Buffer Snare(float velocity, std::uint32_t seed) {
  Buffer out(Samples(0.25), 0.0f);
  Noise noise(seed);
  Biquad band = Biquad::BandPass(1800, 0.7);
  double w = 2 * kPi * 190 / kSampleRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The noise outlasts the 190 Hz tone (0.06 s against 0.04 s), so the tail is mostly noise.
    double v = band.Process(noise.Next()) * 1.6 * Strike(t, 0.001, 0.06) +
               0.4 * Strike(t, 0.001, 0.04) * std::sin(w * i);
    out[i] = static_cast<float>(velocity * v);
  }
  FadeEdges(out, 0, 0.02);
  return out;
}

Buffer Shaker(float velocity, std::uint32_t seed) {
  Buffer out(Samples(0.12), 0.0f);
  Noise noise(seed);
  Biquad high = Biquad::HighPass(6000, 0.8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(velocity * Strike(t, 0.006, 0.025)) * high.Process(noise.Next());
  }
  FadeEdges(out, 0, 0.01);
  return out;
}

Buffer WoodBlock(double hz, float velocity) {
  // The longest partial decays with 0.035 s, so the 0.15 s buffer holds over four time constants.
  const Partial wood[] = {{1.0, 1.0, 0.035}, {2.41, 0.35, 0.015}, {3.9, 0.12, 0.008}};
  Buffer out = Partials(hz, velocity, wood, 0.0007, 0.15);
  return out;
}

Buffer Tom(double hz, float velocity) {
  Buffer out(Samples(0.45), 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The pitch starts at 1.5 times hz and sinks to hz, with the phase summed as in Kick.
    double f = hz * (1 + 0.5 * Decay(t, 0.05));
    phase += 2 * kPi * f / kSampleRate;
    out[i] = static_cast<float>(velocity * Strike(t, 0.001, 0.18) * std::sin(phase));
  }
  FadeEdges(out, 0, 0.02);
  return out;
}

}  // namespace synth
