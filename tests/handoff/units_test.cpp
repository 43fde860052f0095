// The layers of hx-wbdde on their own: code page conversion, the DDE wire,
// client and server, the command processor, and the stored form.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "handoff/Unit2.h"
#include "handoff/bridge/browser_command.h"
#include "handoff/bridge/file_url.h"
#include "handoff/comproc/command_processor.h"
#include "handoff/dde/dde_client.h"
#include "handoff/dde/dde_server.h"
#include "handoff/dde/dde_wire.h"
#include "handoff/texts/cp850.h"
#include "support.h"

namespace hx {
namespace {

using test::TempDir;

// ---- code page 850 ----

TEST(Cp850, GermanTextsBecomeUtf8) {
  // The literals are split because b and e are hex digits: unsplit, \x9C would swallow the letters
  // that follow it.
  EXPECT_EQ(cp850_to_utf8(texts::kCaption), "HX-WB-DDE \xC3\x9C" "bergabe");  // Ü
  EXPECT_EQ(cp850_to_utf8(texts::kNotStarted3), "(Netscape.Exe mu\xC3\x9F sich im Path befinden)");  // ß
  EXPECT_EQ(cp850_to_utf8("\x84\x94\x81\x8E\x99"), "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96");  // äöüÄÖ
  // Both strings get the explicit length 3, since a plain literal would end at the zero byte that
  // has to survive the conversion.
  EXPECT_EQ(cp850_to_utf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

// The whole upper half against the C library's own converter, where it
// has one for this code page.
TEST(Cp850, UpperHalfAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-8", "CP850");
  // iconv_open reports failure with this cast -1, not with null; a library without the code page
  // skips the test instead of failing it.
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no CP850 here";
  // The counter is an int because a byte would wrap from 0xFF to 0 and the loop would not end.
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    // iconv moves both pointers and lowers both counts, so they are set anew for each byte;
    // afterwards out to op spans exactly the UTF-8 bytes written.
    char* ip = in;
    char* op = out;
    std::size_t il = 1, ol = sizeof out;
    ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<std::size_t>(-1)) << b;
    EXPECT_EQ(cp850_to_utf8(std::string(1, static_cast<char>(b))), std::string(out, op)) << "byte " << b;
  }
  iconv_close(cd);
}

// ---- DDE wire ----

TEST(DdeWire, FramesRoundTripAndRejectGarbage) {
  // A frame is a kind letter, a length of four bytes with the low byte first, and the payload: 1 +
  // 4 + 5 = 10 bytes here.
  std::string buf = dde::encode_frame(dde::FrameKind::Request, "a,b c");
  EXPECT_EQ(buf, std::string("R\x05\x00\x00\x00" "a,b c", 10));
  // A second frame in the same buffer shows that each decode takes one frame off the front and
  // leaves the rest for the next call.
  buf += dde::encode_frame(dde::FrameKind::Ack);
  std::optional<dde::Frame> f;
  bool error = false;
  ASSERT_TRUE(dde::decode_frame(buf, f, error));
  EXPECT_EQ(f->kind, dde::FrameKind::Request);
  EXPECT_EQ(f->payload, "a,b c");
  ASSERT_TRUE(dde::decode_frame(buf, f, error));
  EXPECT_EQ(f->kind, dde::FrameKind::Ack);
  EXPECT_TRUE(buf.empty());

  // The whole frame has 5 + 3 = 8 bytes; cut to 6 it keeps its header and one payload byte. The
  // reader must be able to tell this from garbage and wait for more.
  std::string partial = dde::encode_frame(dde::FrameKind::Data, "xyz").substr(0, 6);
  EXPECT_FALSE(dde::decode_frame(partial, f, error));
  EXPECT_FALSE(error);  // incomplete, not wrong

  // The conversion from a literal stops at the first zero, so the buffer holds just the Z: an
  // unknown kind is an error at its first byte, before any length has arrived.
  std::string unknown = "Z\0\0\0\0";
  EXPECT_FALSE(dde::decode_frame(unknown, f, error));
  EXPECT_TRUE(error);
  // Low byte first, 01 00 01 00 is 1 + 65536 = 65537. The explicit length 5 keeps the zero bytes
  // in the string.
  std::string huge("D\x01\x00\x01\x00", 5);  // 65537 bytes announced
  EXPECT_FALSE(dde::decode_frame(huge, f, error));
  EXPECT_TRUE(error);
}

TEST(DdeWire, DirectoryComesFromTheEnvironmentInOrder) {
  // The environment belongs to the whole test process, so the values are copied here and put back
  // at the end; an empty value counts as unset.
  std::string saved_dir = std::getenv("HXDDE_DIR") ? std::getenv("HXDDE_DIR") : "";
  std::string saved_xdg = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  setenv("HXDDE_DIR", "/x/dde", 1);
  setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
  // With both variables set HXDDE_DIR wins and is used as it stands, whereas the runtime directory
  // gets a subdirectory of its own.
  EXPECT_EQ(dde::dde_directory(), "/x/dde");
  unsetenv("HXDDE_DIR");
  EXPECT_EQ(dde::dde_directory(), "/run/user/7/hxdde");
  unsetenv("XDG_RUNTIME_DIR");
  // The last resort lies in the shared /tmp, so the user number keeps the directories of different
  // users apart.
  EXPECT_EQ(dde::dde_directory(), "/tmp/hxdde-" + std::to_string(getuid()));
  if (!saved_dir.empty()) setenv("HXDDE_DIR", saved_dir.c_str(), 1);
  if (!saved_xdg.empty()) setenv("XDG_RUNTIME_DIR", saved_xdg.c_str(), 1);
}

TEST(DdeWire, SocketNamesAreUpperCasePlainNames) {
  EXPECT_EQ(dde::socket_path("/d", "Netscape"), "/d/NETSCAPE");
  // The result is an optional, and these names give none: an empty name, a slash or a leading dot
  // could otherwise lead to the directory itself, out of it, or to a hidden file.
  for (const char* bad : {"", "../x", "a/b", ".hidden"}) EXPECT_FALSE(dde::socket_path("/d", bad)) << bad;
  // The path would have 200 + 1 + 8 = 209 characters, while sun_path holds 108 bytes on Linux.
  EXPECT_FALSE(dde::socket_path(std::string(200, 'd'), "NETSCAPE"));  // longer than a socket address
}

TEST(DdeWire, OnlyAPrivateDirectoryOfOurOwnIsTrusted) {
  TempDir t;
  EXPECT_TRUE(dde::directory_is_private(t.path()));
  // Each mode gives group or others at least one right; 0701 is the smallest case, with nothing
  // but search permission for others.
  for (mode_t mode : {0750, 0705, 0701}) {
    chmod(t.path().c_str(), mode);
    EXPECT_FALSE(dde::directory_is_private(t.path())) << std::oct << mode;
  }
  // Closed again first, so that the link itself is the sole reason for the next refusal.
  chmod(t.path().c_str(), 0700);
  ASSERT_EQ(symlink(t.path().c_str(), t.file("link").c_str()), 0);
  EXPECT_FALSE(dde::directory_is_private(t.file("link")));  // a link is not followed
  EXPECT_FALSE(dde::directory_is_private(t.file("missing")));
  // Giving a directory to another user takes root, so this part is left out for ordinary users.
  if (getuid() == 0) {
    // A directory of someone else, even closed, is refused.
    mkdir(t.file("other").c_str(), 0700);
    ASSERT_EQ(chown(t.file("other").c_str(), 12345, 12345), 0);
    EXPECT_FALSE(dde::directory_is_private(t.file("other")));
  }
}

// ---- DDE client and server ----

class DdeConversationTest : public ::testing::Test {
 protected:
  // DdeConversation takes no directory and finds it through this variable, while the servers below
  // are given dir.path() directly; both must name the same place for them to meet.
  void SetUp() override { setenv("HXDDE_DIR", dir.path().c_str(), 1); }
  void TearDown() override { unsetenv("HXDDE_DIR"); }
  TempDir dir;
};

TEST_F(DdeConversationTest, OpenRequestClose) {
  test::FakeBrowser browser(dir.path(), {"WWW_Refused"});
  ASSERT_TRUE(browser.started());
  dde::DdeConversation conv(1000);
  EXPECT_TRUE(conv.open("netscape", "WWW_Version"));  // application names ignore case
  EXPECT_TRUE(conv.open("netscape", "WWW_Version"));  // already open: no second initiate
  EXPECT_EQ(conv.request("a b,c"), "1");
  conv.close();
  EXPECT_FALSE(conv.is_open());
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Refused"));
  EXPECT_FALSE(conv.is_open());
  EXPECT_EQ(conv.request("x"), std::nullopt);  // nothing open: nothing sent
  conv.close();
  // Two opens left one initiate, and neither the request nor the close after the refusal left a
  // line: without an open conversation nothing is sent.
  EXPECT_EQ(browser.traffic(), (std::vector<std::string>{"initiate WWW_Version", "request WWW_Version a b,c",
                                                         "terminate WWW_Version", "refuse WWW_Refused"}));
}

TEST_F(DdeConversationTest, RefusedRequestLeavesTheConversationOpen) {
  // Hooks may be null: with no initiate hook the topic is accepted. A request hook that returns
  // nullopt refuses that one item.
  dde::DdeServer server("APP", {nullptr, [](const std::string&, const std::string& item) {
                                  return item == "known" ? std::optional<std::string>("v") : std::nullopt;
                                }, nullptr}, dir.path());
  ASSERT_TRUE(server.start()) << server.error();
  dde::DdeConversation conv(1000);
  ASSERT_TRUE(conv.open("APP", "t"));
  EXPECT_EQ(conv.request("unknown"), std::nullopt);
  // A refused item must not be taken for a broken connection; the next request travels over the
  // same conversation.
  EXPECT_TRUE(conv.is_open());
  EXPECT_EQ(conv.request("known"), "v");
}

TEST_F(DdeConversationTest, MissingStaleOrSilentServerIsNotOpen) {
  // The short time-out of 300 ms bounds the silent case at the end of this test.
  dde::DdeConversation conv(300);
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Version"));  // no socket

  // A socket left behind by a server that ended.
  int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, dir.file("NETSCAPE").c_str());
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Closing a bound socket leaves its file in place, so the name exists but a connect to it is
  // refused.
  close(stale);
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Version"));

