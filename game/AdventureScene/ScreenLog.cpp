// The on-screen log.
#include "AdventureScene/ScreenLog.h"

#include "ui/Overlay.h"

namespace AdventureScene {

// Gathers log messages into one text and draws it on the overlay. Enabling registers a listener
// that passes messages to LogHandler, and disabling removes it. The text and the pause flag are
// shared between threads under m_mutex.
void ScreenLog::OnEnable() {
  engine::Ref<ScreenLog> self(this);
  m_listener = engine::Log::AddListener([self](const std::string& message, const std::string& stack, engine::LogType type) {
    if (self) self->LogHandler(message, stack, type);
  });
}

void ScreenLog::OnDisable() {
  engine::Log::RemoveListener(m_listener);
  m_listener = 0;
}

void ScreenLog::LogHandler(const std::string& logString, const std::string& stackTrace, engine::LogType) {
  std::lock_guard lock(m_mutex);
  // Messages that come while paused are dropped, not kept for later.
  if (m_isPause) return;
  m_output += logString;
  m_output += '\n';
  if (isStackTrace) {
    m_output += stackTrace;
    m_output += '\n';
  }
}

std::string ScreenLog::output() const {
  std::lock_guard lock(m_mutex);
  return m_output;
}

void ScreenLog::Clear() {
  std::lock_guard lock(m_mutex);
  m_output.clear();
}

void ScreenLog::SetPaused(bool paused) {
  std::lock_guard lock(m_mutex);
  m_isPause = paused;
}

bool ScreenLog::isPaused() const {
  std::lock_guard lock(m_mutex);
  return m_isPause;
}

std::string ScreenLog::controls() const {
  if (m_isMinimized) return " > ";
  return std::string(" < ") + "  " + (isPaused() ? "Resume" : "Pause") + "  " + "Clear";
}

// Must not hold m_mutex: controls() and output() lock it themselves, and a std::mutex cannot be
// locked twice by one thread.
void ScreenLog::OnGUI() {
  engine::Overlay::Label(controls(), engine::Color(1, 1, 0.6f, 1));
  if (m_isMinimized) return;
  engine::Overlay::Label(output(), engine::Color(1, 1, 1, 1));
}

}  // namespace AdventureScene
