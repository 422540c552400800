// Assembles a preview scene from a dinosaur table and frames it.
#include "PreviewScene.h"

#include <algorithm>
#include <cmath>

#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"
#include "models/Palettes.h"

namespace preview {
namespace {

constexpr float kThreeQuarterDeg = 40.0f;  // round from the side toward the face
constexpr float kElevationDeg = 14.0f;
// Leaves about 6 % of air between the outermost point and the picture's edge.
constexpr float kFrameMargin = 1.06f;

glm::vec4 Rgb(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// The palette rows of one colour button: its solid, ghost and weapon paint. The table lists
// each button as solid, ghost, then (dinosaurs 1 and 2) weapon.
struct ButtonPaints {
  const models::PaletteColour* solid = nullptr;
  const models::PaletteColour* ghost = nullptr;
  // Falls back to the solid paint when the button has no weapon row, so it is set whenever solid
  // is.
  const models::PaletteColour* weapon = nullptr;
};

// Finds the button by its solid row and reads the other paints from the two rows after it, so the
// table's order matters. All three stay null for an unknown name. The pointers refer into the
// palette table itself.
ButtonPaints PaintsOf(const std::string& solidName) {
  ButtonPaints b;
  const auto& table = models::PaletteColours();
  for (size_t i = 0; i < table.size(); ++i) {
    // Matching solid rows alone keeps a ghost or weapon name from being picked as a plate colour.
    if (solidName != table[i].name || table[i].kind != models::MaterialKind::Solid) continue;
    b.solid = &table[i];
    if (i + 1 < table.size() && table[i + 1].kind == models::MaterialKind::Ghost) b.ghost = &table[i + 1];
    b.weapon = (i + 2 < table.size() && table[i + 2].kind == models::MaterialKind::Weapon) ? &table[i + 2] : b.solid;
  }
  return b;
}

std::string SolidNames(int dino) {
  std::string names;
  for (const auto& c : models::PaletteColours())
    if (c.dino == dino && c.kind == models::MaterialKind::Solid) names += std::string(names.empty() ? "" : ", ") + c.name;
  return names;
}

// All primitives passed in share one id. Render draws outlines only between different ids, so the
// pieces of one part get no dark lines among themselves.
void AddPrims(const std::vector<models::Primitive>& prims, const glm::mat4& owner, glm::vec4 plate, int id,
              std::vector<Triangle>& out) {
  for (const auto& p : prims) Tessellate(p, owner, plate, id, out);
}

}  // namespace

// Checks every option before adding the first triangle, so a false return leaves out as it was. On
// success it appends to out without clearing it. error may be null.
bool BuildScene(const SceneOptions& o, std::vector<Triangle>& out, std::string* error) {
  const models::DinoSpec& spec = models::DinoModel(o.dino);
  if (spec.id == 0) {
    if (error) *error = "there is no dinosaur " + std::to_string(o.dino) + " (use 1 … 5)";
    return false;
  }
  const std::string material = o.material.empty() ? spec.defaultMaterial : o.material;
  const ButtonPaints paints = PaintsOf(material);
  // A colour belonging to another dinosaur is refused too, and the ghost paint is required even
  // when nothing is drawn as a ghost, so the loops below can use both pointers freely.
  if (!paints.solid || paints.solid->dino != o.dino || !paints.ghost) {
    if (error) *error = "\"" + material + "\" is not a colour of dinosaur " + std::to_string(o.dino) + " (use one of: " + SolidNames(o.dino) + ")";
    return false;
  }
  if (o.platform < 1 || o.platform > static_cast<int>(spec.stand.platforms.size())) {
    if (error) *error = "platform " + std::to_string(o.platform) + " does not exist (use 1 … 3)";
    return false;
  }
  const models::StageVariantSpec* variant = nullptr;
  if (o.stageVariant != 0) {
    for (const auto& v : spec.stageVariants)
      if (v.variant == o.stageVariant) variant = &v;
    if (!variant) {
      if (error) *error = "dinosaur " + std::to_string(o.dino) + " has stage variants 1 … " + std::to_string(spec.stageVariants.size());
      return false;
    }
  }

  // Raised before each use, so ids start at 1 and stay clear of the -1 that Render keeps for empty
  // background.
  int id = 0;
  for (const auto& part : spec.parts) {
    // With builtParts 3, part 3 is solid and part 4 a ghost; 0 makes ghosts of parts 1 and up, and
    // a negative value of none.
    const bool ghost = o.builtParts >= 0 && part.number > o.builtParts;
    const glm::vec4 plate = ghost ? paints.ghost->rgba : paints.solid->rgba;
    const size_t first = out.size();
    AddPrims(part.prims, models::PlaceMatrix(part.position, part.eulerDeg), plate, ++id, out);
    if (ghost)  // a whole empty slot is see-through, joints and bolts included
      for (size_t i = first; i < out.size(); ++i) {
        // Keeps 40 % of the piece's own colour so joints still differ from plates: a channel of
        // 0.2 against a ghost of 0.7 becomes 0.5.
        out[i].colour = glm::mix(out[i].colour, paints.ghost->rgba, 0.6f);
        // An alpha below 0.99 is what makes Render blend the triangle and the shadow map leave it
        // out.
        out[i].colour.a = paints.ghost->rgba.a;
        out[i].emissive = false;
      }
  }
  if (o.weapons)
    for (const auto& w : spec.weapons) AddPrims(w.prims, models::PlaceMatrix(w.position, w.eulerDeg), paints.weapon->rgba, ++id, out);
  if (o.accessories)
    for (const auto& a : spec.accessories) AddPrims(a.prims, models::PlaceMatrix(a.position, a.eulerDeg), paints.solid->rgba, ++id, out);
  if (variant) {
    const size_t first = out.size();
    // The identity matrix means these primitives are already in scene coordinates. Each gets its
    // own id, unlike those of a part, so they can be outlined against one another.
    for (const auto& p : variant->prims) Tessellate(p, glm::mat4(1.0f), paints.solid->rgba, ++id, out);
    for (size_t i = first; i < out.size(); ++i) out[i].castsShadow = false;  // a backdrop darkens nothing
  }
  // Platforms are numbered from 1; the range check above keeps this index valid. A material
  // missing from the palette gives a neutral grey top instead of a failure.
  const models::PaletteColour* top = models::FindPaletteColour(spec.stand.platforms[static_cast<size_t>(o.platform - 1)].material);
  TessellateStand(glm::vec3(0.0f), spec.stand.radius, spec.stand.height, top ? top->rgba : glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), ++id, out);
  return true;
}

Camera FrameCamera(const std::vector<Triangle>& tris, View view, int dino, float fovDeg) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  // Normalising a zero vector would give NaN and spoil the whole camera, so a table without a
  // direction counts as facing +x.
  glm::vec3 forward = glm::length(spec.forward) > 0 ? glm::normalize(spec.forward) : glm::vec3(1, 0, 0);
  const glm::vec3 side = models::EulerRotation({0.0f, 90.0f, 0.0f}) * forward;  // +x face: side is -z
  glm::vec3 dir;
  switch (view) {
    // dir points from the target to the eye. This view is fixed in the world, whichever way the
    // dinosaur faces; the other two turn with it.
    case View::Workshop: dir = {0, 0, -1}; break;
    case View::Side: dir = side; break;
    case View::ThreeQuarter:
      dir = side * std::cos(glm::radians(kThreeQuarterDeg)) + forward * std::sin(glm::radians(kThreeQuarterDeg));
      break;
  }
  const float el = glm::radians(kElevationDeg);
  // The raised direction is never vertical, so the cross product with world up below cannot
  // collapse to zero.
  dir = glm::normalize(glm::normalize(dir) * std::cos(el) + glm::vec3(0, std::sin(el), 0));

