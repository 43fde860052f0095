#include "platform/signal_cleanup.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace qtav::platform {

namespace {

constexpr int GUARDED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SIGNAL_COUNT = sizeof GUARDED_SIGNALS / sizeof GUARDED_SIGNALS[0];
constexpr size_t MAX_GUARDED_NAME = 4096;
// The module and its dependency file are written side by side, and put in
// place only when both are complete.
constexpr int GUARDED_SLOTS = 2;

// State a signal handler reads; it can only be process-wide. A slot's name
// is written before its flag is set and is not changed while it is set.
char guarded_name[GUARDED_SLOTS][MAX_GUARDED_NAME + 1];
volatile sig_atomic_t armed[GUARDED_SLOTS] = {};
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];

bool any_armed() {
    for (int i = 0; i < GUARDED_SLOTS; ++i)
        if (armed[i]) return true;
    return false;
}

// The armed slot that guards `name`, or -1.
int slot_of(const char* name) {
    for (int i = 0; i < GUARDED_SLOTS; ++i)
        if (armed[i] && strcmp(name, guarded_name[i]) == 0) return i;
    return -1;
}

// Only async-signal-safe calls: unlink, sigaction, raise. With SA_RESETHAND
// and SA_NODEFER the raise meets the default action at once. Disarmed, the
// handler only ends the process as the default action would.
void remove_then_end(int sig) {
    for (int i = 0; i < GUARDED_SLOTS; ++i) {
        if (!armed[i]) continue;
        armed[i] = 0;
        unlink(guarded_name[i]);
    }
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
}

void block_guarded(sigset_t& old) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : GUARDED_SIGNALS) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old);
}

// One call per signal both installs the handler and returns the disposition
// it replaced. A signal the caller ignores (nohup, a background job) gets
// SIG_IGN back at once; the signals are blocked meanwhile, and setting
// SIG_IGN discards one that came in between, so it stays ignored. Where our
// handler was still in place (left from an earlier file), the disposition
// to put back is the one recorded then.
void install_handlers() {
    for (int i = 0; i < SIGNAL_COUNT; ++i) {
        struct sigaction act = {};
        act.sa_handler = remove_then_end;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESETHAND | SA_NODEFER;
        struct sigaction old;
        if (sigaction(GUARDED_SIGNALS[i], &act, &old) != 0) continue;
        if (old.sa_handler == remove_then_end) continue;
        previous[i] = old;
        installed[i] = old.sa_handler != SIG_IGN;
        if (!installed[i]) sigaction(GUARDED_SIGNALS[i], &old, nullptr);
    }
}

// A disarmed handler acts as SIG_DFL does for these signals (it ends the
// process by the signal), so where the caller had SIG_DFL it stays in place
// and a later temporary file needs no new installation. A handler of an
// embedding program is put back.
void restore_caller_handlers() {
    for (int i = 0; i < SIGNAL_COUNT; ++i) {
        if (!installed[i] || previous[i].sa_handler == SIG_DFL) continue;
        sigaction(GUARDED_SIGNALS[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

// Runs `step` on the slot's name with the signals blocked and disarms the
// slot when it succeeds, so that no handler can unlink the name once it is
// no longer ours (renamed away, or removed and perhaps taken by another
// file).
template <typename Step>
bool finish_guarded(int slot, Step step) {
    sigset_t old;
    block_guarded(old);
    bool done = step();
    if (done) {
        armed[slot] = 0;
        if (!any_armed()) restore_caller_handlers();
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return done;
}

}  // namespace

int create_guarded_temporary(char* pattern) {
    if (strlen(pattern) > MAX_GUARDED_NAME) return -1;
    int slot = 0;
    while (slot < GUARDED_SLOTS && armed[slot]) ++slot;
    if (slot == GUARDED_SLOTS) return -1;
    sigset_t old;
    block_guarded(old);
    int fd = mkstemp(pattern);
    if (fd >= 0) {
        strcpy(guarded_name[slot], pattern);
        armed[slot] = 1;
        install_handlers();
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return fd;
}

bool rename_guarded_temporary(const char* name, const char* target) {
    int slot = slot_of(name);
    if (slot < 0) return rename(name, target) == 0;
    return finish_guarded(slot, [&] { return rename(guarded_name[slot], target) == 0; });
}

void remove_guarded_temporary(const char* name) {
    int slot = slot_of(name);
    if (slot < 0) {
        unlink(name);
        return;
    }
    finish_guarded(slot, [&] {
        unlink(guarded_name[slot]);
        return true;
    });
}

void release_guarded_temporaries() {
    for (int i = 0; i < GUARDED_SLOTS; ++i)
        if (armed[i]) finish_guarded(i, [] { return true; });
}

}  // namespace qtav::platform
