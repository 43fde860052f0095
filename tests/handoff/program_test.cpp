// The real hx-wbdde against a fake browser, without a display: the DDE
// traffic of every way a hand-off can go, the text rendering of the window,
// the command processor and the exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "support.h"

namespace hx {
namespace {

using test::Child;
using test::FakeBrowser;
using test::TempDir;
using Traffic = std::vector<std::string>;

const std::string kUsageScreen =
    "HX-WB-DDE \xC3\x9C" "bergabe\n"
    "==================\n"
    "        HX-WBDDE (C) The QTAV Authors 2026\n"
    "          www.example.org/hx-wbdde\n"
    "    Support: hx-wbdde@example.org\n"
    "\n"
    "    Die Parameter-Eingabe zur DDE-\n"
    "      \xC3\x9C" "bergabe ist nicht richtig !\n"
    " (HX-WBDDE Drive:\\Path\\Filename.htm(l))\n"
    "                 [ OK ]\n"
    "(Enter = OK)\n";

const std::string kNotStartedScreen =
    "HX-WB-DDE \xC3\x9C" "bergabe\n"
    "==================\n"
    "        HX-WBDDE (C) The QTAV Authors 2026\n"
    "          www.example.org/hx-wbdde\n"
    "    Support: hx-wbdde@example.org\n"
    "\n"
    " Netscape wurde noch nicht gestartet !\n"
    "       Dies wird nun nachgeholt.\n"
    "(Netscape.Exe mu\xC3\x9F sich im Path befinden)\n"
    "Bitte wiederholen Sie die DDE \xC3\x9C" "bergabe.\n"
    "                 [ OK ]\n"
    "(Enter = OK)\n";

Traffic success_traffic(const std::string& file) {
  return {"initiate WWW_Version",      "terminate WWW_Version",
          "initiate WWW_OpenURL",      "request WWW_OpenURL " + file + ",,-1,1,,,",
          "terminate WWW_OpenURL",     "initiate WWW_Activate",
          "request WWW_Activate 0xFFFFFFFF,0x1", "terminate WWW_Activate"};
}

class HandOff : public ::testing::Test {
 protected:
  std::unique_ptr<Child> start(std::vector<std::string> args) {
    args.insert(args.begin(), HXWBDDE_BINARY);
    tools.write("cmd", test::recording_command_processor(tools.file("cmd-args")), 0755);
    return std::make_unique<Child>(
        args, std::map<std::string, std::optional<std::string>>{{"DISPLAY", std::nullopt},
                                                                {"HXDDE_DIR", dde.path()},
                                                                {"COMSPEC", tools.file("cmd")}});
  }
  // The arguments the command processor was started with, one a line.
  std::string command_processor_args() { return tools.read("cmd-args"); }

