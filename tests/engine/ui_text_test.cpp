// Lettering: Chinese and English text becomes glyph quads from the font atlas, wraps and aligns
// in its rectangle, and a steady screen reuses the atlas without growing it or allocating; a new
// screen starts the atlas afresh.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/Scene.h"
#include "engine/ui_test_util.h"
#include "render/Texture.h"
#include "ui/Font.h"
#include "ui/Text.h"
#include "ui/Utf8.h"

// Counts heap allocations while g_countAllocations is set (the steady-screen test below).
namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_countAllocations{false};
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that and warns at every
// delete expression inlined into this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace engine;
using engine::ui::CurrentDrawList;
using engine::ui::UiDrawList;


class TextTest : public dino_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Text* MakeText(const std::string& s, Vector2 centre, Vector2 size) {
    dino_test::RectLayout layout;
    layout.anchorMin = layout.anchorMax = Vector2(0.0f);
    layout.anchoredPosition = centre;
    layout.sizeDelta = size;
    Text* t = MakeRect("text", canvas->transform(), layout)->gameObject().AddComponent<Text>();
    t->text = s;
    return t;
  }
  static ui::Font& TheFont() { return ui::UiSystem::Get().font(); }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, ChineseAndEnglishBecomeGlyphQuadsFromTheAtlas) {
  ASSERT_TRUE(TheFont().valid()) << "WQY Micro Hei is installed by install-deps";
  Text* t = MakeText("恐龙工坊 Dino", Vector2(540, 960), Vector2(800, 100));
  t->alignment = TextAnchor::MiddleCenter;
  Frame();
  EXPECT_EQ(t->glyphCount(), 8) << "the space has no glyph";
  EXPECT_EQ(t->lineCount(), 1);
  const UiDrawList& list = CurrentDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, TheFont().atlas().get());
  ASSERT_EQ(list.triangleCount(), 16);
  for (size_t q = 0; q < list.vertices.size(); q += 4) {
    float w = list.vertices[q + 2].position.x - list.vertices[q].position.x;
    float h = list.vertices[q + 2].position.y - list.vertices[q].position.y;
    EXPECT_GT(w, 0) << "glyph " << q / 4;
    EXPECT_GT(h, 0) << "glyph " << q / 4;
    EXPECT_GT(list.vertices[q + 2].uv.x, list.vertices[q].uv.x);
  }
  // Chinese characters are about one em wide: four of them at 40 units are near 160 wide.
  Rect b = dino_test::DrawListBounds(list);
  EXPECT_NEAR(b.x + b.width / 2, 540, 8) << "centred";
  EXPECT_NEAR(b.y + b.height / 2, 960, 12) << "centred";
  EXPECT_GT(b.width, 160 + 60);
  EXPECT_LT(b.width, 160 + 140);
  EXPECT_NEAR(t->renderedSize().x, b.width, 12);

  // The atlas holds coverage in alpha: the glyphs' texels are not all empty.
  const Texture& atlas = *TheFont().atlas();
  int inked = 0;
  for (uint8_t a : atlas.alpha) inked += a > 128;
  EXPECT_GT(inked, 500);
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndBetweenChineseCharacters) {
  struct Case {
    const char* name;
    const char* text;
    float width;
    int lines;
  };
  const Case cases[] = {
      {"Chinese breaks between characters", "我们一起来造恐龙", 130, 3},
      {"English breaks at spaces", "build a robot dino", 150, 3},
      {"a word wider than the line is cut", "dinosaurdinosaur", 120, 3},
      {"explicit new lines", "一\n二\n三", 800, 3},
      {"fits on one line", "Go!", 800, 1},
  };
  for (const Case& c : cases) {
    Text* t = MakeText(c.text, Vector2(540, 960), Vector2(c.width, 400));
    Frame();
    EXPECT_EQ(t->lineCount(), c.lines) << c.name;
    EXPECT_LE(t->renderedSize().x, c.width + 0.5f) << c.name;
    // Without wrapping only new lines break.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    Frame();
    EXPECT_EQ(t->lineCount(), c.name == std::string("explicit new lines") ? 3 : 1) << c.name;
    Destroy(&t->gameObject());
    Frame();
  }
}

// The letters' quads as drawn, in layout order, and how many fall on each line (a line starts
// where the pen goes back to the left).
std::vector<Rect> DrawnGlyphs() {
  const UiDrawList& list = CurrentDrawList();
  std::vector<Rect> out;
  for (size_t q = 0; q + 3 < list.vertices.size(); q += 4) {
    const Vector2 a = list.vertices[q].position, b = list.vertices[q + 2].position;
    out.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
  }
  return out;
}
std::vector<int> GlyphsPerLine(const std::vector<Rect>& glyphs) {
  std::vector<int> lines;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (i == 0 || glyphs[i].x < glyphs[i - 1].x) lines.push_back(0);
    ++lines.back();
  }
  return lines;
}

