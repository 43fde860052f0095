// A hidden temporary file that must not outlive an interrupted run. While one
// is registered, SIGINT, SIGTERM and SIGHUP remove it and then end the
// process as the signal would have ended it (same status, seen by the
// parent as death by that signal). One file at a time: the translator
// writes its outputs one after another.
#pragma once
#include <string_view>

namespace qtav::platform {

// Creates a file from a mkstemp pattern with the three signals blocked, and
// registers it before they are let through again, so that no signal can
// fall between the creation and the registration. Returns the descriptor or
// -1; `pattern` holds the name made.
int create_guarded_temporary(char* pattern);
// The file was renamed or removed: the signals end the process as before.
void release_guarded_temporary();

}  // namespace qtav::platform
