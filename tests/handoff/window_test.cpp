// The real window of hx-wbdde under Xvfb: caption, place and size, the
// labels drawn where the form puts them, the OK button, the timer, and no
// window at all after a hand-off that worked.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None that gtest's headers use.
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "support.h"

namespace hx {
namespace {

using test::Child;
using test::FakeBrowser;
using test::TempDir;

const std::string kCaptionUtf8 = "HX-WB-DDE \xC3\x9C" "bergabe";
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kClientW = 322, kClientH = 246;
// Client area: Left 235 and Bottom 163 of the outer frame, 4 pixels of
// border at the sides and bottom, 24 of title bar and border above.
constexpr int kClientX = 235 + 4;
constexpr int kClientY = kScreenH - 163 - 274 + 24;

struct Rect { int x, y, w, h; };
// Label areas in top-left coordinates of the client area (246 high).
constexpr Rect kLabel1{23, 246 - 110 - 19, 275, 19};
constexpr Rect kLabel3{22, 246 - 67 - 19, 277, 19};
constexpr Rect kLabel5{65, 246 - 219 - 17, 191, 17};
constexpr Rect kButton{134, 246 - 10 - 25, 54, 25};

// A private X server for one test.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd_text = std::to_string(fds[1]);
    std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", "-noreset", nullptr};
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = test::spawn_tied(std::vector<char*>(const_cast<char**>(argv), const_cast<char**>(argv) + 10), {},
                            -1, null, null);
    ::close(null);
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
  }
  ~Xvfb() { stop(); }
  void stop() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

std::string utf8_title(Display* d, Window w) {
  Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long n, left;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &n, &left, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
  }
  return title;
}

// The viewable top-level windows with their titles.
std::vector<std::pair<Window, std::string>> top_windows(Display* d) {
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  std::vector<std::pair<Window, std::string>> found;
  XSync(d, False);
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return found;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
      found.emplace_back(children[i], utf8_title(d, children[i]));
  }
  if (children) XFree(children);
  return found;
}

Window wait_for_window(Display* d, const std::string& title, int timeout_ms) {
  for (long end = test::now_ms() + timeout_ms; test::now_ms() < end; usleep(20000))
    for (auto& [w, t] : top_windows(d))
      if (t == title) return w;
  return 0;
}

// Whether anything is drawn in `r`: more than one colour there.
bool has_ink(Display* d, Window w, Rect r) {
  XImage* img = XGetImage(d, w, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
  if (!img) return false;
  std::set<unsigned long> colours;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) colours.insert(XGetPixel(img, x, y));
  XDestroyImage(img);
  return colours.size() > 1;
}

// Sends a press and then a release event to `w`, as the device would;
// `fill` sets what the event says besides its kind and window.
template <class Fill>
void press_and_release(Display* d, Window w, int press, long press_mask, int release, long release_mask, Fill fill) {
  for (int type : {press, release}) {
    XEvent e{};
    e.type = type;
    e.xany.display = d;
    e.xany.window = w;
    fill(e, type == release);
    XSendEvent(d, w, True, type == press ? press_mask : release_mask, &e);
    XFlush(d);
    usleep(50000);
  }
}

void click(Display* d, Window w, int x, int y) {
  press_and_release(d, w, ButtonPress, ButtonPressMask, ButtonRelease, ButtonReleaseMask, [&](XEvent& e, bool up) {
    e.xbutton.root = DefaultRootWindow(d);
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.x_root = kClientX + x;
    e.xbutton.y_root = kClientY + y;
    e.xbutton.button = Button1;
    e.xbutton.state = up ? Button1Mask : 0;
    e.xbutton.same_screen = True;
    e.xbutton.time = CurrentTime;
  });
}

// A key pressed and released in the window. Xvfb runs no window manager to
// give the window the keyboard focus. The window may be gone before the key
// is released: that is no error here.
void press_key(Display* d, Window w, KeySym key) {
  XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  press_and_release(d, w, KeyPress, KeyPressMask, KeyRelease, KeyReleaseMask, [&](XEvent& e, bool) {
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.keycode = XKeysymToKeycode(d, key);
    e.xkey.same_screen = True;
    e.xkey.time = CurrentTime;
  });
  XSync(d, False);
  XSetErrorHandler(before);
}

class HandOffWindow : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef HX_HAVE_FLTK
    GTEST_SKIP() << "hx-wbdde was built without FLTK: no desktop window to test";
