// Positions inside the server are byte columns. A client that does not take
// UTF-8 columns counts UTF-16 code units; the positions of what it sends
// and of what it is sent are converted here, on the text of the file each
// one is in. Bytes that are not UTF-8 count one unit each (clients show
// them as one character).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/document_store.h"
#include "lsp/json_rpc.h"
#include "lsp/text_lines.h"

namespace qtav::lsp {

size_t utf16_column(std::string_view line, size_t byte_column);
size_t byte_column(std::string_view line, size_t utf16_column);

class PositionMap {
public:
    PositionMap(const DocumentStore& docs, bool utf16) : docs_(docs), utf16_(utf16) {}
    // Every {"line", "character"} object in `value`, each on the text of the
    // nearest "uri" around it (`uri` when none): to UTF-16 units, and every
    // "uri" of an open document spelt as the client opened it.
    void to_client(json& value, const std::string& uri);
    // And back to byte columns.
    void from_client(json& value, const std::string& uri);

private:
    struct Source {
        std::string own;  // a file not open, read from disk
        std::optional<TextLines> lines;
    };
    void walk(json& value, const std::string& uri, bool to_client);
    const TextLines* lines_of(const std::string& uri);
    const DocumentStore& docs_;
    bool utf16_;
    std::map<std::string, std::unique_ptr<Source>> sources_;
};

}  // namespace qtav::lsp
