// A hidden temporary file that must not outlive an interrupted run. While one
// is registered, SIGINT, SIGTERM and SIGHUP remove it and then end the
// process as the signal would have ended it (same status, seen by the
// parent as death by that signal). Two files at a time: a module and its
// dependency file, which are put in place together.
#pragma once
#include <string_view>

namespace qtav::platform {

// Creates a file from a mkstemp pattern with the three signals blocked, and
// registers it before they are let through again, so that no signal can
// fall between the creation and the registration. Returns the descriptor or
// -1 (also when two files are guarded already); `pattern` holds the name
// made.
int create_guarded_temporary(char* pattern);
// Renames the file (or removes it) and stops guarding it in one step that
// no signal can divide: a handler never unlinks a name that is no longer
// ours, and the file is guarded until it is gone. A name that is not the
// guarded file is renamed or removed plainly.
bool rename_guarded_temporary(const char* name, const char* target);
void remove_guarded_temporary(const char* name);
// Stops guarding every file without touching them. Afterwards the signals end
// the process as before (a disarmed handler stays where the caller had the
// default action, and acts as it does).
void release_guarded_temporaries();

}  // namespace qtav::platform
