// make_part_pictures OUT_DIR: the workshop's pictures drawn from the model tables themselves, so
// they can never disagree with the model.
// - Tray pictures: every body part of every dinosaur in every colour of its colour sets
//   (res/<tray prefix><part>.png, e.g. res/1Col6/red12.png), seen as the workshop camera sees it
//   in the model, turned and tilted the same way, fitted to a square.
// - Reward pictures: one per shop item (res/<reward prefix><item + 1>.png): a tin of the paint for
//   a colour, the weapon, the accessory, the dinosaur on the stand in a platform's look, the
//   stage variant; and the free first platform of each dinosaur (res/platforms/dino<n>.png).
// Written with the preview rasteriser (no shadows, transparent background), then the list of
// what was made (manifest/parts.txt).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Raster.h"
#include "Tessellate.h"
#include "common/OutputList.h"
#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"
#include "models/Palettes.h"
#include "workshop/ColourSets.h"
#include "workshop/WorkshopRow.h"

namespace {

namespace fs = std::filesystem;

// Picture sizes, pixels; 2 × 2 samples a pixel are enough at this size.
constexpr int kTraySize = 176;
constexpr int kRewardSize = 176;
constexpr int kSupersample = 2;
// The workshop turns the model this far about its upright axis and looks down on it this much.
constexpr float kModelYaw = 30.0f;
constexpr float kFlyerYaw = 12.0f;
constexpr float kPitch = 12.0f;
// A narrow lens: close to the workshop's straight-on (orthographic) look.
constexpr float kFov = 12.0f;
constexpr float kMargin = 1.12f;

glm::vec4 ColourOf(const char* material) {
  const models::PaletteColour* c = models::FindPaletteColour(material);
  return c ? c->rgba : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
}

// Looks at the triangles from the workshop's direction (tilted down by `pitch` degrees),
// framing them with a margin.
preview::Camera Frame(const std::vector<preview::Triangle>& tris, float pitch = kPitch) {
  const glm::vec3 forward = models::EulerRotation({pitch, 0.0f, 0.0f}) * glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  const glm::vec3 up = glm::cross(forward, right);
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& t : tris)
    for (const auto& p : t.p) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  preview::Camera cam;
  cam.fovDeg = kFov;
  cam.target = (lo + hi) * 0.5f;
  const float tanHalf = std::tan(glm::radians(kFov) * 0.5f);
  float distance = 1.0f;
  for (const auto& t : tris)
    for (const auto& p : t.p) {
      const glm::vec3 d = p - cam.target;
      const float lateral = std::max(std::abs(glm::dot(d, right)), std::abs(glm::dot(d, up)));
      distance = std::max(distance, lateral * kMargin / tanHalf + glm::dot(d, forward));
    }
  cam.eye = cam.target - forward * distance;
  return cam;
}

// One model piece to draw, in one paint or several (one file each).
struct Job {
  std::vector<preview::Triangle> tris;
  int size;
  std::vector<fs::path> files;
  std::vector<glm::vec4> paints;  // empty: the piece's own colours, one file
  float pitch = kPitch;           // how far the camera looks down on it, degrees
};

bool Write(const Job& job, std::string& error) {
  preview::RenderOptions o;
  o.width = o.height = job.size;
  o.supersample = kSupersample;
  o.shadows = false;
  o.transparent = true;
  std::vector<preview::Image> images;
  if (job.paints.empty())
    images.push_back(preview::Render(job.tris, Frame(job.tris, job.pitch), o));
  else
    images = preview::RenderPaints(job.tris, Frame(job.tris, job.pitch), o, job.paints);
  for (size_t i = 0; i < images.size() && i < job.files.size(); ++i)
    if (!preview::WritePng(images[i], job.files[i].string(), &error)) {
      error = job.files[i].string() + ": " + error;
      return false;
    }
  return true;
}

glm::mat4 ModelTurn(int dino) { return models::PlaceMatrix({0, 0, 0}, {0.0f, dino == 5 ? kFlyerYaw : kModelYaw, 0.0f}); }

