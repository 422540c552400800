// Log lines, listeners and the check handler.
#include "core/Log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {

// Sends each message through Write, which prints it to stderr unless quiet and then calls the
// listeners. The convenience functions add a stack text made from the caller's source location,
// and CheckFailed ends up in Write too when no handler is set. Listeners, quiet flag and handler
// share one static state without locking.
struct LogState {
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  bool quiet = false;
  CheckHandler checkHandler;
};

LogState& State() {
  static LogState state;
  return state;
}

std::string StackText(const std::source_location& where) {
  std::string file = where.file_name();
  auto slash = file.find_last_of('/');
  if (slash != std::string::npos) file = file.substr(slash + 1);
  return std::string("at ") + where.function_name() + " (" + file + ":" + std::to_string(where.line()) + ")";
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

namespace Log {

void Write(LogType type, std::string_view message, std::string_view stack) {
  LogState& s = State();
  if (!s.quiet) {
    // A string_view need not end in a zero byte, so the length is passed along. The stack text
    // goes to listeners only.
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  }
  if (s.listeners.empty()) return;
  std::string msg(message), st(stack);
  std::vector<Listener> copy;
  copy.reserve(s.listeners.size());
  for (auto& [id, l] : s.listeners) copy.push_back(l);
  for (auto& l : copy) l(msg, st, type);
}

void Info(std::string_view message, std::source_location where) { Write(LogType::Log, message, StackText(where)); }
void Warning(std::string_view message, std::source_location where) { Write(LogType::Warning, message, StackText(where)); }
void Error(std::string_view message, std::source_location where) { Write(LogType::Error, message, StackText(where)); }
void Exception(std::string_view message, std::source_location where) { Write(LogType::Exception, message, StackText(where)); }

int AddListener(Listener listener) {
  LogState& s = State();
  // Ids are not reused, and since the map is ordered by id, listeners are called in the order they
  // subscribed.
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void RemoveListener(int id) { State().listeners.erase(id); }

void SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace Log

void SetCheckHandler(CheckHandler handler) { State().checkHandler = std::move(handler); }

void CheckFailed(const char* expr, const char* file, int line) {
  // A handler replaces the log line entirely; nothing is written unless it does so itself.
  if (State().checkHandler) {
    State().checkHandler(expr, file, line);
    return;
  }
  Log::Write(LogType::Error, std::string("check failed: ") + expr, std::string(file) + ":" + std::to_string(line));
}

}  // namespace engine
