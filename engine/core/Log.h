// The engine's log: typed lines with a stack text, written to stderr and passed to every
// listener. Depends on nothing but the standard library.
#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

/// Name of a log type as written in the log ("Log", "Warning", "Error", "Exception").
const char* LogTypeName(LogType type);

namespace Log {

using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

/// Writes a plain line; the stack text names the calling function.
void Info(std::string_view message, std::source_location where = std::source_location::current());
void Warning(std::string_view message, std::source_location where = std::source_location::current());
void Error(std::string_view message, std::source_location where = std::source_location::current());
void Exception(std::string_view message, std::source_location where = std::source_location::current());
/// Writes a line of the given type with an explicit stack text (may be empty).
void Write(LogType type, std::string_view message, std::string_view stack);

/// Subscribes to every log message (called on the main thread, in order). Returns an id for
/// RemoveListener. The list is copied before it is walked, so a listener may remove itself.
int AddListener(Listener listener);
void RemoveListener(int id);

/// Lines are also printed to stderr unless quiet (tests and benchmarks turn this off).
void SetQuiet(bool quiet);

}  // namespace Log

/// Checks at public entry points: a failed check logs an error through the handler and the
/// caller goes on with a safe fallback. Tests can replace the handler.
using CheckHandler = std::function<void(const char* expr, const char* file, int line)>;
void SetCheckHandler(CheckHandler handler);
void CheckFailed(const char* expr, const char* file, int line);

}  // namespace engine

#define DINO_CHECK(expr) ((expr) ? true : (::engine::CheckFailed(#expr, __FILE__, __LINE__), false))
