// Requests run at once in several threads must give, field for field, the
// results they give one after the other; ThreadSanitizer (this program's
// build) ends the run on any access the threads share without order.
//
// Usage: qtav_thread_check PROJECT_DIR
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "translator/api.h"

namespace {

// Everything a result says, as one text, so that two results compare at once.
std::string summary(const qtav::CompileResult& r) {
    std::ostringstream s;
    s << r.status << '|' << r.standard_output << '|' << r.error_file << '|' << r.message_text << '|' << r.place.path
      << ':' << r.place.line << ':' << r.place.column << ':' << r.place.width << '|' << r.depfile_text << '|';
    for (const auto& step : r.include_chain) s << step.statement.path << '@' << step.directive_end << ';';
    for (const auto& f : r.files_read) s << f << ';';
    for (const auto& n : r.notes) s << n.path << ':' << n.line << ':' << n.text << ';';
    s << std::string(r.module.begin(), r.module.end()) << '|' << r.events.size();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qtav_thread_check PROJECT_DIR\n");
        return 2;
    }
    const std::string examples = std::string(argv[1]) + "/examples";
    // The examples from disk in their folder, and held texts with errors in
    // an include, in a /D text and in a missing file.
    std::map<std::string, std::string> held = {
        {"/held/a.q", "compiler_msg first\ninclude 'b.q'\n"},
        {"/held/b.q", "defmain\r\n  y = (\r\n"},
        {"/held/c.q", "include 'nosuch.q'\r\n"},
    };
    std::vector<qtav::CompileRequest> requests;
    for (const char* name : {"commands.q", "keys.q", "hello.q", "tracing.q"}) {
        qtav::CompileRequest r;
        r.working_directory = examples;
        r.main_file = name;
        r.line_records = true;
        r.want_events = true;
        requests.push_back(r);
    }
    for (const char* name : {"a.q", "c.q"}) {
        qtav::CompileRequest r;
        r.working_directory = "/held";
        r.main_file = name;
        r.source_text = [&held](std::string_view path) -> std::optional<std::string> {
            auto it = held.find(std::string(path));
            if (it == held.end()) return std::nullopt;
            return it->second;
        };
        requests.push_back(r);
    }
    requests.push_back(requests[0]);
    requests.back().defines = {"X=("};

    std::vector<std::string> alone;
    for (const auto& r : requests) alone.push_back(summary(qtav::compile(r)));

    constexpr int THREADS = 4;
    std::vector<std::vector<std::string>> together(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Each thread starts at another request, so that different
            // requests overlap.
            for (size_t i = 0; i < requests.size(); ++i)
                together[t].push_back(summary(qtav::compile(requests[(i + t) % requests.size()])));
        });
    }
    for (std::thread& t : threads) t.join();
    int failures = 0;
    for (int t = 0; t < THREADS; ++t)
        for (size_t i = 0; i < requests.size(); ++i)
            if (together[t][i] != alone[(i + t) % requests.size()]) {
                std::fprintf(stderr, "request %zu in thread %d gave another result\n", (i + t) % requests.size(),
                             t);
                ++failures;
            }
    if (alone[0].rfind("0|", 0) != 0 || alone[4].rfind("55|", 0) != 0) {
        std::fprintf(stderr, "the requests did not give the outcomes they stand for\n");
        ++failures;
    }
    std::printf("%zu requests, %d threads: %s\n", requests.size(), THREADS, failures ? "differences" : "the same");
    return failures ? 1 : 0;
}
