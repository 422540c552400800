// The small synthesiser every game sound is made with.
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Supplies the building blocks of a sound: time and pitch conversion, envelopes, noise and filter
// steps, then mixing and levelling of whole buffers. Noise and Biquad carry state from one call to
// the next, so they must be run once per sample, in playing order; the free functions keep no
// state. Here a negative time counts as zero samples, and 0.02 s gives 882.
std::size_t Samples(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// The rise reaches 1 just where the decay starts from 1, so the two join without a step. With an
// attack of 0 the cosine branch is never entered, so nothing divides by zero.
double Strike(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / tau);
}

// A state of zero would stay zero through all three shifts, which is why the constructor replaces
// seed 0 with 1.
float Noise::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

// Dividing the coefficients by a0 here lets Process leave that term out.
Biquad Biquad::LowPass(double hz, double q) {
  Biquad f;
  double w = 2 * kPi * hz / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(double hz, double q) {
  Biquad f;
  double w = 2 * kPi * hz / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double a0 = 1 + alpha;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(double hz, double q) {
  Biquad f;
  f.SetBandPass(hz, q);
  return f;
}

void Biquad::SetBandPass(double hz, double q) {
  // Peak gain 1 at the centre frequency.
  double w = 2 * kPi * hz / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double a0 = 1 + alpha;
  b0_ = alpha / a0;
  b1_ = 0;
  b2_ = -alpha / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must be moved along before the newer one overwrites it.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

// The resize may move the storage, so from must not be a view of into.
void MixAt(Buffer& into, std::span<const float> from, std::size_t offset, float gain) {
  if (into.size() < offset + from.size()) into.resize(offset + from.size(), 0.0f);
  for (std::size_t i = 0; i < from.size(); ++i) into[offset + i] += gain * from[i];
}

void MixWrapped(Buffer& loop, std::span<const float> from, std::size_t offset, float gain) {
  if (loop.empty()) return;
  std::size_t n = loop.size();
  // In a loop of 10 samples, 5 samples at offset 8 land on 8, 9, 0, 1 and 2. A sound longer than
  // the loop goes round again and adds to itself.
  std::size_t at = offset % n;
  for (float sample : from) {
    loop[at] += gain * sample;
    if (++at == n) at = 0;
  }
}

void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
  std::size_t n = buffer.size();
  // Each fade is cut to the buffer's length, and where the two overlap their factors multiply. A
  // fade of 0 seconds leaves its end untouched.
  std::size_t in = std::min(n, Samples(fadeInSeconds));
  std::size_t out = std::min(n, Samples(fadeOutSeconds));
  for (std::size_t i = 0; i < in; ++i) {
    buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
  }
}

float Peak(std::span<const float> buffer) {
  float peak = 0;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

void NormalizeTo(Buffer& buffer, double peakDbfs) {
  float peak = Peak(buffer);
  // Silence has no peak to scale from and would divide by zero.
  if (peak <= 0) return;
  // For -20 dBFS the target is 0.1, so a peak of 0.5 gives a gain of 0.2.
  float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
  for (float& s : buffer) s *= gain;
}

void RemoveDc(Buffer& buffer) {
  if (buffer.empty()) return;
  double sum = 0;
  for (float s : buffer) sum += s;
  float mean = static_cast<float>(sum / static_cast<double>(buffer.size()));
  for (float& s : buffer) s -= mean;
}

}  // namespace synth
