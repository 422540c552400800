// World-wide physics settings and queries: gravity, ray casts, box overlaps and box sweeps,
// and switching collisions off between two colliders. Queries see the colliders as their
// transforms stand at the moment of the call (moved objects are taken over first).
// Layer masks are bit sets over GameObject::layer(): bit n selects layer n.
#pragma once
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray or sweep hit. Pointers are valid for the current frame only.
struct RaycastHit {
  Vector3 point{0.0f};
  /// Surface normal at the hit, facing back along the ray.
  Vector3 normal{0.0f};
  /// Metres from the origin (0 for a sweep that starts overlapping the collider).
  float distance = 0;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  ///< as Physics::queriesHitTriggers says (true unless changed)
  Ignore,
  Collide,
};

namespace Physics {

/// Layer 2 is left out of ray casts and sweeps by default.
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr int AllLayers = ~0;
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
/// An unlimited query length.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Acceleration of every body that uses gravity, metres per second squared; (0, -9.81, 0) in a
/// fresh engine.
Vector3 gravity();
void SetGravity(Vector3 gravity);

/// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (true by default).
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

/// The nearest collider along the ray (direction need not be unit length), or nothing. A ray
/// starting inside a collider does not hit that collider.
std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// Every collider along the ray, one hit each, nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// As RaycastAll into a caller's buffer: the nearest results.size() hits, nearest first; returns
/// how many were written.
int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                    float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// Colliders that overlap (or touch) the box of half size `halfExtents` turned by `orientation`,
/// written into `results` in creation order of the colliders; returns how many were written
/// (at most results.size(); further ones are left out).
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
               int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// All colliders overlapping the box, in creation order.
std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                  Quaternion orientation = Quaternion(1, 0, 0, 0), int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// Sweeps the box along `direction` and reports the first collider it meets. Colliders the box
/// overlaps where it starts are not reported.
bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation, float maxDistance,
             RaycastHit& hit, int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
             Quaternion orientation = Quaternion(1, 0, 0, 0), float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider the sweep meets, nearest first. Colliders overlapping the start are included
/// with distance 0, the start centre as point and the reversed direction as normal.
std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                   Quaternion orientation = Quaternion(1, 0, 0, 0), float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// As BoxCastAll into a caller's buffer (the nearest results.size() hits); returns the count.
int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> results,
                    Quaternion orientation = Quaternion(1, 0, 0, 0), float maxDistance = Infinity,
                    int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// Makes two colliders pass through each other (no contacts, no trigger calls) or collide again.
/// Holds until changed or until one of them is destroyed; survives disabling.
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(const Collider* a, const Collider* b);

}  // namespace Physics

}  // namespace engine
