// The shadow map drawn before is kept only while it still shows every caster where it is: a
// model that turns or moves by more than a texel, a caster that changes its mesh, appears or
// goes away draws the map again; a model at rest or swaying by less than a texel keeps it.
// Only what the map covers is looked up in it.
#include <gtest/gtest.h>

#include "render/ShadowReuse.h"

using namespace engine;

namespace {

// A light coming from the upper left and the front, like the hub's.
Matrix4 LightView() {
  return glm::mat4_cast(glm::conjugate(LookRotation(glm::normalize(Vector3(0.4f, -1.0f, 0.6f)), Vector3(0, 1, 0))));
}

// A 2 x 2 x 2 box model at (0, 1, 0), turned `yawDegrees` about the vertical and moved by `offset`.
Matrix4 Pose(float yawDegrees, Vector3 offset = Vector3(0.0f)) {
  return glm::translate(Matrix4(1.0f), Vector3(0, 1, 0) + offset) *
         glm::mat4_cast(EulerToQuat({0.0f, yawDegrees, 0.0f})) * glm::scale(Matrix4(1.0f), Vector3(2.0f));
}

ShadowCasterPose Caster(const std::shared_ptr<Mesh>& mesh, const Matrix4& model) {
  return ShadowCasterPose{mesh, mesh->version, 0, {}, model};
}

}  // namespace

TEST(ShadowReuse, TheMapIsKeptOnlyWhileEveryCasterIsWithinTheLimit) {
  const auto box = Mesh::Box();
  const auto other = Mesh::Box();
  // One texel of a map about 8 units across at 512 texels.
  constexpr float kTexel = 8.0f / 512.0f;
  const std::vector<ShadowCasterPose> drawn = {Caster(box, Pose(0.0f))};
  struct Case {
    const char* what;
    std::vector<ShadowCasterPose> now;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"at rest", {Caster(box, Pose(0.0f))}, true},
      // A corner 1.41 units from the axis moves 0.0025 units for 0.1 degrees.
      {"turned a tenth of a degree", {Caster(box, Pose(0.1f))}, true},
      {"turned two degrees", {Caster(box, Pose(2.0f))}, false},
      {"moved half a texel", {Caster(box, Pose(0.0f, Vector3(kTexel * 0.5f, 0, 0)))}, true},
      {"moved three texels", {Caster(box, Pose(0.0f, Vector3(kTexel * 3.0f, 0, 0)))}, false},
      {"lifted three texels", {Caster(box, Pose(0.0f, Vector3(0, kTexel * 3.0f, 0)))}, false},
      {"another mesh in the same place", {Caster(other, Pose(0.0f))}, false},
      {"a second caster", {Caster(box, Pose(0.0f)), Caster(other, Pose(0.0f, Vector3(3, 0, 0)))}, false},
      {"no caster left", {}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShadowCastersWithin(drawn, c.now, LightView(), kTexel), c.kept) << c.what;
}

TEST(ShadowReuse, AChangedMeshOrIndexRunDrawsTheMapAgain) {
  const auto mesh = Mesh::Box();
  std::vector<ShadowCasterPose> drawn = {Caster(mesh, Pose(0.0f))};
  // The same mesh object edited since (a part refitted into a merged model).
  mesh->positions[0] += Vector3(0.5f, 0, 0);
  mesh->Apply();
  EXPECT_FALSE(ShadowCastersWithin(drawn, {Caster(mesh, Pose(0.0f))}, LightView(), 0.01f));
  // Only some of a merged mesh's parts cast now.
  drawn = {Caster(mesh, Pose(0.0f))};
  ShadowCasterPose part = Caster(mesh, Pose(0.0f));
  part.ranges = {SubMesh{0, 6}};
  EXPECT_FALSE(ShadowCastersWithin(drawn, {part}, LightView(), 0.01f));
  EXPECT_TRUE(ShadowCastersWithin({part}, {part}, LightView(), 0.01f));
}

TEST(ShadowReuse, OnlyWhatTheMapCoversIsShadowed) {
  // A map 8 units across centred on the origin, looking straight down from 10 units up.
  const Matrix4 lightView =
      glm::mat4_cast(glm::conjugate(LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1)))) *
      glm::translate(Matrix4(1.0f), Vector3(0, -10, 0));
  const Matrix4 lightViewProj = glm::orthoLH_NO(-4.0f, 4.0f, -4.0f, 4.0f, 0.0f, 20.0f) * lightView;
  struct Case {
    const char* what;
    Bounds box;
    bool shadowed;
  };
  const std::vector<Case> cases = {
      {"the stand under the caster", Bounds(Vector3(0, 0, 0), Vector3(4, 0.5f, 4)), true},
      {"reaching in from the side", Bounds(Vector3(5, 0, 0), Vector3(3, 1, 1)), true},
      {"the next model along", Bounds(Vector3(9, 0, 0), Vector3(3, 1, 3)), false},
      {"behind, across the map", Bounds(Vector3(0, 0, -9), Vector3(3, 1, 3)), false},
      {"below the map's far end", Bounds(Vector3(0, -15, 0), Vector3(2, 2, 2)), false},
  };
  for (const Case& c : cases) EXPECT_EQ(CanBeShadowed(c.box, lightViewProj), c.shadowed) << c.what;
}
