// The app's private data folder: the settings file, caches and logs live here. On desktop it
// is $XDG_DATA_HOME/dinoworks, else $HOME/.local/share/dinoworks, unless the app was started
// with --data-dir. The folder is made (with its parents) the first time it is asked for.
#pragma once
#include <string>
#include <string_view>

namespace engine::DataDir {

/// Uses `dir` instead of the platform folder (the app's --data-dir flag). A relative path is
/// made absolute against the current directory now. An empty text clears the choice.
void SetOverride(std::string_view dir);
void ClearOverride();

/// The folder, without a trailing slash, created (mode 0700) if it does not exist yet. A
/// folder that cannot be made is logged once; files in it then fail to open and say so.
std::string Path();

/// The folder Path() gives, without creating it (for looking at a save without touching the
/// disk).
std::string Locate();

/// Path() + "/" + name for a relative name such as "settings.db" or "cache/pic3.png". Returns
/// "" (and logs) for a name that could leave the folder: empty, absolute, or with an empty,
/// "." or ".." component. Sub-folders are not created.
std::string FilePath(std::string_view name);

/// The folder the platform rules give for these variables, without creating it (the
/// resolution step of Path(), for tests): an XDG_DATA_HOME that is not absolute is ignored.
std::string Resolve(const char* xdgDataHome, const char* home);

}  // namespace engine::DataDir
