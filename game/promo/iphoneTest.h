// Diagnostic log capture: copies every log message of the game, with its stack trace, into a
// text file in the private data folder (one file per launch, named after the local start time
// as yyyyMMddHHmmss.txt, UTF-8, two lines per message: the message, then its stack trace), and
// shows the latest plain messages in red over the screen (at most 21 lines). Only the last
// kMaxLogFiles launches keep their files.
// The object is kept across scene changes. Messages are only queued when they are logged; the
// file is appended to once a frame, and at quit and destruction so the last lines are not lost.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Object.h"
#include "core/Time.h"

class iphoneTest : public engine::Component {
 public:
  /// Lines kept on screen: when more than this many are shown, the oldest goes first.
  static constexpr size_t kMaxScreenLines = 20;
  /// Log files kept in the data folder, this launch's included: older ones are deleted when a
  /// launch starts, so the folder does not grow for ever.
  static constexpr size_t kMaxLogFiles = 20;

  /// Full path of this launch's log file.
  std::string outpath;

  /// Whether the screen lines are drawn. The file is always written; the red lines over the
  /// game are a tester's tool (the `--show-log` flag), not something a child should see.
  static bool s_showOnScreen;

  /// The lines waiting to be written (shared by all instances; a copy).
  static std::vector<std::string> mWriteTxt();
  /// The lines shown on screen (shared by all instances; a copy).
  static std::vector<std::string> mLines();

  /// "yyyyMMddHHmmss.txt" for a local time.
  static std::string FileName(const engine::DateTime& local);
  /// True for a name of that form (14 digits and ".txt").
  static bool IsLogFileName(const std::string& name);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  /// Adds the texts, joined with ",", as one screen line.
  static void Log(const std::vector<std::string>& objs);

 private:
  void WritePending();
  /// Deletes the oldest log files of the folder beyond kMaxLogFiles.
  void DropOldFiles() const;

  int listener_ = 0;
  bool writeFailed_ = false;
};
