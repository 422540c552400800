// Writing triangles into the draw list, one command per run of the same texture.
#include "ui/UiMeshWriter.h"

#include "render/Texture.h"

namespace engine::ui {

// Turns a graphic's local vertices into screen-space entries of the shared draw list. SetTexture
// only remembers the texture; AddTriangle compares it with the last command's and opens a new
// command when they differ. Vertices are referred to by their index in the whole list, so the
// indices AddVertex returns stay usable across commands.
void UiMeshWriter::SetTexture(const std::shared_ptr<const Texture>& texture) {
  const std::shared_ptr<const Texture>& t = texture ? texture : std::static_pointer_cast<const Texture>(Texture::White());
  texture_ = t.get();
  bool held = false;
  for (auto it = list_.textures.rbegin(); it != list_.textures.rend(); ++it)
    if (it->get() == texture_) {
      held = true;
      break;
    }
  // Commands store raw pointers, so the list itself must own a reference to keep the texture
  // alive.
  if (!held) list_.textures.push_back(t);
}

uint32_t UiMeshWriter::AddVertex(Vector2 local, Vector2 uv, Color c) {
  Vector4 p = toScreen_ * Vector4(local, 0.0f, 1.0f);
  UiVertex v;
  v.position = Vector2(p.x, p.y);
  v.uv = uv;
  v.color = Color(c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a);
  list_.vertices.push_back(v);
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UiMeshWriter::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  if (!texture_) SetTexture(nullptr);
  // Two quads in a row with one texture share a command whose indexCount reaches 12.
  if (list_.commands.empty() || list_.commands.back().texture != texture_) {
    UiDrawCommand cmd;
    cmd.texture = texture_;
    cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
    list_.commands.push_back(cmd);
  }
  list_.indices.push_back(a);
  list_.indices.push_back(b);
  list_.indices.push_back(c);
  list_.commands.back().indexCount += 3;
}

void UiMeshWriter::AddQuad(Vector2 mn, Vector2 mx, Vector2 uvMin, Vector2 uvMax, Color c) {
  uint32_t i0 = AddVertex(mn, uvMin, c);
  uint32_t i1 = AddVertex(Vector2(mn.x, mx.y), Vector2(uvMin.x, uvMax.y), c);
  uint32_t i2 = AddVertex(mx, uvMax, c);
  uint32_t i3 = AddVertex(Vector2(mx.x, mn.y), Vector2(uvMax.x, uvMin.y), c);
  AddTriangle(i0, i1, i2);
  AddTriangle(i0, i2, i3);
}

}  // namespace engine::ui
