// Loaders for textures, sprites and materials.
#include "render/RenderResources.h"

#include <filesystem>
#include <typeindex>

#include "core/Log.h"
#include "core/Resource.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "render/Texture.h"

namespace engine {
namespace {

// The object name of a resource: the last part of its path, as the game compares names.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Texture> LoadTextureFile(const std::string& path) {
  if (!Resources::IsSafePath(path)) return nullptr;
  std::string file = Resources::FilePath(path, ".png");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::string error;
  auto tex = Texture::LoadPngDeferred(file, &error);
  if (!tex) Log::Warning("picture " + file + " could not be read: " + error);
  return tex;
}

std::shared_ptr<Resource> LoadTexture(const std::string& path) {
  if (auto tex = LoadTextureFile(path)) {
    tex->name = BaseName(path);
    return tex;
  }
  auto empty = Texture::Create(1, 1, Color::White());
  empty->isEmpty = true;
  return empty;
}

std::shared_ptr<Resource> LoadSprite(const std::string& path) {
  auto tex = Resources::Load<Texture>(path);
  if (!tex || tex->isEmpty) return Sprite::CreateEmpty();
  auto sprite = Sprite::Create(tex);
  sprite->name = BaseName(path);
  return sprite;
}

std::shared_ptr<Resource> LoadMaterial(const std::string& path) {
  // Registered materials were found in the cache before this loader was asked.
  auto tex = Resources::Load<Texture>(path);
  auto m = std::make_shared<Material>(BaseName(path));
  if (tex && !tex->isEmpty) {
    m->mainTexture = tex;
  } else {
    m->isEmpty = true;
  }
  return m;
}

}  // namespace


void RegisterRenderResources() {
  Resources::RegisterLoader(std::type_index(typeid(Texture)), LoadTexture);
  Resources::RegisterLoader(std::type_index(typeid(Sprite)), LoadSprite);
  Resources::RegisterLoader(std::type_index(typeid(Material)), LoadMaterial);
}

}  // namespace engine
