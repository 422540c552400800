// Checks the synthesiser behind the game's music: the melody notation reports mistakes in the
// written tunes, and a rendered loop is exactly its beats long with every ringing note carried
// over its end into its start, so the music repeats without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/Song.h"
#include "audio/Synth.h"

namespace {

using namespace synth;

double Rms(const Buffer& b, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(b[i]) * b[i];
  return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace

TEST(MelodyNotation, ReadsNotesRestsAndAccents) {
  Part part;
  std::string error;
  ASSERT_TRUE(AddMelody(part, "C5/1 r/.5 F#4/.5! Bb3/2 |", 8, 4, 12, 0.8f, error)) << error;
  ASSERT_EQ(part.notes.size(), 3u);
  EXPECT_DOUBLE_EQ(part.notes[0].beat, 8.0);
  EXPECT_DOUBLE_EQ(part.notes[0].midi, 72 + 12);  // C5 = 72, transposed an octave up
  EXPECT_DOUBLE_EQ(part.notes[1].beat, 9.5);      // after the rest
  EXPECT_DOUBLE_EQ(part.notes[1].midi, 66 + 12);
  EXPECT_GT(part.notes[1].velocity, part.notes[0].velocity);  // accented
  EXPECT_DOUBLE_EQ(part.notes[2].midi, 58 + 12);
  EXPECT_DOUBLE_EQ(part.notes[2].beats, 2.0);
}

TEST(MelodyNotation, RejectsMistakesInTheWrittenTune) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"C5/1 D5/1 |", "bar 1 holds"},        // the first bar is two beats short
      {"C5/4 | D5/3 |", "bar 2 holds"},      // the second bar is short
      {"C5/2 D5/2", "not closed"},           // missing final bar line
      {"C5 D5/3 |", "has no length"},
      {"C5/x D5/3 |", "bad length"},
      {"H5/1 D5/3 |", "bad name"},
      {"C/1 D5/3 |", "bad name"},            // no octave
  };
  for (const Case& c : cases) {
    Part part;
    std::string error;
    EXPECT_FALSE(AddMelody(part, c.text, 0, 4, 0, 0.8f, error)) << c.text;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(MelodyNotation, ReadsChordsAndRejectsUnknownOnes) {
  std::vector<Chord> chords;
  std::string error;
  ASSERT_TRUE(ParseChords("C/4 Am/2 G7/2", 4, chords, error)) << error;
  ASSERT_EQ(chords.size(), 3u);
  EXPECT_EQ(chords[1].Tones(), (std::vector<int>{9, 0, 4}));
  EXPECT_EQ(chords[2].Tones(), (std::vector<int>{7, 11, 2, 5}));
  EXPECT_DOUBLE_EQ(chords[2].beat, 10.0);
  EXPECT_FALSE(ParseChords("Csus/4", 0, chords, error));
  EXPECT_FALSE(ParseChords("C", 0, chords, error));
}

TEST(LoopRendering, LengthIsExactBeatsAndTempoMustDivideEvenly) {
  EXPECT_EQ(SamplesPerBeat(112), 23625u);
  EXPECT_EQ(SamplesPerBeat(140), 18900u);
  EXPECT_EQ(SamplesPerBeat(113), 0u);

  Song song{.path = "Music/test", .bpm = 120, .beatsPerBar = 4, .bars = 2, .reverb = 0.0f, .parts = {}};
  Part part{Instrument::Marimba, 1.0f, {{0, 1, 72, 0.8f}}};
  song.parts = {part};
  Buffer loop;
  std::string error;
  ASSERT_TRUE(RenderSong(song, -9, loop, error)) << error;
  EXPECT_EQ(loop.size(), 8u * 22050u);
  EXPECT_NEAR(20 * std::log10(Peak(loop)), -9.0, 0.01);

  song.bpm = 113;
  EXPECT_FALSE(RenderSong(song, -9, loop, error));
  EXPECT_NE(error.find("113"), std::string::npos);
}

TEST(LoopRendering, WhatRingsOverTheEndCarriesOnAtTheStart) {
  // A long bell on the last beat rings over the end itself; a short wood block in the middle
  // is long gone by the end, but the room's echo of it is not. Both must continue at the
  // loop's start, and the wrap must be as smooth as the rest.
  struct Case {
    Instrument instrument;
    double beat;
    float reverb;
  };
  const Case cases[] = {{Instrument::Bell, 3, 0.0f}, {Instrument::WoodBlock, 2, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.instrument));
    Song song{.path = "Music/test", .bpm = 120, .beatsPerBar = 4, .bars = 1, .reverb = c.reverb, .parts = {}};
    song.parts = {Part{c.instrument, 1.0f, {{c.beat, 1, 76, 0.9f}}}};
    Buffer loop;
    std::string error;
    ASSERT_TRUE(RenderSong(song, -9, loop, error)) << error;
    const std::size_t n = loop.size(), ms20 = Samples(0.02);
    double end = Rms(loop, n - ms20, ms20), start = Rms(loop, 0, ms20);
    EXPECT_GT(end, 1e-7);
    EXPECT_GT(start, 0.5 * end) << "the sound stops at the loop's end";
    double seam = std::fabs(loop.front() - loop.back());
    double step = std::fabs(loop[n - 1] - loop[n - 2]) + std::fabs(loop[1] - loop[0]);
    EXPECT_LE(seam, 2 * step + 1e-9) << "a jump where the loop wraps";
  }
}

TEST(SoundEdges, FadesMakeBothEndsSilentAndLevelSetsThePeak) {
  Buffer sound(Samples(0.1), 0.5f);
  FadeEdges(sound, 0.002, 0.01);
  EXPECT_EQ(sound.front(), 0.0f);
  EXPECT_EQ(sound.back(), 0.0f);
  EXPECT_FLOAT_EQ(sound[sound.size() / 2], 0.5f);
  NormalizeTo(sound, -3);
  EXPECT_NEAR(20 * std::log10(Peak(sound)), -3.0, 0.01);
}
