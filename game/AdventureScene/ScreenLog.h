// An on-screen log for testing on a device: every log message, with its stack trace when asked,
// collected into one text that may be appended from any thread, and shown on the debug overlay
// with its controls (minimise, pause, clear).
#pragma once
#include <mutex>
#include <string>

#include "core/Log.h"
#include "core/Object.h"

namespace AdventureScene {

class ScreenLog : public engine::Component {
 public:
  bool isStackTrace = false;

  /// Appends a message (and its stack trace when isStackTrace); safe from any thread.
  void LogHandler(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  /// The collected text.
  std::string output() const;
  void Clear();
  void SetPaused(bool paused);
  bool isPaused() const;
  void SetMinimized(bool minimized) { m_isMinimized = minimized; }
  bool isMinimized() const { return m_isMinimized; }
  /// The controls as the overlay shows them (" > " when minimised; else " < ", "Pause" or
  /// "Resume", "Clear").
  std::string controls() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

 private:
  mutable std::mutex m_mutex;  // guards m_output and m_isPause
  std::string m_output;
  engine::Vector2 m_scrollPos{0.0f};
  bool m_isPause = false;
  bool m_isMinimized = false;
  int m_listener = 0;
};

}  // namespace AdventureScene
