// A looping tune: notation, chords and seamless rendering.
#include "audio/Song.h"

#include <array>
#include <charconv>
#include <cmath>

#include "audio/Voices.h"

namespace synth {
namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// "C", "F#", "Bb" -> pitch class; the number of characters read goes to used.
bool PitchClass(std::string_view s, int& pc, std::size_t& used) {
  static constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
  pc = kLetters[static_cast<std::size_t>(s[0] - 'A')];
  used = 1;
  if (s.size() > 1 && s[1] == '#') {
    pc = (pc + 1) % 12;
    used = 2;
  } else if (s.size() > 1 && s[1] == 'b') {
    pc = (pc + 11) % 12;
    used = 2;
  }
  return true;
}

bool Number(std::string_view s, double& value) {
  std::string copy(s);  // from_chars for double wants a plain range; keep ".5" readable too
  if (!copy.empty() && copy[0] == '.') copy.insert(copy.begin(), '0');
  auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  return ec == std::errc() && end == copy.data() + copy.size() && value > 0;
}

Buffer RenderNote(Instrument instrument, const Note& note, double secondsPerBeat, std::uint32_t seed) {
  double hz = MidiToHz(note.midi);
  switch (instrument) {
    case Instrument::Marimba: return Mallet(hz, note.velocity, MalletKind::Marimba);
    case Instrument::Xylophone: return Mallet(hz, note.velocity, MalletKind::Xylophone);
    case Instrument::Bell: return Bell(hz, note.velocity);
    case Instrument::Bass: return Bass(hz, note.velocity, note.beats * secondsPerBeat * 0.9);
    case Instrument::Pluck: return Pluck(hz, note.velocity);
    case Instrument::Kick: return Kick(note.velocity);
    case Instrument::Snare: return Snare(note.velocity, seed);
    case Instrument::Shaker: return Shaker(note.velocity, seed);
    case Instrument::WoodBlock: return WoodBlock(hz, note.velocity);
    case Instrument::Tom: return Tom(hz, note.velocity);
  }
  return {};
}

// A small room (parallel damped combs into two all-passes) run around the loop. Three laps
// make its state at the end of the loop the same as at the start, so the echo of the last bar
// is heard over the first one and the seam stays invisible.
Buffer RoomAroundLoop(const Buffer& dry) {
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float damp = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  std::array<Comb, 4> combs{Comb{std::vector<float>(1557)}, Comb{std::vector<float>(1617)},
                            Comb{std::vector<float>(1491)}, Comb{std::vector<float>(1422)}};
  std::array<AllPass, 2> passes{AllPass{std::vector<float>(556)}, AllPass{std::vector<float>(225)}};
  const float feedback = 0.8f, damping = 0.3f, allPassGain = 0.5f;
  Buffer wet(dry.size(), 0.0f);
  for (int lap = 0; lap < 3; ++lap) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      float input = dry[i] * 0.25f;
      float sum = 0;
      for (Comb& c : combs) {
        float out = c.line[c.at];
        c.damp = out * (1 - damping) + c.damp * damping;
        c.line[c.at] = input + c.damp * feedback;
        if (++c.at == c.line.size()) c.at = 0;
        sum += out;
      }
      for (AllPass& a : passes) {
        float delayed = a.line[a.at];
        float out = delayed - allPassGain * sum;
        a.line[a.at] = sum + allPassGain * out;
        if (++a.at == a.line.size()) a.at = 0;
        sum = out;
      }
      wet[i] = sum;
    }
  }
  return wet;
}

}  // namespace

std::vector<int> Chord::Tones() const {
  std::vector<int> tones{root, (root + (minor ? 3 : 4)) % 12, (root + 7) % 12};
  if (seventh) tones.push_back((root + 10) % 12);
  return tones;
}

std::size_t SamplesPerBeat(int bpm) {
  if (bpm <= 0 || (kSampleRate * 60) % bpm != 0) return 0;
  return static_cast<std::size_t>(kSampleRate * 60 / bpm);
}

