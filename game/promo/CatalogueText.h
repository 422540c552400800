// Reading the more-games catalogue from the text a server sent or the cache holds.
//
// Some catalogue servers send the document with its quotes and slashes escaped (`{\"list\":...}`)
// or padded with blanks. The text is repaired first: blanks removed (carriage returns, line
// feeds, tabs and spaces, also inside texts) and backslash escapes undone. The repaired text is
// used only when it is valid JSON; when the repair would break a valid document (an escaped
// quote inside a text), the document is read as sent and only its texts lose their blanks, so
// both ways give the same records for a document the repair keeps valid.
//
// Then the records are checked: `updateTime` an integer, `list` an array of at most kMaxItems
// objects whose `packageName` and `imgURL` are texts (and `appid`, when present); other fields
// are ignored. A game whose package name or picture location cannot be used, or whose picture
// would be cached under the same name as an earlier game's, is left out with a log line. Nesting deeper than kMaxDepth is refused before parsing.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/SeverManager.h"

namespace catalogue {

inline constexpr int kMaxDepth = 16;

/// Backslash escapes undone: \uXXXX (surrogate pairs joined; a lone one becomes U+FFFD),
/// \xHH, \n \r \t \b \f \a \v \e \0, and any other escaped character stands for itself.
std::string Unescape(std::string_view text);

/// How the text came: from the server (repaired first) or from our own cache (plain JSON: the
/// repair would undo escapes a kept text needs).
enum class Source { Server, Cache };

/// What reading a catalogue gave: the records (or nullopt and why), the text to cache, and one
/// line for each game that was left out.
struct Reading {
  std::optional<SeverManager::MoreGamesData> data;
  std::string cacheText;
  std::string error;
  std::vector<std::string> leftOut;
};
/// Reads a catalogue without logging: safe on the worker thread (a 1 MB catalogue takes
/// milliseconds, more than a frame can spare).
Reading Read(std::string_view text, Source source = Source::Server);

/// The catalogue in `text` (Read, with the left-out games logged), or nullopt with the reason in *error. On success *cacheText (when
/// given) is the document to keep in the cache: valid JSON that reads back, as Source::Cache,
/// as the same records.
std::optional<SeverManager::MoreGamesData> Parse(std::string_view text, std::string* cacheText = nullptr,
                                                 std::string* error = nullptr, Source source = Source::Server);

}  // namespace catalogue