#endif
    if (!x.display()) GTEST_SKIP() << "no X server could be started (is Xvfb installed?)";
    tools.write("cmd", test::recording_command_processor(tools.file("cmd-args")), 0755);
  }
  std::unique_ptr<Child> start(std::vector<std::string> args) {
    args.insert(args.begin(), HXWBDDE_BINARY);
    return std::make_unique<Child>(args, std::map<std::string, std::optional<std::string>>{
                                             {"DISPLAY", x.name()},
                                             {"HXDDE_DIR", dde.path()},
                                             {"COMSPEC", tools.file("cmd")}});
  }

  Xvfb x;
  TempDir dde, tools;
};

TEST_F(HandOffWindow, UsageWindowStaysUntilOk) {
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  auto p = start({});
  Display* d = x.display();
  Window w = wait_for_window(d, kCaptionUtf8, 10000);
  ASSERT_NE(w, 0u) << "no window titled " << kCaptionUtf8;
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(d, w, &a));
  EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height), std::tie(kClientX, kClientY, kClientW, kClientH));
  usleep(300000);  // let it draw
  EXPECT_TRUE(has_ink(d, w, kLabel1));
  EXPECT_TRUE(has_ink(d, w, kLabel5));
  EXPECT_TRUE(has_ink(d, w, kButton));
  EXPECT_FALSE(has_ink(d, w, kLabel3));  // empty in the usage note
  EXPECT_EQ(p->wait(1000), std::nullopt);  // no timer: it stays
  EXPECT_TRUE(browser.traffic().empty());
  click(d, w, kButton.x + kButton.w / 2, kButton.y + kButton.h / 2);
  EXPECT_EQ(p->wait(5000), 0);
  EXPECT_EQ(p->output(), "");  // a real window, no text rendering
}

// OK is the default button: Return presses it, in both windows; a letter
// does not.
TEST_F(HandOffWindow, ReturnPressesOk) {
  for (bool usage : {true, false}) {
    SCOPED_TRACE(usage ? "usage note" : "browser not running");
    auto p = start(usage ? std::vector<std::string>{} : std::vector<std::string>{"/home/u/page.html"});
    Display* d = x.display();
    Window w = wait_for_window(d, kCaptionUtf8, 10000);
    ASSERT_NE(w, 0u);
    usleep(300000);
    press_key(d, w, XK_a);
    EXPECT_EQ(p->wait(500), std::nullopt);
    press_key(d, w, usage ? XK_Return : XK_KP_Enter);
    EXPECT_EQ(p->wait(3000), 0);
    EXPECT_LT(p->elapsed_ms(), 8000);  // not the ten-second timer
  }
}

TEST_F(HandOffWindow, NotRunningWindowShowsFourTextsAndClosesItself) {
  auto p = start({"/home/u/page.html"});
  Display* d = x.display();
  Window w = wait_for_window(d, kCaptionUtf8, 10000);
  ASSERT_NE(w, 0u);
  usleep(300000);
  EXPECT_TRUE(has_ink(d, w, kLabel3));  // the note about the path
  EXPECT_TRUE(has_ink(d, w, kLabel1));
  EXPECT_EQ(tools.read("cmd-args"), "/Q\n/C\nStart\nNetscape.exe\n");
  EXPECT_EQ(p->wait(12000), 0);
  EXPECT_GE(p->elapsed_ms(), 10000);
  EXPECT_EQ(wait_for_window(d, kCaptionUtf8, 0), 0u);
}

TEST_F(HandOffWindow, SuccessfulHandOffNeverMapsAWindow) {
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  Display* d = x.display();
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, True);
  auto p = start({"/home/u/page.html"});
  EXPECT_EQ(p->wait(8000), 0);
  EXPECT_EQ(browser.traffic().size(), 8u);
  XSync(d, False);
  int maps = 0;
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify) ++maps;
  }
  EXPECT_EQ(maps, 0);
}

// The display going away ends the program, still with code 0.
TEST_F(HandOffWindow, LostDisplayStillEndsWithZero) {
  auto p = start({});
  ASSERT_NE(wait_for_window(x.display(), kCaptionUtf8, 10000), 0u);
  x.stop();
  EXPECT_EQ(p->wait(5000), 0);
}

}  // namespace
}  // namespace hx
