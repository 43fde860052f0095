// The translator as a library: a request run on texts held in memory or on
// the files of a directory that is not the process's working directory,
// with the search lists the request gives, and what its result says.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"
#include "translator/api.h"

namespace qtav {
namespace {

// The descriptors open in this process.
std::set<std::string> open_descriptors() {
    std::set<std::string> fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') fds.insert(e->d_name);
        closedir(d);
    }
    return fds;
}

struct Library : ::testing::Test {
    testing::TempDir dir;
    std::map<std::string, std::string> held;  // host path -> text
    CompileRequest request;

    void SetUp() override {
        request.working_directory = dir.path.string();
        request.source_text = [this](std::string_view path) -> std::optional<std::string> {
            auto it = held.find(std::string(path));
            if (it == held.end()) return std::nullopt;
            return it->second;
        };
    }
    void hold(const std::string& name, const std::string& text) { held[dir.file(name)] = text; }
    CompileResult compile_main(const std::string& name) {
        request.main_file = name;
        return compile(request);
    }
};

TEST_F(Library, HeldTextIsReadInsteadOfTheFileAndNothingIsWritten) {
    testing::write_file(dir.file("a.q"), "defmain\r\n  x = )\r\n");
    hold("a.q", "defmain\r\n  x = 1\r\n");
    // Neither an error file nor a dependency file, whatever asks for them.
    request.arguments = {"/E", "err.txt", "--", "a.q"};
    request.environment = {{"QTAV_DEPFILE", "a.d"}};
    CompileResult r = compile(request);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.q"});  // no a.qx, a.d or err.txt
    EXPECT_EQ(r.error_file_name, "err.txt");
    EXPECT_NE(r.error_file.find(" compiling ...\r\n"), std::string::npos);
    EXPECT_EQ(r.standard_output, "");
    EXPECT_EQ(r.output_file, "a.qx");
    EXPECT_EQ(r.depfile_text, "a.qx: a.q\n");
    EXPECT_EQ(r.files_read, std::vector<std::string>{dir.file("a.q")});
    // A module: the header, then the code; the type attribute "QX File".
    ASSERT_GT(r.module.size(), 382u);
    ASSERT_FALSE(r.attributes.empty());
    EXPECT_EQ(r.attributes[0].name, ".TYPE");
    EXPECT_EQ(std::string(r.attributes[0].value.begin() + 4, r.attributes[0].value.end()), "QX File");
}

TEST_F(Library, ErrorInAHeldIncludeWithItsPlaceChainAndNotes) {
    hold("a.q", "compiler_msg first\ninclude 'b.q'\n");
    testing::write_file(dir.file("b.q"), "defmain\r\n  y = 1\r\n");
    hold("b.q", "defmain\r\n  y = (\r\n");  // the editor's unsaved text
    CompileResult r = compile_main("a.q");
    EXPECT_EQ(r.status, 55);
    EXPECT_EQ(r.message_number, 55);
    EXPECT_EQ(r.message_text, "Invalid expression");
    EXPECT_TRUE(r.has_place);
    EXPECT_FALSE(r.in_define_option);
    EXPECT_EQ(r.place.path, dir.file("b.q"));
    EXPECT_EQ(r.place.line, 2);
    EXPECT_EQ(r.place.column, 7);
    ASSERT_EQ(r.include_chain.size(), 1u);
    EXPECT_EQ(r.include_chain[0].statement.path, dir.file("a.q"));
    EXPECT_EQ(r.include_chain[0].statement.line, 2);
    EXPECT_EQ(r.include_chain[0].statement.column, 1);
    // Just past "include 'b.q'", which starts at byte 19 of a.q.
    EXPECT_GE(r.include_chain[0].directive_end, 19 + 13);
    EXPECT_LE(r.include_chain[0].directive_end, 19 + 14);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].path, dir.file("a.q"));
    EXPECT_EQ(r.notes[0].line, 1);
    EXPECT_EQ(r.notes[0].text, "  Msg:  first");
    EXPECT_NE(r.standard_output.find("Invalid expression"), std::string::npos);
    EXPECT_TRUE(r.module.empty());
}

