// Helpers for the physics tests: a fresh engine per test, stepping an exact number of physics
// steps, ready-made objects (floor, boxes, balls) and a component that records the contact and
// trigger calls it gets, in order.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Object.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

/// Each test gets its own engine (and so its own physics world); error lines are collected.
class PhysicsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetQuiet(true);
    Engine::Create();
    listener_ = Log::AddListener([this](const std::string& msg, const std::string&, LogType type) {
      if (type == LogType::Error || type == LogType::Exception) errors.push_back(msg);
    });
  }
  void TearDown() override {
    Log::RemoveListener(listener_);
    Engine::Destroy();
    Log::SetQuiet(false);
  }

  /// Runs frames until exactly `count` physics steps of 0.02 s have happened.
  static void Steps(int count) {
    int done = 0;
    int hook = Engine::Get().AddHook(Hook::FixedStep, [&done] { ++done; });
    while (done < count) Engine::Get().Frame(0.02f);
    Engine::Get().RemoveHook(hook);
  }

  static GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* g = CreateObject(name, parent);
    g->transform.SetPosition(position);
    return g;
  }
  /// A static box collider whose top face lies at `top` (20 x 1 x 20 metres).
  static GameObject* Floor(float top = 0.0f, const std::string& name = "floor") {
    GameObject* g = Object(name, Vector3(0, top - 0.5f, 0));
    g->AddComponent<BoxCollider>()->size = Vector3(20, 1, 20);
    return g;
  }
  static GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size = Vector3(1.0f)) {
    GameObject* g = Object(name, position);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  /// A dynamic unit box.
  static GameObject* FallingBox(const std::string& name, Vector3 position) {
    GameObject* g = Object(name, position);
    g->AddComponent<BoxCollider>();
    g->AddComponent<Rigidbody>();
    return g;
  }
  /// A dynamic ball of radius 0.5 without gravity.
  static GameObject* Ball(const std::string& name, Vector3 position, Vector3 velocity = Vector3(0.0f)) {
    GameObject* g = Object(name, position);
    g->AddComponent<SphereCollider>();
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity(velocity);
    return g;
  }

  std::vector<std::string> errors;

 private:
  int listener_ = 0;
};

/// Records every physics call as "CollisionEnter other", "TriggerExit other" and so on, with the
/// contacts of collision calls.
class Recorder : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<Collision> collisions;  // the collision of each collision call, in order

  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(Collider& c) override { calls.push_back("TriggerEnter " + c.gameObject().name); }
  void OnTriggerStay(Collider& c) override { calls.push_back("TriggerStay " + c.gameObject().name); }
  void OnTriggerExit(Collider& c) override { calls.push_back("TriggerExit " + c.gameObject().name); }

  int Count(const std::string& call) const {
    int n = 0;
    for (auto& s : calls) n += s == call;
    return n;
  }
  /// The calls with repeated "Stay" calls folded into one, e.g. Enter, Stay, Exit.
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (auto& s : calls)
      if (out.empty() || out.back() != s || s.find("Stay") == std::string::npos) out.push_back(s);
    return out;
  }

 private:
  void Note(const char* what, const Collision& c) {
    calls.push_back(std::string(what) + " " + (c.gameObject ? c.gameObject->name : std::string("?")));
    collisions.push_back(c);
  }
};

}  // namespace physics_test