// A colour as a shop item: an open tin of that paint with a drip down its side and a brush
// resting on it, seen from above so the paint shows.
void AddPaintTin(glm::vec4 paint, std::vector<preview::Triangle>& out) {
  auto prim = [](models::Shape shape, glm::vec3 at, glm::vec3 size, glm::vec3 euler = glm::vec3(0.0f)) {
    models::Primitive p;
    p.shape = shape;
    p.position = at;
    p.scale = size;
    p.eulerDeg = euler;
    return p;
  };
  const glm::vec4 tin(0.74f, 0.77f, 0.82f, 1.0f), wood(0.62f, 0.42f, 0.24f, 1.0f);
  int id = 0;
  preview::Tessellate(prim(models::Shape::Cylinder, {0, 0, 0}, {2.0f, 1.7f, 2.0f}), glm::mat4(1.0f), tin, ++id, out);
  preview::Tessellate(prim(models::Shape::Cylinder, {0, 0.86f, 0}, {1.84f, 0.06f, 1.84f}), glm::mat4(1.0f), paint, ++id, out);
  preview::Tessellate(prim(models::Shape::Capsule, {0.55f, 0.55f, -1.0f}, {0.26f, 0.8f, 0.26f}), glm::mat4(1.0f), paint, ++id, out);
  preview::Tessellate(prim(models::Shape::Box, {-0.2f, 1.05f, 0.1f}, {2.4f, 0.14f, 0.22f}, {0, 30, 12}), glm::mat4(1.0f), wood, ++id, out);
  preview::Tessellate(prim(models::Shape::Box, {0.95f, 1.32f, -0.5f}, {0.5f, 0.32f, 0.36f}, {0, 30, 12}), glm::mat4(1.0f), paint, ++id, out);
}

void Add(const std::vector<models::Primitive>& prims, const glm::mat4& owner, glm::vec4 plate, std::vector<preview::Triangle>& out) {
  int id = 0;
  for (const models::Primitive& p : prims) preview::Tessellate(p, owner, plate, ++id, out);
}

// Platform pictures look down on the stand this far, so its look shows under the dinosaur.
constexpr float kPlatformPitch = 30.0f;

