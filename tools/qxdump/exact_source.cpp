// write_source: the plan written, compiled again and, where the bytes
// differ, searched for the choices that give them back.
#include <pthread.h>

#include <exception>
#include <utility>

#include "tools/qxdump/order_search.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/source_plan.h"
#include "tools/qxdump/source_writer.h"

namespace qxdump {

namespace {

RecoveredSource write_checked_source(const Module& m, const std::vector<Attribute>& attributes) {
    SourcePlan plan = plan_source(m);
    RecoveredSource first = print_source(m, attributes, plan);
    // Under /T the records name the original files: there the lines are
    // what is reported, not the bytes.
    if (first.line_records) return first;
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
