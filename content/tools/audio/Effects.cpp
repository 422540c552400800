// The game's sound effects and roars: short, soft and bright.
#include "audio/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/Roar.h"
#include "audio/Voices.h"

namespace synth {
namespace {

double Time(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// "Sounds/click": every button. A wooden tock: a few fast-dying wooden modes and a tiny knock.
Buffer Click() {
  Buffer out(Samples(0.12), 0.0f);
  const double modes[][3] = {{620, 1.0, 0.028}, {1540, 0.45, 0.012}, {2870, 0.2, 0.006}};
  for (const auto& m : modes) {
    double w = 2 * kPi * m[0] / kSampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += static_cast<float>(m[1] * Strike(Time(i), 0.0006, m[2]) * std::sin(w * i));
    }
  }
  Noise noise(7);
  Biquad band = Biquad::BandPass(2200, 1.0);
  for (std::size_t i = 0; i < Samples(0.01); ++i) {
    out[i] += static_cast<float>(0.5 * Strike(Time(i), 0.0004, 0.002)) * band.Process(noise.Next());
  }
  return out;
}

// "Sounds/goldBling": gold granted. A rising chime (C, E, G, C) with a sprinkle of sparkles.
Buffer GoldBling() {
  Buffer out;
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    MixAt(out, Bell(MidiToHz(notes[i]), 0.7f + 0.1f * i, 0.45), Samples(0.065 * i), 1.0f);
  }
  Noise noise(11);
  for (int k = 0; k < 9; ++k) {
    double hz = 3200 + 2200 * (0.5 + 0.5 * noise.Next());
    double start = 0.2 + 0.045 * k;
    MixAt(out, Bell(hz, 0.12f, 0.12), Samples(start), 1.0f);
  }
  out.resize(Samples(1.4), 0.0f);
  return out;
}

// "Sounds/gold": a coin picked up in the adventure. A quick two-step ding.
Buffer Gold() {
  Buffer first = Bell(MidiToHz(83), 0.7f, 0.3);
  first.resize(Samples(0.07));
  FadeEdges(first, 0, 0.012);
  Buffer out;
  MixAt(out, first, 0, 1.0f);
  MixAt(out, Bell(MidiToHz(88), 0.9f, 0.32), Samples(0.065), 1.0f);
  out.resize(Samples(0.5), 0.0f);
  return out;
}

// "Sounds/boom": a level's star. A round, friendly "bwomp" with a twinkle on top.
Buffer Boom() {
  Buffer out(Samples(1.0), 0.0f);
  double phase = 0;
  Noise noise(3);
  Biquad soft = Biquad::LowPass(380, 0.8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Time(i);
    double f = 52 + 130 * Decay(t, 0.08);
    phase += 2 * kPi * f / kSampleRate;
    double body = Strike(t, 0.004, 0.24) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    double puff = 0.9 * Strike(t, 0.003, 0.1) * soft.Process(noise.Next());
    out[i] = static_cast<float>(body + puff);
  }
  for (double note : {84.0, 88.0, 91.0}) {
    MixAt(out, Bell(MidiToHz(note), 0.16f, 0.4), Samples(0.03), 1.0f);
  }
  out.resize(Samples(1.3), 0.0f);
  return out;
}

// "Sounds/ping": a part clicks into its slot. Glassy: high, clean, slightly inharmonic.
Buffer Ping() {
  Buffer out(Samples(1.0), 0.0f);
  const double partials[][3] = {{1, 1.0, 0.6}, {2.32, 0.3, 0.28}, {4.25, 0.12, 0.14}, {6.63, 0.05, 0.07}};
  for (const auto& p : partials) {
    double w = 2 * kPi * 2093.0 * p[0] / kSampleRate;
    if (2093.0 * p[0] > 18000) continue;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += static_cast<float>(p[1] * Strike(Time(i), 0.001, p[2]) * std::sin(w * i));
    }
  }
  return out;
}

// "Sounds/ballHit": the ball game's ball stops against a wall. A bouncy rubber knock.
Buffer BallHit() {
  Buffer out(Samples(0.3), 0.0f);
  double phase = 0, phase2 = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Time(i);
    double f = 200 + 320 * Decay(t, 0.03);
    phase += 2 * kPi * f / kSampleRate;
    phase2 += 2 * kPi * f * 1.6 / kSampleRate;
    out[i] = static_cast<float>(Strike(t, 0.001, 0.07) * std::sin(phase) +
                                0.3 * Strike(t, 0.001, 0.03) * std::sin(phase2));
  }
  Noise noise(5);
  Biquad low = Biquad::LowPass(1500);
  for (std::size_t i = 0; i < Samples(0.01); ++i) {
    out[i] += static_cast<float>(0.4 * Strike(Time(i), 0.0005, 0.0025)) * low.Process(noise.Next());
  }
  return out;
}