  // One that listens but never answers: the client gives up after its time-out.
  unlink(dir.file("NETSCAPE").c_str());
  int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Nobody calls accept, yet the kernel completes the connect from the backlog, so the client gets
  // as far as waiting for an answer.
  ASSERT_EQ(listen(silent, 4), 0);
  long t0 = test::now_ms();
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Version"));
  long waited = test::now_ms() - t0;
  // The lower limit shows that the client really waited; it lies a little under the 300 ms to
  // leave room for rounding.
  EXPECT_GE(waited, 250);
  EXPECT_LT(waited, 2000);
  close(silent);
}

// Once silent, absent for the conversation's life, even on other topics and
// after a server came up meanwhile; a fresh conversation (a new run) asks
// again.
TEST_F(DdeConversationTest, SilentServerStaysAbsentForTheRun) {
  // The same object has to make both attempts, because the memory of the silence is kept in the
  // conversation.
  dde::DdeConversation conv(300);
  int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, dir.file("NETSCAPE").c_str());
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(silent, 4), 0);
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Version"));
  // Closed and unlinked, so that a real server can take over the same name.
  close(silent);
  unlink(dir.file("NETSCAPE").c_str());

  dde::DdeServer server("NETSCAPE", {}, dir.path());
  ASSERT_TRUE(server.start()) << server.error();
  long t0 = test::now_ms();
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Activate"));
  // Well under the 300 ms time-out, so the refusal came from memory and not from asking again.
  EXPECT_LT(test::now_ms() - t0, 100);  // no second wait
  dde::DdeConversation next_run(300);
  EXPECT_TRUE(next_run.open("NETSCAPE", "WWW_Activate"));
}

