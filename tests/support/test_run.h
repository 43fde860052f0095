// A compile run with its fixed buffers, for tests that emit code and write
// modules without a source: texts and link entries are placed directly.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "translator/codegen/module_image.h"
#include "translator/driver/compile_run.h"
#include "translator/symbols/link_table.h"

namespace qtav::testing {

struct TestRun {
    std::unique_ptr<CompileRun> owned = std::make_unique<CompileRun>();
    CompileRun& run = *owned;
    std::unique_ptr<uint8_t[]> code_block{new uint8_t[CODE_BUFFER_SIZE]()};
    std::unique_ptr<uint8_t[]> image_block{new uint8_t[MODULE_LIMIT]()};
    std::string source_text = "\n  top\n";

    TestRun() {
        run.pool_block.reset(new uint8_t[POOL_SIZE]());
        run.code.bytes = code_block.get();
        run.pool.area = run.pool_block.get();
        run.image.bytes = image_block.get();
        allocate_link_table(run);
        // A source position, for messages that show an excerpt.
        run.source.window = source_text.data();
        run.source.current.line_start = source_text.data() + 1;
        run.source.current.cursor = source_text.data() + 5;
        run.source.current.line = 1;
        std::strcpy(run.source.current.file_name, "t.q");
        prepare_header(run);
    }

    // Places a text in the pool as the pool does: length word and bytes,
    // directly below the previous text.
    uint16_t text(std::string_view s) {
        run.pool.free = static_cast<uint16_t>(run.pool.free - (s.size() + 2));
        uint8_t* p = run.pool.area + run.pool.free;
        p[0] = static_cast<uint8_t>(s.size());
        p[1] = static_cast<uint8_t>(s.size() >> 8);
        std::memcpy(p + 2, s.data(), s.size());
        return run.pool.free;
    }

    uint16_t link(LinkKind kind, std::string_view name, uint32_t value = 0, uint8_t mark = 0) {
        uint16_t index = ++run.links.count;
        run.links.entries[index] = LinkEntry{value, text(name), static_cast<uint8_t>(kind), mark};
        return index;
    }

    std::vector<uint8_t> code() const { return {run.code.bytes, run.code.bytes + run.code.code_length}; }
};

}  // namespace qtav::testing
