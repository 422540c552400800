// Repair, parse and check of the catalogue document (nlohmann_json, without exceptions).
#include "promo/CatalogueText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Log.h"
#include "platform/HttpClient.h"
#include "platform/NativeBridge.h"

namespace catalogue {
namespace {

using Json = nlohmann::ordered_json;

// Writes one code point as one to four UTF-8 bytes. U+00E9, for example, becomes 0xC3 0xA9: 0xE9
// >> 6 is 3, and the low six bits are 0x29. Surrogates and values past 0x10FFFF turn into U+FFFD
// first, because their encoding would not be valid UTF-8 and the JSON parser would refuse the
// whole document.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Takes both letter cases; -1 marks a character that is no hex digit, which HexAt passes on as its
// own failure.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hex digits at text[at], or -1.
long HexAt(std::string_view text, size_t at, size_t count) {
  // An escape cut off by the end of the text stops here, before any read past it.
  if (at + count > text.size()) return -1;
  long v = 0;
  for (size_t i = 0; i < count; ++i) {
    int h = HexValue(text[at + i]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// The deepest nesting of arrays and objects outside texts.
int Depth(std::string_view text) {
  // Runs in a plain loop before parsing. The limit it serves also bounds the recursion of
  // WithoutBlanks. Bracket kinds are not matched, since the parser rejects a text where they
  // disagree.
  int depth = 0, deepest = 0;
  bool inText = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      // Skips the escaped character, so that \" does not end the text and the brackets after it
      // stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // The new depth counts at once: [{"a":[1]}] gives 3.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Nesting that is too deep and invalid JSON both come back as a discarded value, so callers have
// one failure to test for. Sixteen levels still pass, seventeen do not.
Json ParseJson(const std::string& text) {
  if (Depth(text) > kMaxDepth) return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// The document as sent, with blanks removed from every text and key.
Json WithoutBlanks(const Json& j) {
  if (j.is_string()) return SeverManager::TransStr(j.get_ref<const std::string&>());
  if (j.is_array()) {
    Json out = Json::array();
    for (const Json& e : j) out.push_back(WithoutBlanks(e));
    return out;
  }
  if (j.is_object()) {
    Json out = Json::object();
    // Keys that differ only in blanks fall together here, and the value that comes later in the
    // document replaces the earlier one.
    for (auto it = j.begin(); it != j.end(); ++it) out[SeverManager::TransStr(it.key())] = WithoutBlanks(it.value());
    return out;
  }
  return j;
}

// Returns false so that a check can give its reason and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// A text field: false for a wrong type or a text that is too long; `required` fields must exist.
bool TextField(const Json& item, const char* key, bool required, std::string& out, std::string* error) {
  auto it = item.find(key);
  // An optional field that is absent leaves out untouched.
  if (it == item.end()) return required ? Fail(error, std::string("a game has no ") + key) : true;
  if (!it->is_string()) return Fail(error, std::string("a game's ") + key + " is not a text");
  out = it->get<std::string>();
  if (out.size() > SeverManager::kMaxFieldLength) return Fail(error, std::string("a game's ") + key + " is too long");
  return true;
}

// Has two grades of failure. A document or field of the wrong shape returns false and refuses the
// whole catalogue, perhaps with data partly filled; a well-formed game that cannot be used only
// adds a line to leftOut.
bool ReadRecords(const Json& doc, SeverManager::MoreGamesData& data, std::string* error,
                 std::vector<std::string>& leftOut) {
  if (!doc.is_object()) return Fail(error, "not a JSON object");
  auto version = doc.find("updateTime");
  if (version == doc.end()) return Fail(error, "no updateTime");
  if (!version->is_number_integer()) return Fail(error, "updateTime is not an integer");
  // Large unsigned values must be compared as unsigned: 18446744073709551615 read as int64_t would
  // be -1 and pass the range check below.
  if (version->is_number_unsigned()) {
    if (version->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return Fail(error, "updateTime out of range");
  } else {
    const int64_t v = version->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return Fail(error, "updateTime out of range");
  }
  data.updateTime = version->get<int32_t>();
  auto list = doc.find("list");
  if (list == doc.end()) return Fail(error, "no list");
  if (!list->is_array()) return Fail(error, "list is not an array");
  // Counts the games as sent, including those that would be left out below.
  if (list->size() > SeverManager::kMaxItems)
    return Fail(error, "list has " + std::to_string(list->size()) + " games, more than " +
                           std::to_string(SeverManager::kMaxItems));
  for (const Json& e : *list) {
    if (!e.is_object()) return Fail(error, "a game is not an object");
    SeverManager::GameItem item;
    if (!TextField(e, "appid", false, item.appid, error) || !TextField(e, "packageName", true, item.packageName, error) ||
        !TextField(e, "imgURL", true, item.imgURL, error))
      return false;
    // A game the panel could not show or open is left out; the rest of the catalogue stands.
    if (!engine::NativeBridge::IsValidPackageName(item.packageName)) {
      leftOut.push_back("more games: left out a game whose package name is not one");
      continue;
    }
    const std::string name = SeverManager::TransURLName(item.imgURL);
    if (!SeverManager::IsSafeCacheName(name)) {
      leftOut.push_back("more games: left out " + item.packageName + ": its picture name cannot be a cache name");
      continue;
    }
    const bool full = item.imgURL.find("http") != std::string::npos;
    if (full ? !engine::HttpClient::IsHttpUrl(item.imgURL) : !engine::HttpClient::IsHttpUrl("http://host/" + item.imgURL)) {
      leftOut.push_back("more games: left out " + item.packageName + ": its picture is not at an http(s) location");
      continue;
    }
    // Two games with one cache name would show one picture for both: the first one keeps it.
    if (std::any_of(data.list.begin(), data.list.end(),
                    [&](const SeverManager::GameItem& g) { return SeverManager::TransURLName(g.imgURL) == name; })) {
      leftOut.push_back("more games: left out " + item.packageName + ": another game's picture has the name " + name);
      continue;
    }
    // Only games that are kept claim their picture name; one left out above does not block a later
    // game with the same name.
    data.list.push_back(std::move(item));
  }
  return true;
}

}  // namespace

// Works in a single pass and never rescans its output: two backslashes followed by n give one
// backslash and the letter n, not a line feed.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash that ends the text has nothing to escape and is kept.
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char e = text[++i];
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'a': out += '\a'; break;
      case 'v': out += '\v'; break;
      case 'e': out += '\x1b'; break;
      case '0': out += '\0'; break;
      case 'x': {
        // Without two hex digits only the backslash is dropped, so \xZZ becomes xZZ. With them the
        // value is a code point, not a raw byte: \xE9 comes out as two UTF-8 bytes.
        long v = HexAt(text, i + 1, 2);
        if (v < 0) {
          out += 'x';
        } else {
          AppendUtf8(out, static_cast<uint32_t>(v));
          i += 2;
        }
        break;
      }
      case 'u': {
        long hi = HexAt(text, i + 1, 4);
        if (hi < 0) {
          out += 'u';
          break;
        }
        // Moves to the last digit, so that i + 1 and i + 2 are where the second half of a
        // surrogate pair would begin.
        i += 4;
        uint32_t cp = static_cast<uint32_t>(hi);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u') {
          long lo = HexAt(text, i + 3, 4);
          if (lo >= 0xDC00 && lo <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(lo) - 0xDC00);
            i += 6;
          }
        }
        AppendUtf8(out, cp);
        break;
      }
      default: out += e; break;
    }
  }
  return out;
}

Reading Read(std::string_view text, Source source) {
  Reading r;
  if (text.size() > SeverManager::kMaxCatalogueBytes) {
    r.error = "larger than " + std::to_string(SeverManager::kMaxCatalogueBytes) + " bytes";
    return r;
  }
  // A discarded value stands for "no repaired document", so cached text goes straight to the
  // reading as sent. A server text with an escaped line feed inside a string ends up there too, as
  // undoing the escape puts a raw control character into the JSON.
  Json doc = source == Source::Server ? ParseJson(Unescape(SeverManager::TransStr(text)))
                                      : Json(Json::value_t::discarded);
  if (doc.is_discarded()) {
    Json sent = ParseJson(std::string(text));
    if (sent.is_discarded()) {
      r.error = "not valid JSON";
      return r;
    }
    doc = WithoutBlanks(sent);
  }
  SeverManager::MoreGamesData data;
  if (!ReadRecords(doc, data, &r.error, r.leftOut)) {
    // Lines about single games mean nothing once the whole catalogue is refused.
    r.leftOut.clear();
    return r;
  }
  // The cache text is rebuilt from the checked records, so ignored fields and left-out games never
  // reach the cache. A game sent without an appid is written with an empty one.
  Json out = Json::object();
  out["updateTime"] = data.updateTime;
  Json list = Json::array();
  for (const auto& item : data.list)
    list.push_back(Json{{"appid", item.appid}, {"packageName", item.packageName}, {"imgURL", item.imgURL}});
  out["list"] = std::move(list);
  // Texts are valid UTF-8 here (the parser checked them); replace anything else all the same.
  r.cacheText = out.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Set last: every earlier return leaves data empty, which is how callers recognise a failure.
  r.data = std::move(data);
  return r;
}

// Both outputs are overwritten whatever the result: *error becomes empty on success and *cacheText
// becomes empty on failure.
std::optional<SeverManager::MoreGamesData> Parse(std::string_view text, std::string* cacheText, std::string* error,
                                                 Source source) {
  Reading r = Read(text, source);
  for (const std::string& line : r.leftOut) engine::Log::Warning(line);
  if (error) *error = r.error;
  if (cacheText) *cacheText = std::move(r.cacheText);
  return std::move(r.data);
}

}  // namespace catalogue