// Where the lines break and where the letters sit, in English and Chinese: English breaks only at
// spaces (a word too long for any line is the one exception), Chinese between any two characters;
// a space at the end of a line or of the text takes no room, so right and centred lines line up;
// centred letters sit exactly halfway between their left- and right-aligned places.
TEST_F(TextTest, WrappingBreaksAtWordsAndAlignmentPlacesEveryLetter) {
  auto widthOf = [&](const std::string& s) {
    Text* probe = MakeText(s, Vector2(540, 960), Vector2(2000, 200));
    const float w = probe->preferredWidth();
    Destroy(&probe->gameObject());
    Frame();
    return w;
  };
  struct Case {
    const char* name;
    const char* text;
    const char* fits;  // the longest first line that fits: the rectangle is a little wider
    std::vector<int> perLine;
  };
  const Case cases[] = {
      {"English breaks at the space before the word that does not fit", "dino dino dino", "dino dino", {8, 4}},
      {"a word that would just fit after the space still moves down", "robot dino go", "robot din", {5, 6}},
      {"Chinese breaks between characters", "我们一起来造恐龙", "我们一", {3, 3, 2}},
      {"Chinese and English together", "恐龙 dino 工坊", "恐龙 dino", {6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float width = widthOf(c.fits) + 2.0f;
    Text* t = MakeText(c.text, Vector2(540, 960), Vector2(width, 400));
    Frame();
    EXPECT_EQ(GlyphsPerLine(DrawnGlyphs()), c.perLine);
    // Each line flush right: the lines end in the same letter, so their right edges agree.
    t->alignment = TextAnchor::UpperRight;
    Frame();
    const std::vector<Rect> right = DrawnGlyphs();
    t->alignment = TextAnchor::UpperLeft;
    Frame();
    const std::vector<Rect> left = DrawnGlyphs();
    t->alignment = TextAnchor::UpperCenter;
    Frame();
    const std::vector<Rect> centre = DrawnGlyphs();
    ASSERT_EQ(left.size(), right.size());
    ASSERT_EQ(left.size(), centre.size());
    for (size_t i = 0; i < left.size(); ++i) {
      EXPECT_NEAR(centre[i].x, (left[i].x + right[i].x) * 0.5f, 0.05f) << "letter " << i;
      EXPECT_EQ(centre[i].y, left[i].y) << "letter " << i;
    }
    Destroy(&t->gameObject());
    Frame();
  }
  // A trailing space moves no letter of right-aligned or centred text.
  for (TextAnchor anchor : {TextAnchor::MiddleRight, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    for (const char* word : {"Go", "开始"}) {
      SCOPED_TRACE(word);
      Text* t = MakeText(word, Vector2(540, 960), Vector2(600, 200));
      t->alignment = anchor;
      Frame();
      const std::vector<Rect> bare = DrawnGlyphs();
      t->text = std::string(word) + " ";
      Frame();
      const std::vector<Rect> spaced = DrawnGlyphs();
      ASSERT_EQ(bare.size(), spaced.size());
      for (size_t i = 0; i < bare.size(); ++i) EXPECT_EQ(bare[i].x, spaced[i].x) << static_cast<int>(anchor);
      Destroy(&t->gameObject());
      Frame();
    }
  }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
  Text* t = MakeText("恐龙\n恐龙", Vector2(540, 960), Vector2(600, 400));  // rect 240 … 840, 760 … 1160
  struct Case {
    TextAnchor anchor;
    float left, right, top, bottom;  // -1 = not checked
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 240, -1, 1160, -1},
      {TextAnchor::UpperRight, -1, 840, 1160, -1},
      {TextAnchor::LowerLeft, 240, -1, -1, 760},
      {TextAnchor::LowerCenter, -1, -1, -1, 760},
  };
  for (const Case& c : cases) {
    t->alignment = c.anchor;
    Frame();
    Rect b = dino_test::DrawListBounds(CurrentDrawList());
    const float tol = 14;  // side bearings and the font's ascender / descender
    if (c.left >= 0) {
      EXPECT_NEAR(b.x, c.left, tol) << static_cast<int>(c.anchor);
    }
    if (c.right >= 0) {
      EXPECT_NEAR(b.x + b.width, c.right, tol) << static_cast<int>(c.anchor);
    }
    if (c.top >= 0) {
      EXPECT_NEAR(b.y + b.height, c.top, tol) << static_cast<int>(c.anchor);
    }
    if (c.bottom >= 0) {
      EXPECT_NEAR(b.y, c.bottom, tol) << static_cast<int>(c.anchor);
    }
    EXPECT_GE(b.x, 240 - 1);
    EXPECT_LE(b.x + b.width, 840 + 1);
  }
  // Truncate drops the lines that do not fit.
  t->verticalOverflow = VerticalWrapMode::Truncate;
  t->rectTransform()->sizeDelta = Vector2(600, 60);
  Frame();
  EXPECT_EQ(t->lineCount(), 1);
  EXPECT_EQ(t->glyphCount(), 2);
}

TEST_F(TextTest, BoldAndOutlineLettering) {
  Text* t = MakeText("OK", Vector2(540, 960), Vector2(600, 200));
  t->fontSize = 80;
  Frame();
  const UiDrawList& list = CurrentDrawList();
  float plainWidth = dino_test::DrawListBounds(list).width;
  t->bold = true;
  Frame();
  EXPECT_GT(dino_test::DrawListBounds(list).width, plainWidth) << "thickened outlines";

  t->outline = true;
  t->color = Color(1, 1, 1, 0.5f);
  Frame();
  EXPECT_EQ(t->glyphCount(), 2);
  ASSERT_EQ(list.triangleCount(), 8) << "a rim and a face per letter";
  // Rims first (behind), in the outline colour at the text's alpha; faces after.
  EXPECT_EQ(list.vertices[0].color, Color(t->outlineColor.r, t->outlineColor.g, t->outlineColor.b, 0.5f));
  EXPECT_EQ(list.vertices[12].color, t->color);
  float rimWidth = list.vertices[2].position.x - list.vertices[0].position.x;
  float faceWidth = list.vertices[10].position.x - list.vertices[8].position.x;
  EXPECT_NEAR(rimWidth - faceWidth, 2 * t->outlineWidth, 2.5f);
}

TEST_F(TextTest, GlyphsFollowTheScreenSize) {
  Text* t = MakeText("恐", Vector2(540, 960), Vector2(400, 400));
  t->fontSize = 100;
  Frame();
  float designHeight = dino_test::DrawListBounds(CurrentDrawList()).height;
  Screen::SetSize(540, 960);
  Frame();
  float halfHeight = dino_test::DrawListBounds(CurrentDrawList()).height;
  EXPECT_NEAR(halfHeight / designHeight, 0.5f, 0.03f) << "rendered at 50 px, not scaled down from 100";
}

TEST_F(TextTest, SteadyTextReusesTheAtlasAndAllocatesNothing) {
  Text* a = MakeText("金币 12345", Vector2(300, 300), Vector2(500, 100));
  Text* b = MakeText("恐龙 Dino", Vector2(300, 600), Vector2(500, 100));
  b->outline = true;
  b->bold = true;
  Frame();
  const Texture& atlas = *TheFont().atlas();
  int version = atlas.version, glyphs = TheFont().glyphCount();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(atlas.version, version);
  EXPECT_EQ(TheFont().glyphCount(), glyphs);

  // The same characters in another order need nothing new.
  a->text = "54321 币金";
  Frame();
  EXPECT_EQ(atlas.version, version);
  EXPECT_EQ(TheFont().glyphCount(), glyphs);
  EXPECT_EQ(a->glyphCount(), 7);

  // A frame's layout and draw list for an unchanged screen take no heap memory.
  ui::UiSystem& system = ui::UiSystem::Get();
  system.BuildDrawList();
  g_allocations = 0;
  g_countAllocations = true;
  for (int i = 0; i < 5; ++i) {
    system.Layout();
    system.BuildDrawList();
  }
  g_countAllocations = false;
  EXPECT_EQ(g_allocations.load(), 0);

  // A new character is rendered once.
  a->text = "龙";
  Frame();
  EXPECT_GT(atlas.version, version);
  EXPECT_EQ(TheFont().glyphCount(), glyphs + 1);
}

// A countdown told its digits ahead renders them with its first layout, plain and rimmed:
// counting down later renders nothing and takes no heap memory.
TEST_F(TextTest, PreparedCharactersAreRenderedWithTheFirstLayout) {
  Text* t = MakeText("--:--", Vector2(300, 300), Vector2(300, 100));
  t->fontSize = 37;  // a size no other text here uses
  t->outline = true;
  t->prepareGlyphs = "0123456789:";
  Frame();
  const Texture& atlas = *TheFont().atlas();
  const int version = atlas.version, glyphs = TheFont().glyphCount();
  ui::UiSystem& system = ui::UiSystem::Get();
  for (const char* value : {"00:58", "17:34", "9", "60:00"}) {
    t->text = value;
    g_allocations = 0;
    g_countAllocations = true;
    system.Layout();
    system.BuildDrawList();
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0) << value;
    EXPECT_EQ(TheFont().glyphCount(), glyphs) << value;
    EXPECT_EQ(t->glyphCount(), static_cast<int>(std::string(value).size())) << value;
  }
  EXPECT_EQ(atlas.version, version);
  // A character it was not told about is still rendered when it comes.
  t->text = "+1";
  Frame();
  EXPECT_EQ(TheFont().glyphCount(), glyphs + 2);  // the letter and its rim
}

TEST_F(TextTest, FullAtlasGrowsAndKeepsItsGlyphs) {
  ui::Font& font = TheFont();
  const ui::Glyph first = font.GetGlyph(U'恐', 64, false);
  const Texture& atlas = *font.atlas();
  auto texel = [&](int x, int y) { return atlas.alpha[static_cast<size_t>(y) * atlas.width + x]; };
  std::vector<uint8_t> before;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x) before.push_back(texel(first.atlasX + x, first.atlasY + y));
  int startWidth = atlas.width, startHeight = atlas.height;
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) font.GetGlyph(c, 64, false);
  EXPECT_GT(atlas.width * atlas.height, startWidth * startHeight);
  EXPECT_EQ(font.generation(), 0) << "grown, not emptied";
  const ui::Glyph again = font.GetGlyph(U'恐', 64, false);
  EXPECT_EQ(again.atlasX, first.atlasX);
  EXPECT_EQ(again.atlasY, first.atlasY);
  std::vector<uint8_t> after;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x) after.push_back(texel(first.atlasX + x, first.atlasY + y));
  EXPECT_EQ(after, before);
}

