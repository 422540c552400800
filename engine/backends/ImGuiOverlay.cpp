// The debug overlay with Dear ImGui: a small, growing glyph atlas and one transparent window.
#include "backends/ImGuiOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <filesystem>

#include "core/Resource.h"

namespace engine {
namespace {

// Pixels at a 960 pixel high screen; taller screens scale it up.
constexpr float kFontPixels = 18.0f;
// More glyphs than this stop being added (the atlas stays small whatever a log prints).
constexpr size_t kMaxExtraGlyphs = 3000;

// UTF-8 to code points (invalid bytes are skipped).
std::vector<unsigned int> CodePoints(const std::string& s) {
  std::vector<unsigned int> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    unsigned int cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace

std::string FindOverlayFont() {
  std::error_code ec;
  const std::string candidates[] = {
      Resources::Root() + "/../fonts/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
  };
  for (const std::string& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return "";
}

bool ImGuiOverlay::Init(bool gles, std::string* error) {
  if (gles) {
    // Our build of the ImGui renderer targets desktop GL; on ES it would call functions the
    // context does not have.
    if (error) *error = "the overlay renderer needs a desktop OpenGL context";
    return false;
  }
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  ImGui::StyleColorsDark();
  fontPath_ = FindOverlayFont();
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    if (error) *error = "ImGui OpenGL backend did not start";
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    return false;
  }
  return true;
}

void ImGuiOverlay::Shutdown() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  context_ = nullptr;
}

void ImGuiOverlay::RebuildFont(float pixelSize) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  if (!fontPath_.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    for (unsigned int cp : glyphs_)
      if (cp <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(cp));
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    // The atlas keeps a pointer to the ranges until it is built.
    ranges_.assign(built.begin(), built.end());
    ImFontConfig cfg;
    cfg.FontNo = 0;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    if (!io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), pixelSize, &cfg, ranges_.data())) {
      fontPath_.clear();
      io.Fonts->AddFontDefault();
    }
  } else {
    ImFontConfig cfg;
    cfg.SizePixels = pixelSize;
    io.Fonts->AddFontDefault(&cfg);
  }
  io.Fonts->Build();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
  fontSize_ = pixelSize;
  dirty_ = false;
}

void ImGuiOverlay::Draw(const std::vector<OverlayText>& lines, int width, int height) {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  float size = std::round(kFontPixels * std::max(1.0f, static_cast<float>(height) / 960.0f));
  if (!fontPath_.empty())
    for (const OverlayText& l : lines)
      for (unsigned int cp : CodePoints(l.text))
        if (cp >= 0x80 && glyphs_.size() < kMaxExtraGlyphs && glyphs_.insert(cp).second) dirty_ = true;
  if (dirty_ || size != fontSize_) RebuildFont(size);

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8));
  // Bare lines over the game, no panel behind them: they must not hide what they sit on.
  ImGui::Begin("overlay", nullptr,
               ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  for (const OverlayText& l : lines) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(l.color.r, l.color.g, l.color.b, l.color.a));
    ImGui::TextUnformatted(l.text.c_str(), l.text.c_str() + l.text.size());
    ImGui::PopStyleColor();
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
