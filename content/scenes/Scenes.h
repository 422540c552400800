// Every scene of the game, registered by name and path with its builder stages.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Registers the boot scene "Boot", "Loading", the hub "ChoiceDio" ("Scenes/ChoiceDio") and the
/// workshop scenes and the two mini-games "Game1" and "Game3".
void RegisterScenes();

// Builders, one file each.
void BuildBootScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void RegisterHubScene();
void RegisterWorkshopScenes();
/// The adventure "AdventureScene/Adventure" (name "Adventure").
void RegisterAdventureScene();
void RegisterGame1Scene();
void RegisterGame3Scene();

}  // namespace content
