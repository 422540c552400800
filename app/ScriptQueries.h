// The queries and commands that automation scripts read and use in the running game: saved
// keys, objects, texts, scenes, sounds, ads, dialogs and store pages.
#pragma once
#include "Script.h"

namespace app {

void AddScriptQueries(Script& script);

}  // namespace app
