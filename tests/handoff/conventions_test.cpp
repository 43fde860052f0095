// The real hx-wbdde and hxdde-browser on the conventions of this host:
// --help and --version, relative file names, what reaches the desktop
// browser and how $BROWSER is read, a server that never answers, and a DDE
// directory too long for a socket.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "support.h"

namespace hx {
namespace {

using test::Child;
using test::FakeBrowser;
using test::TempDir;
using Env = std::map<std::string, std::optional<std::string>>;

bool wait_for_file(const std::string& path, int timeout_ms) {
  for (long end = test::now_ms() + timeout_ms; test::now_ms() < end; usleep(10000))
    if (access(path.c_str(), F_OK) == 0) return true;
  return access(path.c_str(), F_OK) == 0;
}

// The version the translator's banner shows ("... Version 6.03b").
std::string translator_version() {
  TempDir here;
  Child qtav({QTAV_BINARY}, {}, here.path());
  qtav.wait(5000);
  std::string banner = qtav.output();
  auto at = banner.find("Version ");
  if (at == std::string::npos) return "";
  auto end = banner.find_first_of("\r\n", at);
  return banner.substr(at + 8, end - at - 8);
}

TEST(HostOptions, HelpAndVersionAnswerAndDoNothingElse) {
  const std::string version = translator_version();
  ASSERT_FALSE(version.empty());
  for (const std::string program : {HXWBDDE_BINARY, HXDDE_BROWSER_BINARY}) {
    const std::string name = std::filesystem::path(program).filename().string();
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--help"}, {"/tmp/page.html", "--help"}, {"--version"}}) {
      SCOPED_TRACE(name + " " + words.back());
      TempDir dde, tools;
      FakeBrowser browser(dde.path());
      ASSERT_TRUE(browser.started());
      tools.write("cmd", test::recording_command_processor(tools.file("cmd-args")), 0755);
      std::vector<std::string> args = {program};
      args.insert(args.end(), words.begin(), words.end());
      Child p(args, {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}, {"COMSPEC", tools.file("cmd")}});
      EXPECT_EQ(p.wait(3000), 0);
      if (words.back() == "--help")
        EXPECT_EQ(p.output().rfind("usage: " + name, 0), 0u) << p.output();
      else
        EXPECT_EQ(p.output(), name + " (qtav) " + version + "\n");
      EXPECT_EQ(p.errors(), "");
      EXPECT_TRUE(browser.traffic().empty());      // no hand-off
      EXPECT_EQ(tools.read("cmd-args"), "");       // no browser started
    }
  }
}

TEST(HostOptions, AnswerThatCannotBeWrittenIsAFailureThatSaysSo) {
  for (const std::string program : {HXWBDDE_BINARY, HXDDE_BROWSER_BINARY}) {
    const std::string name = std::filesystem::path(program).filename().string();
    Child p({"/bin/sh", "-c", "exec \"$0\" --version >/dev/full", program}, {});
    EXPECT_EQ(p.wait(3000), 1) << name;
    EXPECT_EQ(p.errors(), name + ": cannot write to standard output: No space left on device\n");
  }
}

// After "--" a word is a parameter even when it looks like an option.
TEST(HostOptions, DoubleDashHandsOverAFileNamedLikeAnOption) {
  TempDir dde;
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  Child p({HXWBDDE_BINARY, "--", "--help"}, {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}});
  EXPECT_EQ(p.wait(8000), 0);
  EXPECT_EQ(p.output(), "");
  auto traffic = browser.traffic();
  ASSERT_GE(traffic.size(), 4u);
  EXPECT_EQ(traffic[3], "request WWW_OpenURL --help,,-1,1,,,");
}

TEST(HostOptions, BridgeRefusesArgumentsItDoesNotKnow) {
  TempDir dde;
  Child p({HXDDE_BROWSER_BINARY, "--frobnicate"}, {{"HXDDE_DIR", dde.path()}});
  EXPECT_EQ(p.wait(3000), 2);
  EXPECT_EQ(p.errors(), "hxdde-browser: unexpected argument --frobnicate\nusage: hxdde-browser\n");
  EXPECT_FALSE(wait_for_file(dde.file("NETSCAPE"), 200));  // it did not serve
}

