#include "platform/signal_cleanup.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace qtav::platform {

namespace {

constexpr int GUARDED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SIGNAL_COUNT = sizeof GUARDED_SIGNALS / sizeof GUARDED_SIGNALS[0];
constexpr size_t MAX_GUARDED_NAME = 4096;

// State a signal handler reads; it can only be process-wide. The name is
// written before `armed` is set and is not changed while it is set.
char guarded_name[MAX_GUARDED_NAME + 1];
volatile sig_atomic_t armed = 0;
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];

// Only async-signal-safe calls: unlink, sigaction, raise. With SA_RESETHAND
// and SA_NODEFER the raise meets the default action at once.
void remove_then_end(int sig) {
    if (armed) {
        armed = 0;
        unlink(guarded_name);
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

// A signal the caller ignores (nohup, a background job) stays ignored.
void install_handlers() {
    for (int i = 0; i < SIGNAL_COUNT; ++i) {
        installed[i] = false;
        struct sigaction current;
        if (sigaction(GUARDED_SIGNALS[i], nullptr, &current) != 0) continue;
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction act = {};
        act.sa_handler = remove_then_end;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESETHAND | SA_NODEFER;
        if (sigaction(GUARDED_SIGNALS[i], &act, &previous[i]) == 0) installed[i] = true;
    }
}

void restore_handlers() {
    for (int i = 0; i < SIGNAL_COUNT; ++i)
        if (installed[i]) sigaction(GUARDED_SIGNALS[i], &previous[i], nullptr);
    for (bool& b : installed) b = false;
}

}  // namespace

int create_guarded_temporary(char* pattern) {
    if (strlen(pattern) > MAX_GUARDED_NAME) return -1;
    release_guarded_temporary();
    sigset_t old;
    block_guarded(old);
    int fd = mkstemp(pattern);
    if (fd >= 0) {
        strcpy(guarded_name, pattern);
        armed = 1;
        install_handlers();
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return fd;
}

void release_guarded_temporary() {
    if (!armed) return;
    sigset_t old;
    block_guarded(old);
    armed = 0;
    restore_handlers();
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace qtav::platform
