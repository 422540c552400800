// Setting up the engine and its services for a run, booting the game's first scene, and
// tearing it all down again (with the quit save).
#pragma once
#include <functional>
#include <string>

#include "Options.h"

namespace app {

class Script;

/// Game time of one frame of the headless runner, and of a window run driven by a script.
constexpr float kFixedFrameDelta = 1.0f / 60.0f;

struct BootConfig {
  Options options;
};

/// The asset folder next to the executable (…/assets beside the app folder of the build).
std::string DefaultAssetDir(const char* argv0);

/// Makes the engine and every service (resources, audio, settings store, screen, language).
bool StartEngine(const BootConfig& config);
/// Registers the scenes and loads the boot scene, whose record starts the game.
void BootGame();
/// Prints where a headless run arrived: the active scene and the loaded ones.
void ReportArrival();
/// Runs the window until it is closed; 2 with `error` set when there is no display.
int RunInWindow(const Options& options, Script* script, std::string& error, std::function<void(double)> framePresented = {});
/// Quit notifications (the record's quit save), flushes the store and destroys the engine.
void StopEngine();

}  // namespace app