// A relative name of a file that exists here goes out absolute; anything
// else goes as it was given.
TEST(RelativeNames, ExistingLocalFileIsHandedOverAbsolute) {
  TempDir dde, here;
  here.write("page.html", "<p>x</p>");
  std::filesystem::create_directory(here.file("sub"));
  here.write("sub/b c.html", "");
  const struct {
    std::string given, handed;
  } cases[] = {
      {"page.html", here.file("page.html")},
      {"./page.html", here.file("page.html")},
      {"sub//./b c.html", here.file("sub/b c.html")},
      {"sub/../page.html", here.file("sub/../page.html")},  // ".." as the file system reads it
      {"missing.html", "missing.html"},
      {"www.example.org/page.html", "www.example.org/page.html"},
      {"http://example.org/a.html", "http://example.org/a.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    FakeBrowser browser(dde.path());
    ASSERT_TRUE(browser.started());
    Child p({HXWBDDE_BINARY, c.given}, {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}}, here.path());
    EXPECT_EQ(p.wait(8000), 0);
    auto traffic = browser.traffic();
    ASSERT_GE(traffic.size(), 4u);
    EXPECT_EQ(traffic[3], "request WWW_OpenURL " + c.handed + ",,-1,1,,,");
  }
}

// The bridge with a $BROWSER, and the programs it can start.
class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    tools.write("browser", test::recording_command_processor(tools.file("opened")), 0755);
  }
  // Starts the bridge in `cwd` (the test's own when empty) and waits for
  // its socket.
  void start(const std::string& browser_variable, const std::string& cwd = "") {
    bridge = std::make_unique<Child>(std::vector<std::string>{HXDDE_BROWSER_BINARY},
                                     Env{{"HXDDE_DIR", dde.path()}, {"BROWSER", browser_variable}}, cwd);
    ASSERT_TRUE(wait_for_file(dde.file("NETSCAPE"), 3000)) << bridge->errors();
  }
  // Hands `file` over and returns what the recording browser was given,
  // one argument a line, waiting for it up to `timeout_ms`.
  std::string hand_over(const std::string& file, int timeout_ms = 5000) {
    ::unlink(tools.file("opened").c_str());
    Child p({HXWBDDE_BINARY, file}, {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}});
    EXPECT_EQ(p.wait(8000), 0);
    EXPECT_EQ(p.output(), "");  // handed over: no note
    wait_for_file(tools.file("opened"), timeout_ms);
    usleep(50000);  // the recorder may still be writing
    return tools.read("opened");
  }
  void TearDown() override {
    if (!bridge) return;
    kill(bridge->pid(), SIGTERM);
    EXPECT_EQ(bridge->wait(3000), 0);
    EXPECT_FALSE(wait_for_file(dde.file("NETSCAPE"), 0));  // its socket is gone
  }

  TempDir dde, tools;
  std::unique_ptr<Child> bridge;
};

