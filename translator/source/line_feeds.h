// Counting the line feeds of a stretch of text, sixteen bytes at a time.
#pragma once
#include <cstdint>

namespace qtav {

struct LineFeeds {
    uint32_t count;
    const char* last;  // the last one, nullptr when there is none
};

LineFeeds count_line_feeds(const char* begin, const char* end);

}  // namespace qtav
