// write_source: the plan written, compiled again and, where the bytes
// differ, searched for the choices that give them back.
#include <pthread.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "tools/qxdump/order_search.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_plan.h"
#include "tools/qxdump/source_writer.h"
#include "tools/qxdump/traced_compare.h"

namespace qxdump {

namespace {

// The first line record the source keeps names the file it was read
// from; the source compiled again under that name (where it is a plain
// file name) pools the same text.
std::string traced_file_name(const Module& m, const std::vector<Statement>& list) {
    for (const Statement& s : list) {
        if (s.line) {
            auto name = m.texts.find(s.line_file);
            return name == m.texts.end() ? std::string() : name->second;
        }
        for (const auto& b : s.blocks)
            if (std::string n = traced_file_name(m, b); !n.empty()) return n;
    }
    return "";
}

std::string name_to_compile_as(const Module& m, const SourcePlan& plan) {
    const std::string fallback = "recovered.q";
    std::string name;
    for (const Definition& d : plan.defs)
        if (name = traced_file_name(m, d.statements); !name.empty()) break;
    const bool plain = !name.empty() && name.size() <= 64 && name[0] != '.' && name[0] != '-' &&
                       name.find('.') != std::string::npos && name != "recovered.qx" && name != "messages" &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '_' || c == '.' || c == '-';
                       });
    return plain ? name : fallback;
}

// Under /T the source is compiled with /T too and compared but for the
// line records, which one file cannot always keep where they were. When it
// does not compile, no count of records placed is given.
RecoveredSource checked_traced_source(const Module& m, const std::vector<Attribute>& attributes,
                                      const SourcePlan& plan, RecoveredSource first) {
    CompiledSource again = compile_source_text(first.text, {"/T"}, name_to_compile_as(m, plan));
    first.compiles = 1;
    first.differences = compare_modules_but_line_records(m, attributes, again);
    if (again.status != 0)
        std::erase_if(first.notes, [](const std::string& n) { return n.starts_with(LINE_RECORDS_NOTE); });
    return first;
}

RecoveredSource write_checked_source(const Module& m, const std::vector<Attribute>& attributes) {
    SourcePlan plan = plan_source(m);
    RecoveredSource first = print_source(m, attributes, plan);
    if (first.line_records) return checked_traced_source(m, attributes, plan, std::move(first));
    first.differences = compare_modules(m, attributes, compile_source_text(first.text));
    first.compiles = 1;
    if (first.differences.empty()) return first;
    return search_order(m, attributes, std::move(plan), std::move(first));
}

// Recovering and writing recurse once per level of nesting, and the
// translator nests statements as deep as a body's 65,279 bytes allow (some
// 10,000 levels): the work runs on a thread with a stack that holds that.
constexpr size_t WRITER_STACK = size_t{512} << 20;

struct WriterJob {
    const Module* module;
    const std::vector<Attribute>* attributes;
    RecoveredSource result;
    std::exception_ptr error;
};

void* run_writer(void* p) {
    WriterJob& job = *static_cast<WriterJob*>(p);
    try {
        job.result = write_checked_source(*job.module, *job.attributes);
    } catch (...) {
        job.error = std::current_exception();
    }
    return nullptr;
}

}  // namespace

RecoveredSource write_source(const Module& m, const std::vector<Attribute>& attributes) {
    WriterJob job{&m, &attributes, {}, nullptr};
    pthread_attr_t attr;
    pthread_t thread;
    bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, WRITER_STACK) == 0 &&
                   pthread_create(&thread, &attr, run_writer, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!started) return write_checked_source(m, attributes);
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
    return std::move(job.result);
}

}  // namespace qxdump
