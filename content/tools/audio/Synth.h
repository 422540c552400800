// The small synthesiser every game sound is made with: mono float buffers at 44100 Hz,
// envelopes, a seeded noise source, filters, mixing (also around a loop) and level setting.
// No external data: every sound is computed from these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;  // samples in -1 .. 1

/// Number of samples in the given time.
std::size_t Samples(double seconds);
/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double midi);

/// Exponential decay with time constant tau seconds.
double Decay(double t, double tau);
/// A raised-cosine rise over attack seconds, then the exponential decay: the shape of struck
/// and plucked sounds. The rise keeps the onset free of clicks.
double Strike(double t, double attack, double tau);

/// Seeded white noise in -1 .. 1; the same seed gives the same sound on every build.
class Noise {
public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();

private:
  std::uint32_t state_;
};

/// Second-order filter (the usual cookbook forms), run sample by sample.
class Biquad {
public:
  static Biquad LowPass(double hz, double q = 0.707);
  static Biquad HighPass(double hz, double q = 0.707);
  static Biquad BandPass(double hz, double q);
  float Process(float x);
  /// Re-tunes a band-pass filter without clearing its state (for sweeps).
  void SetBandPass(double hz, double q);

private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Adds from into into at offset (growing into when needed), scaled by gain.
void MixAt(Buffer& into, std::span<const float> from, std::size_t offset, float gain);
/// Adds from into a loop at offset, wrapping past the end to the start: a note that rings over
/// the loop's end sounds again at its beginning, so the loop has no seam.
void MixWrapped(Buffer& loop, std::span<const float> from, std::size_t offset, float gain);

/// Raised-cosine fades at both ends; the first and last samples become exactly zero.
void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
/// Largest absolute sample.
float Peak(std::span<const float> buffer);
/// Scales so that the peak sits at peakDbfs (for example -3 for effects, -9 for music).
void NormalizeTo(Buffer& buffer, double peakDbfs);
/// Removes a constant offset so the sound swings around zero.
void RemoveDc(Buffer& buffer);

}  // namespace synth
