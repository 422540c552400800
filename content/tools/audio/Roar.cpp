// Cartoon dinosaur roars, made additively: every harmonic of the voice is weighted by the
// vowel's formants at that moment, so the vowel can glide without any filter ringing.
#include "audio/Roar.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

double Smooth(double u) {
  u = std::clamp(u, 0.0, 1.0);
  return u * u * (3 - 2 * u);
}

double Formants(double hz, double f1, double f2) {
  auto peak = [](double f, double centre, double width) {
    double d = (f - centre) / width;
    return 1.0 / (1.0 + d * d);
  };
  return 0.15 + peak(hz, f1, 140) + 0.7 * peak(hz, f2, 180) + 0.25 * peak(hz, 2600, 300);
}

void Burst(Buffer& out, std::size_t offset, const RoarShape& s, double pitch, Noise& noise) {
  std::size_t n = Samples(s.seconds);
  if (out.size() < offset + n) out.resize(offset + n, 0.0f);
  Biquad breath = Biquad::BandPass(s.from.f2, 1.5);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double u = t / s.seconds;
    double contour = u < 0.25 ? 1 + s.rise * Smooth(u / 0.25)
                              : (1 + s.rise) + ((1 - s.fall) - (1 + s.rise)) * Smooth((u - 0.25) / 0.75);
    double f = pitch * contour * (1 + 0.025 * std::sin(2 * kPi * s.vibratoHz * t));
    phase += 2 * kPi * f / kSampleRate;
    double v1 = s.from.f1 + (s.to.f1 - s.from.f1) * Smooth(u);
    double v2 = s.from.f2 + (s.to.f2 - s.from.f2) * Smooth(u);
    double sum = 0;
    for (int k = 1; k * f < 7000; ++k) {
      sum += Formants(k * f, v1, v2) / std::pow(k, 0.9) * std::sin(k * phase);
    }
    double attack = std::min(1.0, t / 0.06);
    double release = std::min(1.0, (s.seconds - t) / 0.28);
    // Loudest just after the start, trailing off like a shout running out of breath.
    double env = std::sin(0.5 * kPi * attack) * std::sin(0.5 * kPi * std::max(0.0, release)) *
                 (1 - 0.45 * Smooth(u));
    double rumble = 1 - s.growl * (0.5 + 0.5 * std::sin(2 * kPi * 27 * t));
    breath.SetBandPass(v2, 1.5);
    double air = 0.6 * breath.Process(noise.Next());
    out[offset + i] += static_cast<float>(env * (rumble * sum * 0.25 + air * 0.3));
  }
}

}  // namespace

Buffer Roar(const RoarShape& shape) {
  Buffer out;
  Noise noise(shape.seed);
  std::size_t at = 0;
  for (int b = 0; b < shape.bursts; ++b) {
    Burst(out, at, shape, shape.pitch * (1 + 0.12 * b), noise);
    at += Samples(shape.seconds + shape.gap);
  }
  return out;
}

}  // namespace synth