  // With no triangles the two extremes cancel out: the target is the origin and the distance stays
  // 1.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Triangle& t : tris)
    for (const glm::vec3& p : t.p) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  Camera cam;
  cam.fovDeg = fovDeg;
  cam.target = (lo + hi) * 0.5f;
  // Camera basis (left-handed): forward points from the eye to the target.
  const glm::vec3 f = -dir;
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
  const glm::vec3 up = glm::cross(f, right);
  const float tanHalf = std::tan(glm::radians(fovDeg) * 0.5f);
  float distance = 1.0f;
  for (const Triangle& t : tris)
    for (const glm::vec3& p : t.p) {
      glm::vec3 d = p - cam.target;
      float lateral = std::max(std::abs(glm::dot(d, right)), std::abs(glm::dot(d, up)));
      // A point fits when its offset from the axis, plus margin, is at most its depth times
      // tanHalf, and its depth is distance + dot(d, f). At 28 degrees tanHalf is 0.249: an offset
      // of 2 needs a depth of 8.5, so a point 1 unit nearer than the target asks for 9.5. The
      // largest demand wins.
      distance = std::max(distance, lateral * kFrameMargin / tanHalf - glm::dot(d, f));
    }
  cam.eye = cam.target + dir * distance;
  return cam;
}

void SkyColours(int dino, RenderOptions& o) {
  // Saturated at the top, light at the horizon, one sky per dinosaur.
  static const unsigned kSkies[5][2] = {
      {0xFF9A4A, 0xFFF1B8},  // warm orange to sunny yellow
      {0x2BB7B3, 0xD9FBEA},  // teal to mint
      {0x9A6CF0, 0xFFD6EC},  // violet to pink
      {0x7CC4F5, 0xF6FBFF},  // ice blue to white
      {0x4BA6F2, 0xFFF6DF},  // sky blue to cream
  };
  // Numbers outside 1 … 5 take the nearest sky instead of reading past the table.
  const int i = std::clamp(dino, 1, 5) - 1;
  o.skyTop = Rgb(kSkies[i][0]);
  o.skyBottom = Rgb(kSkies[i][1]);
}

bool RenderScene(const SceneOptions& options, int size, Image& out, std::string* error) {
  std::vector<Triangle> tris;
  if (!BuildScene(options, tris, error)) return false;
  RenderOptions ro;
  // FrameCamera uses one angle for both width and height, so its framing holds for a square
  // picture.
  ro.width = ro.height = size;
  SkyColours(options.dino, ro);
  // The camera is fitted to the finished triangles, so the scene has to be built first. out is
  // assigned only once that has succeeded.
  out = Render(tris, FrameCamera(tris, options.view, options.dino), ro);
  return true;
}

}  // namespace preview
