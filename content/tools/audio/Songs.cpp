// The game's two music loops, written as melody, chords and drum patterns.
#include "audio/Songs.h"

#include <string_view>

namespace synth {
namespace {

// Nearest MIDI note of pitch class pc at or above low.
double Place(int pc, int low) {
  int n = low + ((pc - low) % 12 + 12) % 12;
  return n;
}

// Bass that bounces on each chord: root, fifth, root, fifth (in halves for two-beat chords).
Part BouncyBass(const std::vector<Chord>& chords, float velocity) {
  Part bass{Instrument::Bass, 1.0f, {}};
  for (const Chord& c : chords) {
    double root = Place(c.root, 41);
    double fifth = Place((c.root + 7) % 12, 41);
    if (fifth < root) fifth += 12;
    for (double at = 0; at + 2 <= c.beats; at += 2) {
      bass.notes.push_back({c.beat + at, 1.4, root, velocity});
      bass.notes.push_back({c.beat + at + 1.5, 0.45, fifth, velocity * 0.8f});
    }
  }
  return bass;
}

// Driving eighth-note bass: root and its octave in turn.
Part DrivingBass(const std::vector<Chord>& chords, float velocity) {
  Part bass{Instrument::Bass, 1.0f, {}};
  for (const Chord& c : chords) {
    double root = Place(c.root, 38);
    for (double at = 0; at < c.beats; at += 0.5) {
      bool up = static_cast<int>(at * 2) % 4 == 3;
      bass.notes.push_back({c.beat + at, 0.4, up ? root + 12 : root,
                            (static_cast<int>(at * 2) % 2 == 0) ? velocity : velocity * 0.75f});
    }
  }
  return bass;
}

// Chord tones placed around middle C, struck at the given beats within each bar of a chord.
Part Comp(const std::vector<Chord>& chords, std::initializer_list<double> hits, float velocity) {
  Part comp{Instrument::Pluck, 1.0f, {}};
  for (const Chord& c : chords) {
    for (double bar = 0; bar < c.beats; bar += 4) {
      for (double hit : hits) {
        double at = bar + hit;
        if (at >= c.beats) continue;
        for (int pc : c.Tones()) comp.notes.push_back({c.beat + at, 0.4, Place(pc, 59), velocity});
      }
    }
  }
  return comp;
}

// A drum line from a step pattern, one character per step ('X' accent, 'x' normal, '.' rest),
// repeated over bars [firstBar, lastBar).
void Steps(Part& part, std::string_view pattern, double stepBeats, int firstBar, int lastBar,
           int beatsPerBar, double midi = 60) {
  for (int bar = firstBar; bar < lastBar; ++bar) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] == '.') continue;
      float velocity = pattern[i] == 'X' ? 1.0f : 0.65f;
      part.notes.push_back({bar * beatsPerBar + static_cast<double>(i) * stepBeats, stepBeats, midi, velocity});
    }
  }
}

constexpr std::string_view kHubMelody = R"(
  E5/.5 G5/.5 C6/1! G5/.5 E5/.5 G5/1 |  A5/.5 G5/.5 E5/1 C5/.5 E5/.5 A5/1 |
  F5/.5 A5/.5 C6/1! A5/.5 F5/.5 A5/1 |  G5/1 B5/.5 D6/.5 G5/2 |
  E5/.5 G5/.5 C6/1! D6/.5 C6/.5 G5/1 |  A5/.5 C6/.5 E6/1 D6/.5 C6/.5 A5/1 |
  F5/.5 A5/.5 D6/1 B5/.5 A5/.5 G5/.5 F5/.5 |  E5/1 G5/.5 E5/.5 C5/2 |
  A5/1.5 G5/.5 F5/1 A5/1 |  B5/1.5 A5/.5 G5/1 B5/1 |
  G5/.5 B5/.5 E6/1! D6/.5 B5/.5 G5/1 |  A5/.5 C6/.5 E6/1.5 r/.5 E6/.5 D6/.5 |
  C6/1 A5/.5 C6/.5 F6/1! C6/1 |  D6/1 B5/.5 D6/.5 G6/.5 F6/.5 E6/.5 D6/.5 |
  E6/1 C6/1 A5/1 C6/1 |  D6/.5 C6/.5 A5/.5 F5/.5 G5/.5 B5/.5 D6/.5 B5/.5 |
)";
constexpr std::string_view kHubChords =
    "C/4 Am/4 F/4 G/4 C/4 Am/4 Dm/2 G/2 C/4 F/4 G/4 Em/4 Am/4 F/4 G/4 C/2 Am/2 Dm/2 G7/2";

