#include "tools/qxdump/round_trip.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "translator/driver/compile_run.h"

namespace qxdump {

namespace {

// Standard output pointed at /dev/null while the translator runs: its
// COMPILER_MSG lines and chain diagnostics always go there.
class QuietOutput {
public:
    QuietOutput() {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = dup(1);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~QuietOutput() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, 1);
            close(saved_);
        }
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved_ = -1;
};

// A temporary directory, removed with what it holds.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qxdump-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDirectory() {
        for (const std::string& f : files_) unlink((path_ + "/" + f).c_str());
        if (!path_.empty()) rmdir(path_.c_str());
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) {
        files_.push_back(name);
        return path_ + "/" + name;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

// The working directory is the scratch directory while the translator
// runs, so that the file name it records under /T is the bare name.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& dir) {
        char buf[4096];
        if (getcwd(buf, sizeof buf)) saved_ = buf;
        ok_ = chdir(dir.c_str()) == 0;
    }
    ~WorkingDirectory() {
        if (ok_ && !saved_.empty() && chdir(saved_.c_str()) != 0) std::perror("qxdump: working directory");
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

}  // namespace

CompiledSource compile_source_text(const std::string& source, const std::vector<std::string>& options,
                                   const std::string& name) {
    CompiledSource result;
    ScratchDirectory dir;
    if (dir.path().empty()) throw ReadError{"cannot make a temporary directory to compile in"};
    const std::string source_path = dir.file(name);
    const std::string module_path = dir.file("recovered.qx");
    dir.file("messages");
    {
        std::ofstream out(source_path, std::ios::binary);
        out << source;
        if (!out) throw ReadError{"cannot write the source to compile"};
    }
    // Names relative to the scratch directory: a word that begins with '/'
    // would be an option.
    std::vector<std::string> words = {"qtav", "/E", "messages"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(name);
    words.push_back("recovered.qx");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    {
        WorkingDirectory cwd(dir.path());
        if (!cwd.ok()) throw ReadError{"cannot enter the temporary directory"};
        QuietOutput quiet;
        result.status = qtav::compile_run(static_cast<int>(argv.size()), argv.data());
    }
    if (result.status == 0) {
        result.module = read_file(module_path);
        result.attributes = read_attributes(module_path);
    }
    return result;
}

bool same_attributes(const std::vector<Attribute>& a, const std::vector<Attribute>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
    return true;
}

std::vector<std::string> compare_modules(const Module& original, const std::vector<Attribute>& original_attributes,
                                         const CompiledSource& again) {
    std::vector<std::string> out;
    if (again.status != 0) {
        out.push_back("the recovered source does not compile (message " + std::to_string(again.status) + ")");
        return out;
    }
    if (!same_attributes(again.attributes, original_attributes)) out.push_back("the extended attributes differ");
    if (again.module == original.bytes) return out;
    Module m;
    try {
        m = read_module(again.module);
    } catch (const ReadError& e) {
        out.push_back("the module compiled again does not read: " + e.message);
        return out;
    }
    auto a = original.bodies.begin();
    auto b = m.bodies.begin();
    for (; a != original.bodies.end() && b != m.bodies.end(); ++a, ++b) {
        if (encode_body(a->second) == encode_body(b->second)) continue;
        out.push_back(a->second.owners.empty() ? "a body" : a->second.owners[0]);
    }
    if (original.bodies.size() != m.bodies.size()) out.push_back("the number of bodies differs");
    if (original.texts != m.texts) out.push_back("the string area differs (texts or their order)");
    if (original.links.size() != m.links.size()) {
        out.push_back("the link table differs in length");
    } else {
        for (size_t i = 0; i < m.links.size(); ++i) {
            const Link& x = original.links[i];
            const Link& y = m.links[i];
            if (x.kind != y.kind || x.name != y.name || x.value != y.value || x.mark != y.mark) {
                out.push_back("link entry " + std::to_string(i) + " differs");
                break;
            }
        }
    }
    if (out.empty()) out.push_back("the module bytes differ");
    return out;
}

}  // namespace qxdump