// The dinosaur (in its first colours) standing on the stand in platform look `platform`.
void AddDinosaurOnPlatform(const models::DinoSpec& spec, int platform, std::vector<preview::Triangle>& out) {
  const auto& looks = spec.stand.platforms;
  const glm::vec4 c = platform >= 1 && platform <= static_cast<int>(looks.size())
                          ? ColourOf(looks[static_cast<size_t>(platform - 1)].material.c_str())
                          : glm::vec4(0.7f);
  preview::TessellateStand({0, 0, 0}, spec.stand.radius, spec.stand.height, c, 1, out);
  const glm::mat4 turn = ModelTurn(spec.id);
  const glm::vec4 body = ColourOf(spec.defaultMaterial.c_str());
  for (const models::PartSpec& part : spec.parts) Add(part.prims, turn * models::PlaceMatrix(part.position, part.eulerDeg), body, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_part_pictures OUT_DIR\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const fs::path out = argv[1];
  const fs::path listFile = out / "manifest" / "parts.txt";
  tools::ForgetOutputList(listFile);
  std::string list, error;
  std::vector<Job> jobs;
  for (int dino = 1; dino <= 5; ++dino) {
    const models::DinoSpec& spec = models::DinoModel(dino);
    const workshop::WorkshopRow& row = workshop::Row(dino);
    const glm::mat4 turn = ModelTurn(dino);
    // Tray pictures: each part as it sits in the model, turned as the model is turned, drawn
    // once and shown in every colour of the dinosaur's colour sets.
    for (const models::PartSpec& part : spec.parts) {
      Job job;
      job.size = kTraySize;
      Add(part.prims, turn * models::PlaceMatrix({0, 0, 0}, part.eulerDeg), glm::vec4(1.0f), job.tris);
      for (const workshop::ColourButton& colour : workshop::ColourButtons(dino)) {
        job.paints.push_back(ColourOf(colour.solid));
        job.files.push_back(out / "res" / (colour.trayPrefix + std::to_string(part.number) + ".png"));
      }
      jobs.push_back(std::move(job));
    }
    // Reward pictures, one per shop item.
    const auto& colours = workshop::ColourButtons(dino);
    const glm::vec4 bodyPaint = ColourOf(spec.defaultMaterial.c_str());
    const glm::vec4 weaponPaint = ColourOf(spec.defaultWeaponMaterial.c_str());
    for (int item = 0; item < row.shopItems; ++item) {
      std::vector<preview::Triangle> tris;
      float pitch = kPitch;
      if (item < row.firstWeapon) {
        for (const workshop::ColourButton& c : colours)
          if (c.shopItem == item) AddPaintTin(ColourOf(c.solid), tris);
        pitch = 34.0f;
      } else if (item < row.firstDecoration) {
        const int n = item - row.firstWeapon;
        if (n < static_cast<int>(spec.weapons.size()))
          Add(spec.weapons[static_cast<size_t>(n)].prims, turn * models::PlaceMatrix({0, 0, 0}, spec.weapons[static_cast<size_t>(n)].eulerDeg),
              weaponPaint, tris);
      } else {
        const int d = item - row.firstDecoration;
        const int accessories = static_cast<int>(spec.accessories.size());
        if (d < accessories) {
          const auto& acc = spec.accessories[static_cast<size_t>(d)];
          // An accessory spread wide over the model (lights on both wing tips) would be a few
          // dots on its own: it is shown in its place on the dinosaur, drawn pale.
          float biggest = 0.0f;
          glm::vec3 lo(1e30f), hi(-1e30f);
          for (const models::Primitive& p : acc.prims) {
            biggest = std::max({biggest, p.scale.x, p.scale.y, p.scale.z});
            lo = glm::min(lo, p.position);
            hi = glm::max(hi, p.position);
          }
          if (glm::length(hi - lo) > 6.0f * biggest) {
            for (const models::PartSpec& part : spec.parts)
              Add(part.prims, turn * models::PlaceMatrix(part.position, part.eulerDeg), glm::vec4(0.86f, 0.88f, 0.92f, 1.0f), tris);
            Add(acc.prims, turn * models::PlaceMatrix(acc.position, acc.eulerDeg), bodyPaint, tris);
          } else {
            const glm::mat4 view = models::PlaceMatrix({0, 0, 0}, {0.0f, acc.pictureYawDeg, 0.0f});
            Add(acc.prims, view * turn * models::PlaceMatrix({0, 0, 0}, acc.eulerDeg), bodyPaint, tris);
          }
          if (acc.picturePitchDeg > 0.0f) pitch = acc.picturePitchDeg;
        } else if (d < accessories + 2) {
          AddDinosaurOnPlatform(spec, d - accessories + 2, tris);
          pitch = kPlatformPitch;
        } else {
          const int variant = d - accessories - 2 + 2;
          for (const auto& stage : spec.stageVariants)
            if (stage.variant == variant) Add(stage.prims, turn, bodyPaint, tris);
        }
      }
      if (tris.empty()) continue;
      jobs.push_back({std::move(tris), kRewardSize, {out / "res" / (std::string(row.rewardPrefix) + std::to_string(item + 1) + ".png")}, {}, pitch});
    }
  }
  // The shop's free first platform of each dinosaur (it is no shop item, so it has no reward picture).
  for (int dino = 1; dino <= 5; ++dino) {
    std::vector<preview::Triangle> tris;
    AddDinosaurOnPlatform(models::DinoModel(dino), 1, tris);
    jobs.push_back({std::move(tris), kRewardSize, {out / "res" / ("platforms/dino" + std::to_string(dino) + ".png")}, {}, kPlatformPitch});
  }
  // The folders first, then the pictures on a few threads (each has its own buffers).
  for (const Job& j : jobs)
    for (const fs::path& f : j.files) {
      std::error_code ec;
      fs::create_directories(f.parent_path(), ec);
    }
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  auto work = [&] {
    std::string e;
    for (size_t i = next++; i < jobs.size() && !failed; i = next++)
      if (!Write(jobs[i], e)) {
        std::lock_guard<std::mutex> lock(errorLock);
        error = e;
        failed = true;
      }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  if (failed) {
    std::fprintf(stderr, "make_part_pictures: %s\n", error.c_str());
    return 1;
  }
  int pictures = 0;
  for (const Job& j : jobs)
    for (const fs::path& f : j.files) {
      list += f.string() + "\n";
      ++pictures;
    }
  if (!tools::WriteOutputList(listFile, list, error)) {
    std::fprintf(stderr, "make_part_pictures: %s\n", error.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("make_part_pictures: %d pictures in %.2f s\n", pictures, seconds);
  return 0;
}