TEST_F(TextTest, ANewScreenStartsTheAtlasAfreshWithOnlyTheGlyphsItShows) {
  ui::Font& font = TheFont();
  const Texture& atlas = *font.atlas();
  SceneManager::RegisterScene("First", "Scenes/First", {[&](Scene&) {
                                canvas = MakeCanvas("FirstCanvas");
                                std::string many;
                                for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) ui::AppendUtf8(many, c);
                                MakeText(many, Vector2(540, 960), Vector2(1000, 1800))->fontSize = 60;
                              }});
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::LoadScene("First")));
  Frame();
  const int startSize = 512;
  ASSERT_GT(atlas.width * atlas.height, startSize * startSize) << "the first screen grew the atlas";

  Text* next = nullptr;
  SceneManager::RegisterScene("Next", "Scenes/Next", {[&](Scene&) {
                                canvas = MakeCanvas("NextCanvas");
                                next = MakeText("恐龙 OK", Vector2(540, 960), Vector2(800, 100));
                              }});
  Scene* first = SceneManager::GetActiveScene();
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::LoadScene("Next")));
  SceneManager::UnloadSceneAsync(first->name());
  Frame();
  Frame();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(atlas.width, startSize);
  EXPECT_EQ(atlas.height, startSize);
  EXPECT_EQ(atlas.alpha.size(), static_cast<size_t>(startSize) * startSize);
  EXPECT_EQ(font.glyphCount(), 5) << "恐, 龙, the space, O and K";
  // The new screen's letters are drawn from the fresh atlas, each quad over inked texels (the
  // texture's v runs up from its last row).
  const UiDrawList& list = CurrentDrawList();
  ASSERT_EQ(list.triangleCount(), 8);
  for (size_t q = 0; q < list.vertices.size(); q += 4) {
    const Vector2 a = list.vertices[q].uv, b = list.vertices[q + 2].uv;
    const int top = static_cast<int>(std::lround((1.0f - b.y) * startSize)), bottom = static_cast<int>(std::lround((1.0f - a.y) * startSize));
    int inked = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = static_cast<int>(std::lround(a.x * startSize)); x < static_cast<int>(std::lround(b.x * startSize)); ++x)
        inked += atlas.alpha[static_cast<size_t>(y) * startSize + x] > 128;
    EXPECT_GT(inked, 10) << "glyph " << q / 4;
  }
}

TEST_F(TextTest, BrokenTextAndAMissingFontDoNotBreakTheScreen) {
  Text* t = MakeText(std::string("\xff\xfe" "AB\xe6\x81", 6), Vector2(540, 960), Vector2(600, 100));
  Frame();
  EXPECT_GE(t->glyphCount(), 2) << "A and B survive the broken bytes around them";

  EXPECT_EQ(ui::Font::DefaultPaths().front(), Resources::Root() + "/../fonts/wqy-microhei.ttc");
  std::vector<std::string> errors;
  int id = Log::AddListener([&](const std::string& m, const std::string&, LogType type) {
    if (type == LogType::Error) errors.push_back(m);
  });
  ui::Font missing("/nonexistent/font.ttc");
  Log::RemoveListener(id);
  EXPECT_FALSE(missing.valid());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_GT(missing.GetGlyph(U'A', 40, false).advance, 0) << "blank but still spaced";
  EXPECT_GT(missing.Metrics(40).lineHeight, 0);
}

}  // namespace