// "Sounds/attack1": the player's dinosaur strikes. A whoosh that ends in a soft thud.
Buffer Attack() {
  const double hit = 0.24;
  Buffer out(Samples(0.6), 0.0f);
  Noise noise(9);
  Biquad band = Biquad::BandPass(500, 1.2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Time(i);
    if (t < hit + 0.05) {
      double u = std::min(1.0, t / hit);
      band.SetBandPass(500 + 2000 * std::sin(kPi * u * 0.8), 1.2);
      double swell = u * u * (t < hit ? 1.0 : std::max(0.0, 1 - (t - hit) / 0.05));
      out[i] += static_cast<float>(1.4 * swell) * band.Process(noise.Next());
    }
  }
  double phase = 0;
  Biquad low = Biquad::LowPass(600);
  for (std::size_t i = Samples(hit); i < out.size(); ++i) {
    double t = Time(i) - hit;
    double f = 55 + 75 * Decay(t, 0.04);
    phase += 2 * kPi * f / kSampleRate;
    out[i] += static_cast<float>(Strike(t, 0.002, 0.1) * (std::sin(phase) + 0.25 * std::sin(2 * phase)) +
                                 0.5 * Strike(t, 0.001, 0.03) * low.Process(noise.Next()));
  }
  return out;
}

// "Sounds/jumpDown": the adventure's direction control. A soft spring "boing".
Buffer JumpDown() {
  Buffer out(Samples(0.5), 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Time(i);
    double f = 180 + 220 * (1 - Decay(t, 0.04)) + 70 * std::sin(2 * kPi * 11 * t) * Decay(t, 0.18);
    phase += 2 * kPi * f / kSampleRate;
    out[i] = static_cast<float>(Strike(t, 0.004, 0.16) * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
  }
  return out;
}

// Roars of the workshops and the adventure (`KongLongSound`): four voices, from a squeaky
// little "rawr!" to a deeper, still goofy "raaaawr".
Buffer Roar1() { return Roar({.pitch = 230, .rise = 0.35, .fall = 0.3, .seconds = 1.0, .seed = 1}); }
Buffer Roar2() {
  return Roar({.pitch = 320, .rise = 0.5, .fall = 0.2, .seconds = 0.7, .growl = 0.15,
               .vibratoHz = 8, .from = {850, 1400}, .to = {600, 1000}, .seed = 2});
}
Buffer Roar3() {
  return Roar({.pitch = 165, .rise = 0.25, .fall = 0.4, .seconds = 1.3, .growl = 0.3,
               .vibratoHz = 5, .from = {700, 1100}, .to = {450, 800}, .seed = 3});
}
Buffer Roar4() {
  return Roar({.pitch = 260, .rise = 0.4, .fall = 0.25, .seconds = 0.5, .bursts = 2, .gap = 0.06,
               .growl = 0.2, .vibratoHz = 7, .from = {800, 1300}, .to = {550, 950}, .seed = 4});
}

constexpr std::array kEffects{
    EffectDef{"Sounds/click", -4, Click},
    EffectDef{"Sounds/goldBling", -3, GoldBling},
    EffectDef{"Sounds/gold", -4, Gold},
    EffectDef{"Sounds/boom", -3, Boom},
    EffectDef{"Sounds/ping", -4, Ping},
    EffectDef{"Sounds/ballHit", -3, BallHit},
    EffectDef{"Sounds/attack1", -3, Attack},
    EffectDef{"Sounds/jumpDown", -4, JumpDown},
    EffectDef{"Sounds/roar1", -3, Roar1},
    EffectDef{"Sounds/roar2", -3, Roar2},
    EffectDef{"Sounds/roar3", -3, Roar3},
    EffectDef{"Sounds/roar4", -3, Roar4},
};

}  // namespace

std::span<const EffectDef> Effects() { return kEffects; }

void FinishEffect(Buffer& sound, double peakDbfs) {
  RemoveDc(sound);
  // A fade long enough that a bell still ringing at the end dies away instead of stopping.
  double seconds = static_cast<double>(sound.size()) / kSampleRate;
  FadeEdges(sound, 0.0015, std::min(0.12, 0.2 * seconds));
  NormalizeTo(sound, peakDbfs);
}

}  // namespace synth