constexpr std::string_view kAdventureMelody = R"(
  D5/.5 D5/.5 A5/1! F#5/.5 A5/.5 D6/1 |  E6/.5 D6/.5 C6/1 G5/.5 C6/.5 E6/1 |
  D6/.5 B5/.5 G5/1 B5/.5 D6/.5 G6/1! |  E6/1 C#6/.5 A5/.5 E5/1 A5/1 |
  D5/.5 F#5/.5 A5/.5 D6/.5 F#6/1! D6/1 |  G6/.5 E6/.5 C6/.5 E6/.5 G6/1 E6/1 |
  D6/.5 B5/.5 G5/1 C#6/.5 E6/.5 A6/1! |  F#6/1 E6/.5 C#6/.5 D6/2 |
  B5/1.5 D6/.5 F#6/1 D6/1 |  G5/1.5 B5/.5 D6/1 B5/1 |
  A5/.5 F#5/.5 A5/.5 D6/.5 F#6/1! A6/1 |  G6/.5 F#6/.5 E6/1 C#6/1 A5/1 |
  B5/.5 C#6/.5 D6/1 F#6/1! D6/1 |  G6/.5 F#6/.5 E6/.5 D6/.5 B5/1 G5/1 |
  E6/.5 G6/.5 B6/1! G6/.5 E6/.5 B5/1 |  A5/.5 C#6/.5 E6/.5 A6/.5 G6/.5 E6/.5 C#6/.5 A5/.5 |
)";
constexpr std::string_view kAdventureChords =
    "D/4 C/4 G/4 A/4 D/4 C/4 G/2 A/2 Bm/4 G/4 D/4 A/4 Bm/4 G/4 Em/4 A7/4";

}  // namespace

bool HubSong(Song& song, std::string& error) {
  song = Song{.path = "Music/hub", .bpm = 112, .beatsPerBar = 4, .bars = 32, .reverb = 0.18f, .parts = {}};
  const int half = 16 * song.beatsPerBar;
  Part lead{Instrument::Marimba, 0.55f, {}};
  Part sparkle{Instrument::Bell, 0.09f, {}};
  std::vector<Chord> chords;
  for (int pass = 0; pass < 2; ++pass) {
    if (!AddMelody(lead, kHubMelody, pass * half, song.beatsPerBar, 0, 0.8f, error) ||
        !ParseChords(kHubChords, pass * half, chords, error)) {
      return false;
    }
  }
  // The second time round, a soft bell doubles the tune an octave up.
  if (!AddMelody(sparkle, kHubMelody, half, song.beatsPerBar, 12, 0.7f, error)) return false;

  Part bass = BouncyBass(chords, 0.8f);
  bass.gain = 0.42f;
  Part comp = Comp(chords, {0.5, 1.5, 2.5, 3.5}, 0.5f);
  comp.gain = 0.14f;
  Part kick{Instrument::Kick, 0.36f, {}};
  Part clap{Instrument::Snare, 0.28f, {}};
  Part shaker{Instrument::Shaker, 0.14f, {}};
  Part wood{Instrument::WoodBlock, 0.22f, {}};
  Steps(kick, "X...x...", 0.5, 0, song.bars, song.beatsPerBar);
  // The first four bars are lighter: a breather each time the tune comes round.
  Steps(clap, "..x...x.", 0.5, 4, song.bars, song.beatsPerBar);
  Steps(shaker, "x.X.x.X.x.X.x.X.", 0.25, 0, song.bars, song.beatsPerBar);
  for (int firstBar : {8, 24}) {
    Steps(wood, "......x.....x.x.", 0.25, firstBar, firstBar + 8, song.beatsPerBar, 84);
  }
  song.parts = {lead, sparkle, bass, comp, kick, clap, shaker, wood};
  return true;
}

bool AdventureSong(Song& song, std::string& error) {
  song = Song{.path = "Music/adventure", .bpm = 140, .beatsPerBar = 4, .bars = 32, .reverb = 0.14f, .parts = {}};
  const int half = 16 * song.beatsPerBar;
  Part lead{Instrument::Xylophone, 0.5f, {}};
  Part low{Instrument::Marimba, 0.28f, {}};
  std::vector<Chord> chords;
  for (int pass = 0; pass < 2; ++pass) {
    if (!AddMelody(lead, kAdventureMelody, pass * half, song.beatsPerBar, 0, 0.8f, error) ||
        !ParseChords(kAdventureChords, pass * half, chords, error)) {
      return false;
    }
  }
  // The second time round, the marimba follows the tune an octave lower.
  if (!AddMelody(low, kAdventureMelody, half, song.beatsPerBar, -12, 0.8f, error)) return false;

  Part bass = DrivingBass(chords, 0.8f);
  bass.gain = 0.36f;
  Part comp = Comp(chords, {0, 1.5, 3}, 0.6f);
  comp.gain = 0.1f;
  Part kick{Instrument::Kick, 0.38f, {}};
  Part snare{Instrument::Snare, 0.3f, {}};
  Part shaker{Instrument::Shaker, 0.08f, {}};
  Part toms{Instrument::Tom, 0.3f, {}};
  Steps(kick, "X..xX...", 0.5, 0, song.bars, song.beatsPerBar);
  Steps(snare, "..X...X.", 0.5, 0, song.bars, song.beatsPerBar);
  Steps(shaker, "xxXxxxXxxxXxxxXx", 0.25, 0, song.bars, song.beatsPerBar);
  // A tom run at the end of each half leads back in.
  for (int bar : {15, 31}) {
    for (int i = 0; i < 4; ++i) {
      toms.notes.push_back({bar * 4.0 + 2 + i * 0.5, 0.5, 52.0 - i * 3, 0.7f + 0.08f * i});
    }
  }
  song.parts = {lead, low, bass, comp, kick, snare, shaker, toms};
  return true;
}

}  // namespace synth
