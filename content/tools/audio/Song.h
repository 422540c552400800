// A looping tune: parts of notes on a beat grid, written in a small text notation, rendered so
// that the loop is exactly a whole number of beats and rings over its end into its start.
// Depends on Synth and Voices.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/Synth.h"

namespace synth {

enum class Instrument { Marimba, Xylophone, Bell, Bass, Pluck, Kick, Snare, Shaker, WoodBlock, Tom };

struct Note {
  double beat = 0;    // start, in beats from the loop's start
  double beats = 1;   // held length (struck instruments ring on by themselves)
  double midi = 60;   // pitch; drums ignore it except the tom and the wood block
  float velocity = 0.8f;
};

struct Part {
  Instrument instrument = Instrument::Marimba;
  float gain = 1.0f;
  std::vector<Note> notes;
};

struct Chord {
  double beat = 0;
  double beats = 4;
  int root = 0;       // pitch class, C = 0
  bool minor = false;
  bool seventh = false;
  /// Pitch classes of the chord tones, root first.
  std::vector<int> Tones() const;
};

struct Song {
  std::string_view path;  // resource path: "Music/hub" -> res/Music/hub.wav
  int bpm = 112;
  int beatsPerBar = 4;
  int bars = 16;
  float reverb = 0.15f;   // share of the room in the mix
  std::vector<Part> parts;
};

/// Samples per beat, which must be a whole number so the loop's length is exact beats.
/// Returns 0 when the tempo does not divide evenly.
std::size_t SamplesPerBeat(int bpm);

/// Adds a melody to part, starting at startBeat. Tokens are separated by spaces:
///   E5/0.5   a note (name, optional # or b, octave) held for half a beat
///   r/1      a rest of one beat
///   C6/1!    a trailing ! accents the note
///   |        a bar line: the notes since the previous one must fill exactly one bar
/// Returns false and describes the first problem in error.
bool AddMelody(Part& part, std::string_view text, double startBeat, int beatsPerBar,
               double transpose, float velocity, std::string& error);

/// Reads chords such as "C/4 Am/4 Dm/2 G7/2" (name, length in beats) starting at startBeat.
bool ParseChords(std::string_view text, double startBeat, std::vector<Chord>& chords, std::string& error);

/// Renders the loop: bars x beatsPerBar beats long, every note's tail wrapped to the start, the
/// room effect run around the loop until it is steady, and the peak set to peakDbfs.
bool RenderSong(const Song& song, double peakDbfs, Buffer& out, std::string& error);

}  // namespace synth