// A view is asked before the held texts; a file it does not give comes
// from them, and one neither gives from the disk.
TEST_F(Library, HeldViewIsAskedBeforeTheHeldTexts) {
    const std::string main_text = "include 'b.q'\ninclude 'c.q'\n";
    hold("a.q", "defmain\n  x = (\n");
    hold("b.q", "defmain\n  y = 1\n");
    testing::write_file(dir.file("c.q"), "defproc p\n  z = (\n");
    std::vector<std::string> asked;
    request.source_view = [&](std::string_view path) -> std::optional<std::string_view> {
        asked.emplace_back(path);
        if (path == dir.file("a.q")) return std::string_view(main_text);
        return std::nullopt;
    };
    CompileResult r = compile_main("a.q");
    EXPECT_EQ(asked, (std::vector<std::string>{dir.file("a.q"), dir.file("b.q"), dir.file("c.q")}));
    EXPECT_EQ(r.status, 55);
    EXPECT_EQ(r.place.path, dir.file("c.q"));
    EXPECT_EQ(r.place.line, 2);
}

// Held texts are read through the window as files are: a main file of
// several windows whose includes, held or on disk, stand inside its later
// windows compiles to the module its files on disk give.
TEST_F(Library, HeldTextsLongerThanAWindowCompileAsTheirFiles) {
    std::string main_text = "defmain\n";
    for (int i = 0; i < 3000; ++i) {
        main_text += "  x" + std::to_string(i % 50) + " = " + std::to_string(i) + "\n";
        if (i == 1200) main_text += "include 'b.q'\n";
        if (i == 2500) main_text += "include 'c.q'\n";
    }
    const std::string b = "defproc pb\n  return 'b'\ndefc cb\n  sayerror pb()\n";
    const std::string c = "defproc pc\n  return 'c'\n";
    testing::write_file(dir.file("a.q"), main_text);
    testing::write_file(dir.file("b.q"), b);
    testing::write_file(dir.file("c.q"), c);
    request.source_text = nullptr;
    const CompileResult from_disk = compile_main("a.q");
    ASSERT_EQ(from_disk.status, 0) << from_disk.message_text;
    hold("b.q", b);
    request.source_text = [this](std::string_view path) -> std::optional<std::string> {
        auto it = held.find(std::string(path));
        if (it == held.end()) return std::nullopt;
        return it->second;
    };
    request.source_view = [&](std::string_view path) -> std::optional<std::string_view> {
        if (path == dir.file("a.q")) return std::string_view(main_text);
        return std::nullopt;
    };
    std::filesystem::remove(dir.file("a.q"));
    std::filesystem::remove(dir.file("b.q"));
    const CompileResult held_run = compile_main("a.q");
    ASSERT_EQ(held_run.status, 0) << held_run.message_text;
    EXPECT_EQ(held_run.module, from_disk.module);
}

TEST_F(Library, MessagesWithoutAPlace) {
    hold("a.q", "include 'nosuch.q'\r\n");
    CompileResult r = compile_main("a.q");
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(r.message_text, "Unable to open input file: nosuch.q");
    EXPECT_FALSE(r.has_place);
    request.defines = {"X=("};
    r = compile_main("a.q");
    EXPECT_TRUE(r.in_define_option);
}

TEST_F(Library, SearchListsComeFromTheRequestNotTheEnvironment) {
    for (const char* sub : {"wrong", "right", "last"}) std::filesystem::create_directory(dir.path / sub);
    testing::write_file(dir.file("wrong/inc.q"), "defmain\r\n  x = (\r\n");
    testing::write_file(dir.file("right/inc.q"), "defmain\r\n  x = 1\r\n");
    testing::write_file(dir.file("last/inc.q"), "defmain\r\n  x = 2\r\n");
    hold("a.q", "include 'inc.q'\r\n");
    setenv("TAVPATH", dir.file("wrong").c_str(), 1);
    EXPECT_EQ(compile_main("a.q").status, 206) << "the process's TAVPATH is not read";
    request.tavpath = "wrong";  // relative: from the working directory
    CompileResult r = compile_main("a.q");
    EXPECT_EQ(r.status, 55);
    EXPECT_EQ(r.place.path, dir.file("wrong/inc.q"));
    request.tavpath = std::nullopt;
    request.environment = {{"MINE", "right"}};
    request.arguments = {"/PMINE", "a.q"};
    EXPECT_EQ(compile_main("a.q").status, 0);
    request.arguments.reset();
    request.dpath = dir.file("nowhere");
    request.program_directory = dir.file("last");
    r = compile_main("a.q");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files_read.back(), dir.file("last/inc.q"));
    EXPECT_EQ(find_include(request, "inc.q"), dir.file("last/inc.q"));
    unsetenv("TAVPATH");
}