TEST_F(DdeConversationTest, ServerInADirectoryOpenToOthersIsNotTalkedTo) {
  test::FakeBrowser browser(dir.path());
  ASSERT_TRUE(browser.started());
  // Opened up after the start, because a server would not start in such a directory; this way the
  // check made by the client is the one under test.
  chmod(dir.path().c_str(), 0755);
  dde::DdeConversation conv(500);
  EXPECT_FALSE(conv.open("NETSCAPE", "WWW_Version"));
  // The client turned away before any initiate reached the server.
  EXPECT_TRUE(browser.traffic().empty());
  chmod(dir.path().c_str(), 0700);
}

TEST_F(DdeConversationTest, ServerRefusesUnsafeDirectoryAndTakenName) {
  chmod(dir.path().c_str(), 0777);
  dde::DdeServer open_dir("APP", {}, dir.path());
  EXPECT_FALSE(open_dir.start());
  chmod(dir.path().c_str(), 0700);

  dde::DdeServer first("APP", {}, dir.path());
  ASSERT_TRUE(first.start()) << first.error();
  // Names are put in upper case for the socket, so app and APP claim the same file.
  dde::DdeServer second("app", {}, dir.path());
  EXPECT_FALSE(second.start());
  first.stop();
  struct stat st {};
  EXPECT_NE(lstat(dir.file("APP").c_str(), &st), 0);  // the socket is removed

  // A directory that is missing is made, closed to others.
  dde::DdeServer made("APP", {}, dir.file("sub"));
  ASSERT_TRUE(made.start()) << made.error();
  ASSERT_EQ(lstat(dir.file("sub").c_str(), &st), 0);
  // The mask strips the file type bits from st_mode and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A server that vanishes in the middle of a conversation, and a client that
// speaks out of turn, end the conversation without hanging either side.
TEST_F(DdeConversationTest, BrokenConversationsEndCleanly) {
  // Declared before the server, since the hook counts through a reference and may still run while
  // the server is being destroyed.
  int terminated = 0;
  // Held by a pointer so that the test can end the server while the conversation is open.
  auto server = std::make_unique<dde::DdeServer>(
      "APP", dde::DdeServerHooks{nullptr, nullptr, [&](const std::string&) { ++terminated; }}, dir.path());
  ASSERT_TRUE(server->start());
  dde::DdeConversation conv(1000);
  ASSERT_TRUE(conv.open("APP", "t"));
  server.reset();  // the server ends
  EXPECT_EQ(conv.request("x"), std::nullopt);
  EXPECT_FALSE(conv.is_open());
  // The counter is read without a lock, so the test relies on the hook having run by the time
  // reset returned.
  EXPECT_EQ(terminated, 1);  // the server saw its conversation end

  dde::DdeServer again("APP", {}, dir.path());
  ASSERT_TRUE(again.start());
  // A bare socket is needed here: DdeConversation sends no request before a successful open.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, dir.file("APP").c_str());
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_TRUE(dde::send_all(fd, dde::encode_frame(dde::FrameKind::Request, "x")));  // before initiate
  char c;
  // A read of 0 means the stream was closed without a single byte; a reply frame would have given
  // 1.
  EXPECT_EQ(read(fd, &c, 1), 0);  // the server hangs up
  close(fd);
}

// ---- command processor ----

TEST(CommandProcessor, SplitsWordsWithQuotes) {
  EXPECT_EQ(comproc::split_words("/Q /C Start Netscape.exe"),
            (std::vector<std::string>{"/Q", "/C", "Start", "Netscape.exe"}));
  // Quotes join what touches them, so \"b c\"d becomes the one word b cd, and an empty pair still
  // makes a word.
  EXPECT_EQ(comproc::split_words("  a  \"b c\"d \"\" "), (std::vector<std::string>{"a", "b cd", ""}));
}

TEST(CommandProcessor, FindsProgramsIgnoringCaseAndExe) {
  TempDir a, b;
  b.write("netscape", "#!/bin/sh\n", 0755);
  a.write("NETSCAPE.TXT", "", 0755);  // another name
  a.write("Netscape.exe", "", 0644);  // not executable
  // Directory a comes first, so the search has to pass over its other name and its file without
  // execute permission before it finds the program in b.
  std::string path = a.path() + ":" + b.path();
  EXPECT_EQ(comproc::find_program("Netscape.exe", path), b.file("netscape"));
  EXPECT_EQ(comproc::find_program("NETSCAPE", path), b.file("netscape"));
  TempDir c;
  c.write("netscape.exe", "", 0755);
  c.write("NetScape.EXE", "", 0755);
  // Neither file is spelled like the request. S (0x53) and N (0x4E) sort before their small
  // letters, so NetScape.EXE comes before netscape.exe.
  EXPECT_EQ(comproc::find_program("NETSCAPE", c.path()), c.file("NetScape.EXE"));  // first in byte order
  c.write("Netscape.exe", "", 0755);
  // Byte order alone would still pick NetScape.EXE, so this shows that the exact spelling is
  // looked for first.
  EXPECT_EQ(comproc::find_program("Netscape.exe", c.path()), c.file("Netscape.exe"));  // exact spelling first
  EXPECT_EQ(comproc::find_program("mosaic", path), std::nullopt);
  // A name with a directory in it needs no search, hence the empty path.
  EXPECT_EQ(comproc::find_program(b.file("netscape"), ""), b.file("netscape"));
}

TEST(CommandProcessor, ComspecGetsTheWords) {
  // With a COMSPEC the words are passed on as they are, switches and Start included; the empty
  // search path shows that no program is looked up.
  EXPECT_EQ(comproc::command_processor_argv("/Q /C Start Netscape.exe", "/opt/cmd", ""),
            (std::vector<std::string>{"/opt/cmd", "/Q", "/C", "Start", "Netscape.exe"}));
}

TEST(CommandProcessor, ShellStartsTheProgramDetached) {
  TempDir bin;
  bin.write("netscape", "#!/bin/sh\n", 0755);
  // An empty COMSPEC selects the POSIX shell. The switches and Start are used up, and Netscape.exe
  // is replaced by the file found.
  auto argv = comproc::command_processor_argv("/Q /C Start Netscape.exe", "", bin.path());
  ASSERT_EQ(argv.size(), 3u);
  EXPECT_EQ(argv[0], "/bin/sh");
  EXPECT_EQ(argv[1], "-c");
  // The quotes guard blanks in the path, the redirections cut the program off from the caller's
  // streams, and the final ampersand lets the shell end at once.
  EXPECT_EQ(argv[2], "'" + bin.file("netscape") + "' </dev/null >/dev/null 2>&1 &");
  // Without Start the text after the switch goes to the shell unchanged; the switch itself may be
  // in small letters.
  EXPECT_EQ(comproc::command_processor_argv("/c echo hi", "", "")[2], "echo hi");
}

// The whole road through the POSIX shell: the program found on PATH runs,
// and the wait ends with the command processor while the pump keeps running.
TEST(CommandProcessor, RunsThroughTheShellAndPumpsWhileWaiting) {
  TempDir bin;
  bin.write("NETSCAPE.EXE", "#!/bin/sh\necho \"$@\" > '" + bin.file("ran") + "'\n", 0755);
  // Copied into a string before setenv, which may invalidate the pointer getenv returned. PATH has
  // to be set for this test.
  std::string saved_path = std::getenv("PATH");
  std::string path = bin.path() + ":" + saved_path;
  setenv("PATH", path.c_str(), 1);
  unsetenv("COMSPEC");
  int pumps = 0;
  // The callback is told how many milliseconds to spend and has to sleep them itself; without that
  // the wait would spin.
  EXPECT_TRUE(comproc::run_command_processor("/Q /C Start Netscape.exe file.htm", [&](int ms) {
    ++pumps;
    usleep(ms * 1000);
  }));
  setenv("PATH", saved_path.c_str(), 1);
  for (int i = 0; i < 200 && bin.read("ran").empty(); ++i) usleep(10000);  // detached: it may lag
  EXPECT_EQ(bin.read("ran"), "file.htm\n");

  // A command processor that takes a while is waited for, pumping all along.
  pumps = 0;
  // sleep takes the place of the command processor and gets 0.3 as its one argument, so it runs
  // for about 300 ms.
  setenv("COMSPEC", "/bin/sleep", 1);
  EXPECT_TRUE(comproc::run_command_processor("0.3", [&](int ms) {
    ++pumps;
    usleep(ms * 1000);
  }));
  // Five calls in about 300 ms mean that one pump may last some 60 ms on average.
  EXPECT_GE(pumps, 5);
  setenv("COMSPEC", "/nonexistent/cmd", 1);
  // A program that cannot be started shows up as a false result, which the caller may pass over.
  EXPECT_FALSE(comproc::run_command_processor("/C x", [](int) {}));
  unsetenv("COMSPEC");
}

// ---- the stored form ----

TEST(StoredForm, ComponentsAndSettings) {
  // The loader creates components by class name, so each class used in the stored form has to be
  // registered before load_components runs.
  forms::RegisterClasses({{"TLabel", forms::factory_of<forms::TLabel>()},
                          {"TButton", forms::factory_of<forms::TButton>()},
                          {"TDdeClientConv", forms::factory_of<forms::TDdeClientConv>()},
                          {"TDdeClientItem", forms::factory_of<forms::TDdeClientItem>()},
                          {"TTimer", forms::factory_of<forms::TTimer>()}});
  forms::TForm form;
  bool clicked = false, timed = false;
  // The stored form holds handler names as text; this table ties them to code. The flags tell
  // later whether the right lambda was reached.
  forms::load_components(form, form1_components(),
                         {{"OnmausClick", [&] { clicked = true; }}, {"Timerende", [&] { timed = true; }}});
  // The cast gives null for a component of another class as well as for a missing one, so the null
  // check in the loop covers both.
  auto label = [&](const char* n) { return dynamic_cast<forms::TLabel*>(form.find_component(n)); };
  // name, caption, left, bottom, width, height, centred
  struct Row { const char* name; const char* caption; int left, bottom, width, height; bool centred; };
  // Captions are compared as stored, in code page 850: 0x9A is the capital U with umlaut that
  // reaches the screen as UTF-8 later.
  const Row rows[] = {
      {"Label1", "Die Parameter-Eingabe zur DDE-  ", 23, 110, 275, forms::kDefaultLabelHeight, true},
      {"Label2", "\x9A" "bergabe ist nicht richtig !", 21, 91, 279, 18, true},
      {"Label3", "", 22, 67, 277, 19, true},
      {"Label4", "(HX-WBDDE Drive:\\Path\\Filename.htm(l))", 30, 44, 262, 19, true},
      {"Label5", "HX-WBDDE (C) The QTAV Authors 2026", 65, 219, 191, 17, false},
      {"Label6", "www.example.org/hx-wbdde", 87, 189, 147, forms::kDefaultLabelHeight, false},
      {"Label7", "Support: hx-wbdde@example.org", 36, 161, 250, forms::kDefaultLabelHeight, false},
  };
  for (const Row& r : rows) {
    auto* l = label(r.name);
    ASSERT_NE(l, nullptr) << r.name;
    EXPECT_EQ(l->Caption(), r.caption) << r.name;
    EXPECT_EQ(std::tie(l->Left, l->Bottom, l->Width, l->Height), std::tie(r.left, r.bottom, r.width, r.height))
        << r.name;
    EXPECT_EQ(l->Alignment == forms::TAlignment::taCenter, r.centred) << r.name;
    EXPECT_EQ(l->Color, 0x8000000Cu) << r.name;
    EXPECT_FALSE(l->ParentFont) << r.name;
    EXPECT_EQ(l->FontName, "Helv") << r.name;
  }
  auto* ok = dynamic_cast<forms::TButton*>(form.find_component("Button1"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_EQ(std::tie(ok->Left, ok->Bottom, ok->Width, ok->TabOrder), std::make_tuple(134, 10, 54, 0));
  // Called by hand, the event shows that the name in the stored form was bound to the lambda.
  ok->OnClick();
  EXPECT_TRUE(clicked);
  auto* timer = dynamic_cast<forms::TTimer*>(form.find_component("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval, 10000);
  EXPECT_FALSE(timer->Enabled());  // not running until started
  // Fired directly, so that the test need not wait for the interval of ten seconds.
  timer->OnTimer();
  EXPECT_TRUE(timed);
  EXPECT_NE(dynamic_cast<forms::TDdeClientConv*>(form.find_component("DdeClientConv1")), nullptr);
  EXPECT_NE(dynamic_cast<forms::TDdeClientItem*>(form.find_component("DdeClientItem1")), nullptr);

  // Positions from the bottom edge become top edges in the 246 pixel client area.
  EXPECT_EQ(forms::top_of(246, 110, 19), 117);  // Label1
  // The top edge is the area's height less the bottom distance less the control's own height: 246
  // - 219 - 17 = 10.
  EXPECT_EQ(forms::top_of(246, 219, 17), 10);   // Label5
  EXPECT_EQ(forms::top_of(246, 10, 25), 211);   // Button1

  // A stored form naming something unknown is an error, not a silent gap.
  forms::TForm bad;
  EXPECT_THROW(forms::load_components(bad, {{"X", "TNoSuchClass", {}}}, {}), std::runtime_error);
  // The class is known here, but a label has no Interval, so the setting is what fails.
  EXPECT_THROW(forms::load_components(bad, {{"L", "TLabel", {{"Interval", 5L}}}}, {}), std::runtime_error);
  // OnClick exists on a button; the handler table is empty, so the name finds no code to bind to.
  EXPECT_THROW(forms::load_components(bad, {{"B", "TButton", {{"OnClick", std::string("Nope")}}}}, {}),
               std::runtime_error);
}

TEST(StoredForm, RequestItemKeepsTheParameterAndCutsAtShortStringLength) {
  EXPECT_EQ(open_url_item("C:\\my dir\\a,b.htm"), "C:\\my dir\\a,b.htm,,-1,1,,,");
  std::string long_name(300, 'x');
  // The name is cut to 255 characters before the suffix is added, so the nine characters of the
  // suffix stay whole and the item has 264.
  EXPECT_EQ(open_url_item(long_name), std::string(255, 'x') + ",,-1,1,,,");
}

}  // namespace
}  // namespace hx

namespace hx {
namespace {

// ---- the bridge's browser commands and URLs ----

TEST(BrowserCommand, SplitsAsTheShellWouldWithoutExpanding) {
  // Seen without the C++ escapes, the fourth command has a backslash that joins a and b over a
  // blank, and one before x inside double quotes that stays. Variables, backquotes and the star
  // come through as plain text, and a backslash before a line end vanishes with it.
  const struct {
    const char* command;
    std::vector<std::string> words;
  } cases[] = {
      {"firefox", {"firefox"}},
      {"  firefox\t-new-tab  ", {"firefox", "-new-tab"}},
      {"'/opt/my browser/run' --url=%s", {"/opt/my browser/run", "--url=%s"}},
      {"a\\ b \"c \\\"d\\\" \\x\" '$HOME' $HOME ''", {"a b", "c \"d\" \\x", "$HOME", "$HOME", ""}},
      {"x;rm -rf ~ `id` $(id) *", {"x;rm", "-rf", "~", "`id`", "$(id)", "*"}},
      {"a\\\nb", {"ab"}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(bridge::split_command(c.command, error), c.words) << c.command;
  }
  // An open quote or a backslash at the end gives no words at all, not a partial list, and a
  // message to go with it.
  for (const char* bad : {"'open", "\"open", "end\\"}) {
    std::string error;
    EXPECT_EQ(bridge::split_command(bad, error), std::nullopt) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(BrowserCommand, ListAndUrlPlaces) {
  using V = std::vector<std::string>;
  // A null pointer stands for an unset variable and gives the default; a list of nothing but
  // blanks and colons does the same.
  EXPECT_EQ(bridge::browser_commands(nullptr), V{"xdg-open"});
  EXPECT_EQ(bridge::browser_commands(" : "), V{"xdg-open"});
  // The empty entry between the two colons is dropped. The outer parentheses keep the macro from
  // splitting at the comma inside the braces.
  EXPECT_EQ(bridge::browser_commands("a %s::b"), (V{"a %s", "b"}));
  const std::string url = "file:///a%20b";
  EXPECT_EQ(bridge::command_for({"b"}, url), (V{"b", url}));
  // Each %s is replaced, inside a word too, and then the URL is not appended again.
  EXPECT_EQ(bridge::command_for({"b", "--u=%s", "%s"}, url), (V{"b", "--u=" + url, url}));
  // A doubled percent sign becomes a single one and does not count as a place for the URL, so the
  // URL still goes to the end; %x and a lone % stay.
  EXPECT_EQ(bridge::command_for({"b", "100%%", "%x", "%"}, url), (V{"b", "100%", "%x", "%", url}));
}

TEST(FileUrl, LocalPathsAreEncodedOthersKept) {
  // A bare percent sign in a file name would be decoded by the browser, and # or ? would end the
  // path, so all three are encoded.
  EXPECT_EQ(bridge::file_url("/a b/c%d#e?f"), "file:///a%20b/c%25d%23e%3Ff");
  EXPECT_EQ(bridge::file_url("/x-._~!$&'()*+,;=:@y"), "file:///x-._~!$&'()*+,;=:@y");
  // Encoding goes byte by byte: the two UTF-8 bytes of one letter become %C3%BC.
  EXPECT_EQ(bridge::file_url("/\xC3\xBC\x01\"<>\\^`{|}[]"), "file:///%C3%BC%01%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D");
  for (const char* url : {"http://x", "file:///x", "mailto:a@b", "svn+ssh://h/p", "about:blank"})
    EXPECT_TRUE(bridge::has_url_scheme(url)) << url;
  // A single letter before the colon is a drive, a scheme has to begin with a letter, and a slash
  // before the colon makes the text a path.
  for (const char* not_url : {"C:\\x.htm", "x", "/a:b", "1ab:c", "www.example.org/a:b", ":x", "-x:y"})
    EXPECT_FALSE(bridge::has_url_scheme(not_url)) << not_url;
  EXPECT_EQ(bridge::browser_argument("/p q", "/w"), "file:///p%20q");
  // A leading dash would be read as an option by the browser, so such a name is made absolute with
  // the working directory, which is encoded as well.
  EXPECT_EQ(bridge::browser_argument("-x", "/w d"), "file:///w%20d/-x");
  // With the root as working directory no second slash is put in.
  EXPECT_EQ(bridge::browser_argument("-x", "/"), "file:///-x");
  // Other relative names are passed on untouched, blanks included.
  EXPECT_EQ(bridge::browser_argument("a b.html", "/w"), "a b.html");
}

}  // namespace
}  // namespace hx
