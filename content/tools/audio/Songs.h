// The game's two music loops: the hub's (also the workshops' and the mini-games') and the
// adventure's.
#pragma once

#include <string>

#include "audio/Song.h"

namespace synth {

/// Cheerful C major, 112 beats a minute, 32 bars, marimba lead. False (with error) only when
/// the written music is malformed.
bool HubSong(Song& song, std::string& error);
/// Faster and bolder D major, 140 beats a minute, 32 bars, xylophone lead.
bool AdventureSong(Song& song, std::string& error);

}  // namespace synth