// A local path reaches the browser as a file URL, written as a URL must
// be; a word that looks like an option never reaches it as one.
TEST_F(Bridge, LocalPathsBecomeFileUrlsAndNothingIsAnOption) {
  TempDir bridge_dir;
  start(tools.file("browser"), bridge_dir.path());
  const struct {
    std::string handed, opened;
  } cases[] = {
      {"/tmp/a b,c.html", "file:///tmp/a%20b,c.html\n"},
      {"/tmp/100%#top?x=\xC3\xBC.html", "file:///tmp/100%25%23top%3Fx=%C3%BC.html\n"},
      {"--new-window", "file://" + bridge_dir.path() + "/--new-window\n"},
      {"-private", "file://" + bridge_dir.path() + "/-private\n"},
      {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d\n"},
      {"www.example.org/page.html", "www.example.org/page.html\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handed);
    EXPECT_EQ(hand_over(c.handed), c.opened);
  }
  EXPECT_EQ(bridge->errors(), "");
}

// $BROWSER: commands tried in turn until one starts and does not fail at
// once, each split as the shell would without running one; the failures
// are logged.
TEST_F(Bridge, BrowserVariableIsAListOfCommandsTriedInTurn) {
  std::filesystem::create_directory(tools.file("my tools"));
  tools.write("my tools/browser", test::recording_command_processor(tools.file("opened")), 0755);
  std::string quoted = "'";  // built up: g++ 12 warns wrongly on "'" + std::string
  quoted += tools.file("my tools/browser");
  quoted += "'";
  start("false:" + tools.file("none") + ":" + quoted + " --url=%s \"two words\" '$HOME' 100%%:" +
        tools.file("browser"));
  EXPECT_EQ(hand_over("/tmp/x.html"), "--url=file:///tmp/x.html\ntwo words\n$HOME\n100%\n");
  std::string log = bridge->errors();
  EXPECT_NE(log.find("hxdde-browser: false: ended with status 1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("hxdde-browser: " + tools.file("none") + ": cannot start " + tools.file("none") +
                     ": No such file or directory\n"),
            std::string::npos)
      << log;
}

// The URL is a word of its own wherever it stands: its blanks and quotes
// split nothing.
TEST_F(Bridge, UrlIsAppendedAsOneWord) {
  start(" :" + tools.file("browser") + " -new-tab");
  EXPECT_EQ(hand_over("it's a \"page\".html"), "-new-tab\nit's a \"page\".html\n");
  EXPECT_EQ(bridge->errors(), "");
}

TEST_F(Bridge, EveryCommandFailingIsLogged) {
  start("'unterminated:false");
  EXPECT_EQ(hand_over("/tmp/x.html", 0), "");
  for (int i = 0; i < 300 && bridge->errors().find("no browser") == std::string::npos; ++i) usleep(10000);
  EXPECT_EQ(bridge->errors(),
            "hxdde-browser: 'unterminated: not a command: an unterminated '\n"
            "hxdde-browser: false: ended with status 1\n"
            "hxdde-browser: no browser command opened file:///tmp/x.html\n");
}

// A server that takes the connection and never answers costs one reply
// time (3 s), not one per step: after it, it counts as absent.
TEST(SilentServer, CostsOneWaitNotFive) {
  TempDir dde, tools;
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = dde.file("NETSCAPE");
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 16), 0);  // connections complete; nothing is ever read or answered
  tools.write("cmd", test::recording_command_processor(tools.file("cmd-args")), 0755);
  Child p({HXWBDDE_BINARY, "/tmp/page.html"},
          {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}, {"COMSPEC", tools.file("cmd")}});
  long shown = -1;
  for (long end = test::now_ms() + 12000; test::now_ms() < end && shown < 0; usleep(20000))
    if (p.output().find("Bitte wiederholen") != std::string::npos) shown = p.elapsed_ms();
  EXPECT_GE(shown, 3000);
  EXPECT_LT(shown, 4500) << "the note came after " << shown << " ms";
  EXPECT_EQ(tools.read("cmd-args"), "/Q\n/C\nStart\nNetscape.exe\n");
  int connections = 0;
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  for (int c; (c = ::accept(fd, nullptr, nullptr)) >= 0; ++connections) ::close(c);
  EXPECT_EQ(connections, 1);
  ::close(fd);
}

// A DDE directory whose socket path does not fit a socket address: both
// programs say so instead of failing for another reason.
TEST(LongDdeDirectory, BothProgramsSaySo) {
  TempDir base;
  std::string dir = base.path();
  while (dir.size() < 120) {
    dir += "/" + std::string(30, 'd');
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  }
  const std::string socket = dir + "/NETSCAPE";
  const std::string why = "the DDE directory's path is too long for a socket: " + socket + " has " +
                          std::to_string(socket.size()) + " bytes, a socket path at most 107\n";
  Child bridge({HXDDE_BROWSER_BINARY}, {{"HXDDE_DIR", dir}});
  EXPECT_EQ(bridge.wait(3000), 1);
  EXPECT_EQ(bridge.errors(), "hxdde-browser: " + why);

  TempDir tools;
  tools.write("cmd", test::recording_command_processor(tools.file("cmd-args")), 0755);
  Child p({HXWBDDE_BINARY, "/tmp/page.html"},
          {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dir}, {"COMSPEC", tools.file("cmd")}});
  for (int i = 0; i < 300 && p.output().find("Bitte wiederholen") == std::string::npos; ++i) p.wait(10);
  EXPECT_EQ(p.errors(), "hx-wbdde: " + why);  // once, not once per step
  p.write_stdin("\n");
  EXPECT_EQ(p.wait(3000), 0);
}

}  // namespace
}  // namespace hx