bool AddMelody(Part& part, std::string_view text, double startBeat, int beatsPerBar,
               double transpose, float velocity, std::string& error) {
  double beat = startBeat;
  double barStart = startBeat;
  int bar = 1;
  for (std::string_view token : Tokens(text)) {
    if (token == "|") {
      if (std::fabs(beat - barStart - beatsPerBar) > 1e-9) {
        error = "bar " + std::to_string(bar) + " holds " + std::to_string(beat - barStart) + " beats";
        return false;
      }
      barStart = beat;
      ++bar;
      continue;
    }
    auto slash = token.find('/');
    if (slash == std::string_view::npos) {
      error = "note \"" + std::string(token) + "\" has no length";
      return false;
    }
    std::string_view name = token.substr(0, slash);
    std::string_view length = token.substr(slash + 1);
    bool accent = !length.empty() && length.back() == '!';
    if (accent) length.remove_suffix(1);
    double beats = 0;
    if (!Number(length, beats)) {
      error = "note \"" + std::string(token) + "\" has a bad length";
      return false;
    }
    if (name != "r") {
      int pc = 0;
      std::size_t used = 0;
      int octave = 0;
      std::string_view rest;
      bool ok = PitchClass(name, pc, used);
      if (ok) {
        rest = name.substr(used);
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
        ok = ec == std::errc() && end == rest.data() + rest.size() && octave >= 0 && octave <= 8;
      }
      if (!ok) {
        error = "note \"" + std::string(token) + "\" has a bad name";
        return false;
      }
      double midi = 12.0 * (octave + 1) + pc + transpose;
      part.notes.push_back({beat, beats, midi, accent ? std::min(1.0f, velocity * 1.25f) : velocity});
    }
    beat += beats;
  }
  if (beat != barStart) {
    error = "the last bar is not closed with |";
    return false;
  }
  return true;
}

bool ParseChords(std::string_view text, double startBeat, std::vector<Chord>& chords, std::string& error) {
  double beat = startBeat;
  for (std::string_view token : Tokens(text)) {
    auto slash = token.find('/');
    Chord chord;
    std::size_t used = 0;
    double beats = 0;
    if (slash == std::string_view::npos || !PitchClass(token, chord.root, used) ||
        !Number(token.substr(slash + 1), beats)) {
      error = "chord \"" + std::string(token) + "\" is not understood";
      return false;
    }
    std::string_view quality = token.substr(used, slash - used);
    if (quality == "m") {
      chord.minor = true;
    } else if (quality == "7") {
      chord.seventh = true;
    } else if (quality == "m7") {
      chord.minor = chord.seventh = true;
    } else if (!quality.empty()) {
      error = "chord \"" + std::string(token) + "\" has an unknown quality";
      return false;
    }
    chord.beat = beat;
    chord.beats = beats;
    chords.push_back(chord);
    beat += beats;
  }
  return true;
}

bool RenderSong(const Song& song, double peakDbfs, Buffer& out, std::string& error) {
  std::size_t perBeat = SamplesPerBeat(song.bpm);
  if (perBeat == 0) {
    error = std::to_string(song.bpm) + " bpm does not give a whole number of samples per beat";
    return false;
  }
  const double loopBeats = static_cast<double>(song.bars * song.beatsPerBar);
  const double secondsPerBeat = static_cast<double>(perBeat) / kSampleRate;
  Buffer dry(perBeat * static_cast<std::size_t>(song.bars * song.beatsPerBar), 0.0f);
  std::uint32_t seed = 1;
  for (const Part& part : song.parts) {
    for (const Note& note : part.notes) {
      if (note.beat < 0 || note.beat >= loopBeats) {
        error = "a note at beat " + std::to_string(note.beat) + " lies outside the loop";
        return false;
      }
      Buffer voice = RenderNote(part.instrument, note, secondsPerBeat, seed++);
      auto start = static_cast<std::size_t>(std::lround(note.beat * static_cast<double>(perBeat)));
      MixWrapped(dry, voice, start, part.gain);
    }
  }
  Buffer wet = RoomAroundLoop(dry);
  out.resize(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] + song.reverb * wet[i];
  RemoveDc(out);
  NormalizeTo(out, peakDbfs);
  return true;
}

}  // namespace synth