TEST_F(Library, WrittenFilesLandInTheWorkingDirectory) {
    testing::write_file(dir.file("a.q"), "defmain\r\n  x = 1\r\n");
    request.source_text = nullptr;
    const std::vector<uint8_t> in_memory = compile_main("a.q").module;
    request.write_files = true;
    request.arguments = {"/E", "err.txt", "--depfile=a.d", "a.q"};
    CompileResult r = compile(request);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.d", "a.q", "a.qx", "err.txt"}));
    EXPECT_EQ(testing::file_bytes(dir.file("a.qx")), in_memory);
    EXPECT_EQ(testing::file_text(dir.file("a.d")), "a.qx: a.q\n");
    EXPECT_NE(testing::file_text(dir.file("err.txt")).find(" compiling ...\r\n"), std::string::npos);
}

// A held text is read where it lies, window by window; after an INCLUDE
// the including file's window is read again from it. Texts of several
// windows, with includes inside and after the first window, give what the
// same files on disk give: the module, or the message and its place.
TEST_F(Library, HeldTextsAcrossWindowsReadAsTheirFilesOnDisk) {
    auto lines = [](int n, const std::string& line) {
        std::string text;
        for (int i = 0; i < n; ++i) text += line;
        return text;
    };
    const std::string b_text = lines(1500, "  b = 2\r\n");  // about 15 KB: two windows
    struct Case {
        const char* what;
        std::string a_text;
        bool compiles;
    };
    const Case cases[] = {
        {"an include in the second window",
         "defmain\r\n" + lines(1200, "  x = 1\r\n") + "  include 'b.q'\r\n" + lines(3000, "  y = 3\r\n"), true},
        {"two includes, the second past the third window",
         "defmain\r\n  include 'b.q'\r\n" + lines(2500, "  x = 1\r\n") + "  include 'b.q'\r\n" +
             lines(100, "  y = 3\r\n"),
         true},
        {"an error after the include, four windows in",
         "defmain\r\n" + lines(1200, "  x = 1\r\n") + "  include 'b.q'\r\n" + lines(3000, "  y = 3\r\n") +
             "  z = )\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::write_file(dir.file("a.q"), c.a_text);
        testing::write_file(dir.file("b.q"), b_text);
        held.clear();
        const CompileResult on_disk = compile_main("a.q");
        ASSERT_EQ(on_disk.status == 0, c.compiles) << on_disk.message_text;
        hold("a.q", c.a_text);
        hold("b.q", b_text);
        const CompileResult in_memory = compile_main("a.q");
        EXPECT_EQ(in_memory.status, on_disk.status);
        EXPECT_EQ(in_memory.module, on_disk.module);
        EXPECT_EQ(in_memory.place.line, on_disk.place.line);
        EXPECT_EQ(in_memory.place.column, on_disk.place.column);
        EXPECT_EQ(in_memory.place.offset, on_disk.place.offset);
    }
}

TEST_F(Library, NoDescriptorIsLeftOpenWhateverTheOutcome) {
    testing::write_file(dir.file("b.q"), "defmain\r\n  y = (\r\n");
    testing::write_file(dir.file("c.q"), "include 'nosuch.q'\r\n");
    testing::write_file(dir.file("d.q"), "include 'b.q'\r\n");
    hold("a.q", "include 'c.q'\r\n");
    const std::set<std::string> before = open_descriptors();
    for (const char* main : {"a.q", "b.q", "c.q", "d.q", "nosuch.q"}) {
        for (bool write : {false, true}) {
            request.write_files = write;
            request.arguments = std::vector<std::string>{"/E", "err.txt", main};
            EXPECT_NE(compile(request).status, 0) << main;
            EXPECT_EQ(open_descriptors(), before) << main << (write ? " written" : " in memory");
        }
    }
}

// Every run seeds RC and ".", pools the empty text and "1", then the
// prelude opens EDIT_KEYS: a module's first texts and entries, whatever
// its source. A client that models the order of the rest starts from
// these, and must see them change with the translator.
TEST(RunStart, TheSeedsTheParsersTextsAndThePreludeKeyset) {
    const RunStart start = run_start();
    EXPECT_EQ(start.texts, (std::vector<std::string>{"RC", ".", "", "1", "EDIT_KEYS"}));
    EXPECT_EQ(start.link_names, (std::vector<std::string>{"RC", ".", "EDIT_KEYS"}));
}

}  // namespace
}  // namespace qtav