  TempDir dde, tools;
};

TEST_F(HandOff, BrowserRunningGetsBothRequestsAndNoWindow) {
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  auto p = start({"/home/u/page.html"});
  EXPECT_EQ(p->wait(8000), 0);
  EXPECT_EQ(browser.traffic(), success_traffic("/home/u/page.html"));
  EXPECT_GE(p->elapsed_ms(), 1000);  // the wait after the hand-off
  EXPECT_LT(p->elapsed_ms(), 4000);
  EXPECT_EQ(p->output(), "");  // no window
  EXPECT_EQ(p->errors(), "");
  EXPECT_EQ(command_processor_args(), "");  // the browser is not started again
}

TEST_F(HandOff, ParameterWithBlanksAndCommasPassesUnchanged) {
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  const std::string file = "/tmp/my pages/a,b c,,.htm";
  auto p = start({file, "ignored second parameter"});
  EXPECT_EQ(p->wait(8000), 0);
  EXPECT_EQ(browser.traffic(), success_traffic(file));
}

TEST_F(HandOff, LongParameterIsCutToAShortString) {
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  auto p = start({"/" + std::string(299, 'p')});
  EXPECT_EQ(p->wait(8000), 0);
  EXPECT_EQ(browser.traffic(), success_traffic("/" + std::string(254, 'p')));
}

// The open step asks twice (its result is the state after a second open);
// the refusal is passed over and the activation still made.
TEST_F(HandOff, BrowserRefusingOpenUrlIsStillActivated) {
  FakeBrowser browser(dde.path(), {"WWW_OpenURL"});
  ASSERT_TRUE(browser.started());
  auto p = start({"/home/u/page.html"});
  EXPECT_EQ(p->wait(8000), 0);
  EXPECT_EQ(browser.traffic(),
            (Traffic{"initiate WWW_Version", "terminate WWW_Version", "refuse WWW_OpenURL", "refuse WWW_OpenURL",
                     "initiate WWW_Activate", "request WWW_Activate 0xFFFFFFFF,0x1", "terminate WWW_Activate"}));
  EXPECT_GE(p->elapsed_ms(), 1000);
  EXPECT_EQ(p->output(), "");
}

TEST_F(HandOff, BrowserNotRunningStartsItAndClosesAfterTenSeconds) {
  auto p = start({"/home/u/page.html"});
  EXPECT_EQ(p->wait(9000), std::nullopt);  // still showing its note
  EXPECT_EQ(p->output(), kNotStartedScreen);
  EXPECT_EQ(command_processor_args(), "/Q\n/C\nStart\nNetscape.exe\n");
  EXPECT_EQ(p->wait(5000), 0);
  EXPECT_GE(p->elapsed_ms(), 10000);
  EXPECT_LT(p->elapsed_ms(), 15000);
  EXPECT_EQ(p->errors(), "");
}

// A server that refuses every topic counts as a browser that is not running;
// Enter answers the note before the timer does.
TEST_F(HandOff, BrowserRefusingEverythingCountsAsNotRunning) {
  FakeBrowser browser(dde.path(), {"WWW_Version", "WWW_OpenURL", "WWW_Activate"});
  ASSERT_TRUE(browser.started());
  auto p = start({"page.html"});
  for (int i = 0; i < 300 && p->output().size() < kNotStartedScreen.size(); ++i) p->wait(10);
  EXPECT_EQ(p->output(), kNotStartedScreen);
  EXPECT_EQ(browser.traffic(), (Traffic{"refuse WWW_Version", "refuse WWW_OpenURL", "refuse WWW_OpenURL",
                                        "refuse WWW_Activate", "refuse WWW_Activate"}));
  EXPECT_EQ(command_processor_args(), "/Q\n/C\nStart\nNetscape.exe\n");
  p->write_stdin("\n");
  EXPECT_EQ(p->wait(3000), 0);
  EXPECT_LT(p->elapsed_ms(), 5000);
}

// An empty word is no file name either.
TEST_F(HandOff, NoParameterShowsUsageUntilOk) {
  FakeBrowser browser(dde.path());
  ASSERT_TRUE(browser.started());
  for (const std::vector<std::string>& words : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
    SCOPED_TRACE(words.size());
    auto p = start(words);
    EXPECT_EQ(p->wait(1500), std::nullopt);  // stays: no timer runs
    EXPECT_EQ(p->output(), kUsageScreen);
    EXPECT_TRUE(browser.traffic().empty());
    EXPECT_EQ(command_processor_args(), "");
    p->write_stdin("\n");
    EXPECT_EQ(p->wait(3000), 0);
  }
}

// With its input at an end nobody can press OK any more: the usage note ends
// at once instead of waiting for ever; the note after a failed hand-off
// still waits for its timer.
TEST_F(HandOff, EndedInputEndsTheUsageNote) {
  auto p = start({});
  p->close_stdin();
  EXPECT_EQ(p->wait(3000), 0);
  EXPECT_EQ(p->output(), kUsageScreen);
}

// A command processor that cannot be started is not reported; the note is
// shown all the same.
TEST_F(HandOff, MissingCommandProcessorIsNotReported) {
  std::vector<std::string> args = {HXWBDDE_BINARY, "page.html"};
  Child p(args, {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}, {"COMSPEC", "/nonexistent/cmd.exe"}});
  for (int i = 0; i < 300 && p.output().size() < kNotStartedScreen.size(); ++i) p.wait(10);
  EXPECT_EQ(p.output(), kNotStartedScreen);
  p.write_stdin("\n");
  EXPECT_EQ(p.wait(3000), 0);
  EXPECT_EQ(p.errors(), "");
}

}  // namespace
}  // namespace hx

namespace hx {
namespace {

// A display that cannot be reached is no display: the note comes as text.
TEST(HandOffDisplay, UnreachableDisplayFallsBackToText) {
  TempDir dde;
  Child p({HXWBDDE_BINARY}, {{"DISPLAY", ":65000"}, {"HXDDE_DIR", dde.path()}});
  p.write_stdin("\n");
  EXPECT_EQ(p.wait(5000), 0);
  EXPECT_EQ(p.output(), kUsageScreen);
}

}  // namespace
}  // namespace hx

namespace hx {
namespace {

// The bridge serves the browser's name and passes the file, commas and all,
// to the desktop browser as a file URL.
TEST(HandOffBridge, OpensTheHandedFileInTheDesktopBrowser) {
  TempDir dde, tools;
  tools.write("browser", test::recording_command_processor(tools.file("opened")), 0755);
  Child bridge({HXDDE_BROWSER_BINARY}, {{"HXDDE_DIR", dde.path()}, {"BROWSER", tools.file("browser")}});
  for (int i = 0; i < 300 && access(dde.file("NETSCAPE").c_str(), F_OK) != 0; ++i) bridge.wait(10);
  ASSERT_EQ(access(dde.file("NETSCAPE").c_str(), F_OK), 0) << bridge.errors();

  Child p({HXWBDDE_BINARY, "/tmp/a b,c.html"}, {{"DISPLAY", std::nullopt}, {"HXDDE_DIR", dde.path()}});
  EXPECT_EQ(p.wait(8000), 0);
  EXPECT_EQ(p.output(), "");  // handed over: no note
  for (int i = 0; i < 300 && tools.read("opened").empty(); ++i) usleep(10000);
  EXPECT_EQ(tools.read("opened"), "file:///tmp/a%20b,c.html\n");
  kill(bridge.pid(), SIGTERM);
  EXPECT_EQ(bridge.wait(3000), 0);
  EXPECT_NE(access(dde.file("NETSCAPE").c_str(), F_OK), 0);  // its socket is gone
}

}  // namespace
}  // namespace hx
