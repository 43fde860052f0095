"""What the strace-driven scripts share: whether strace can trace here, and
the environment a traced qtav runs in."""
import os
import subprocess

SKIP = 77  # the exit status that tells CTest the test was skipped


def strace_works():
    try:
        return subprocess.run(["strace", "-o", "/dev/null", "true"], capture_output=True).returncode == 0
    except FileNotFoundError:
        return False


def traced_environment():
    """LeakSanitizer cannot run under ptrace; a sanitizer build is traced
    without it."""
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    return env
