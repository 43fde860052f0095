#include "tools/qtav_fmt/compile_text.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "translator/driver/compile_run.h"
#include "translator/driver/diagnostics.h"

namespace qtav::fmt {

namespace {

// The working directory of one run, given back when it ends.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) {
        char buf[4096];
        if (::getcwd(buf, sizeof buf)) saved_ = buf;
        entered_ = !dir.empty() && ::chdir(dir.c_str()) == 0;
    }
    ~InDirectory() {
        if (entered_ && !saved_.empty() && ::chdir(saved_.c_str()) != 0) {
        }
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::string saved_;
    bool entered_ = false;
};

}  // namespace

CompiledText compile_text(const std::string& text, const CompileOptions& options) {
    CompiledText out;
    InDirectory cwd(options.working_directory);
    auto run = std::make_unique<CompileRun>();
    CompileRun& r = *run;
    r.embedding.check_only = true;
    r.driver.message_handle = EMBEDDED_MESSAGE_HANDLE;
    const std::string main_name = options.file_name.empty() ? "stdin.q" : options.file_name;
    r.embedding.source_text = [&](std::string_view name) -> std::optional<std::string_view> {
        if (name == main_name) return std::string_view(text);
        return std::nullopt;
    };
    r.embedding.output = [&](int handle, std::string_view bytes) {
        if (handle == EMBEDDED_MESSAGE_HANDLE) out.message += bytes;
    };
    std::vector<std::string> words = {"qtav"};
    for (const std::string& d : options.defines) words.push_back("/D" + d);
    words.push_back("--");
    words.push_back(main_name);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    try {
        compile_run(r, static_cast<int>(argv.size()), argv.data());
        out.status = 0;
        const uint32_t total = r.image.module_offset + (static_cast<uint32_t>(r.links.count) + 1) * LinkEntry::SIZE;
        out.module.assign(r.image.bytes, r.image.bytes + total);
        if (r.image.comment) out.module.insert(out.module.end(), r.image.comment->begin(), r.image.comment->end());
    } catch (const CompileError& e) {
        out.status = e.number;
        if (out.message.empty()) out.message = message_text(r, static_cast<Msg>(e.number));
    }
    SourceInput& in = r.source;
    if (in.current.handle >= 0) platform::close_file(in.current.handle);
    for (int k = 0; k < in.include_depth && k < MAX_INCLUDE_DEPTH; ++k)
        if (in.include_stack[k].handle >= 0 && in.include_stack[k].handle != in.current.handle)
            platform::close_file(in.include_stack[k].handle);
    return out;
}

}  // namespace qtav::fmt
