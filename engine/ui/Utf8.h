// Decoding UTF-8 text into code points, for laying out Chinese and English lettering.
// Broken byte sequences become U+FFFD one byte at a time; nothing throws or reads past the end.
#pragma once
#include <cstdint>
#include <string_view>

namespace engine::ui {

constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes the code point starting at text[pos] and moves pos past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

/// Appends the UTF-8 bytes of a code point to out (invalid values become U+FFFD).
template <class String>
void AppendUtf8(String& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace engine::ui
