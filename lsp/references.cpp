#include "lsp/references.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>

#include "lsp/text_lines.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qtav::lsp {

namespace {

constexpr size_t SYMBOL_NAME_CHARS = MAX_NAME;  // the symbol table tells names apart by these
constexpr int HIGHLIGHT_TEXT = 1;               // DocumentHighlightKind

// A prefix and a name as the symbol table keeps it (upper case, cut),
// built in one string: a run has tens of thousands of keys.
std::string key_of(std::string_view prefix, std::string_view name) {
    std::string key;
    const size_t n = std::min(name.size(), SYMBOL_NAME_CHARS);
    key.reserve(prefix.size() + n);
    key.append(prefix);
    for (char c : name.substr(0, n)) key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return key;
}

// A name as the symbol table keeps it.
std::string stored_name(std::string_view name) { return key_of({}, name); }

// The kind letter of a NameUsed event's key.
char use_kind(const Event& e) {
    if (e.kind == USED_CONSTANT) return 'N';
    if (e.kind == USED_UNIVERSAL) return 'U';
    if (e.kind == USED_PROCEDURE) return 'P';
    if (e.kind == USED_KEYSET) return 'K';
    return e.kind == USED_LOCAL ? 'L' : 'A';
}

// The key of a place: a local's and a parameter's name the run's definition
// and the variable's number.
std::string place_key(const EventPlace& p) {
    char prefix[32] = {p.kind, ':'};
    char* end = prefix + 2;
    if (p.kind == 'L' || p.kind == 'A') {
        end = std::to_chars(end, prefix + 14, p.definition).ptr;
        *end++ = ':';
        end = std::to_chars(end, prefix + 30, p.event.number).ptr;
        *end++ = ':';
    }
    return key_of(std::string_view(prefix, static_cast<size_t>(end - prefix)), p.event.name);
}

// The name a key is of.
std::string key_name(const std::string& key) { return key.substr(key.rfind(':') + 1); }

// Texts and line tables of the files an answer names, read once.
class Sources {
public:
    Sources(Workspace& ws, const std::map<std::string, std::string>* texts = nullptr) : ws_(ws), texts_(texts) {}
    const TextLines* lines(const std::string& path) {
        auto& slot = files_[path];
        if (!slot) {
            slot = std::make_unique<File>();
            if (texts_ && texts_->count(path))
                slot->text = texts_->at(path);
            else if (auto t = text_of(path, ws_.docs))
                slot->text = std::move(*t);
            slot->lines = std::make_unique<TextLines>(slot->text);
        }
        return slot->lines.get();
    }
    const std::string& text(const std::string& path) {
        lines(path);
        return files_[path]->text;
    }
    json range(const NamePlace& p) {
        const TextLines* l = lines(p.path);
        auto [line, column] = l->position(static_cast<size_t>(p.begin));
        auto [end_line, end_column] = l->position(static_cast<size_t>(p.end));
        return range_json(static_cast<int>(line), static_cast<int>(column), static_cast<int>(end_line),
                          static_cast<int>(end_column));
    }

private:
    struct File {
        std::string text;
        std::unique_ptr<TextLines> lines;
    };
    Workspace& ws_;
    const std::map<std::string, std::string>* texts_;
    std::map<std::string, std::unique_ptr<File>> files_;
};

// An event as the proof of a rename compares it: its type, kind, number
// and texts, with the new name taken for the old one; a pooled text's
// offset is left out (a longer or shorter name moves the texts after it).
std::string event_shape(const Event& e, const RenamedName& renamed) {
    auto same = [&](const std::string& text) {
        const std::string stored = stored_name(text);
        return stored == renamed.new_stored ? renamed.old_stored : stored;
    };
    const int number = e.type == EventType::TextPooled ? 0 : e.number;
    return std::to_string(static_cast<int>(e.type)) + "|" + e.kind + "|" + std::to_string(number) + "|" +
           same(e.name) + "|" + same(e.text);
}

// The runs asked and the key of the name at the request's position in each
// of those that read the document.
struct Located {
    std::vector<NameRun> runs;
    std::vector<bool> reads_document;  // by run
    std::vector<std::string> keys;     // by run; empty: not there
    const NamePlace* place = nullptr;  // the name at the position, in the first run that has it
};

Located locate(Workspace& ws, const json& params, const std::vector<std::string>& mains) {
    Document& doc = ws.document(params);
    const json& position = params.at("position");
    const int line = position.at("line").get<int>(), character = position.at("character").get<int>();
    Located found;
    TextLines lines(doc.text);
    if (line < 0 || character < 0 || static_cast<size_t>(line) >= lines.count()) return found;
    const long long offset =
        static_cast<long long>(lines.offset(static_cast<size_t>(line), static_cast<size_t>(character)));
    std::set<std::string> asked;
    for (const std::string& main : mains) {
        if (!asked.insert(main).second) continue;
        NameRun run = name_run(main, ws);
        bool reads_it = false;
        for (const std::string& f : run.files) reads_it = reads_it || f == doc.path;
        found.reads_document.push_back(reads_it);
        found.runs.push_back(std::move(run));
    }
    found.keys.resize(found.runs.size());
    std::set<std::string> declared_in;  // of a name of the module: the files that declare it
    for (size_t i = 0; i < found.runs.size(); ++i) {
        if (!found.reads_document[i]) continue;
        for (const NamePlace& p : found.runs[i].places) {
            if (p.path != doc.path || offset < p.begin || offset > p.end) continue;
            found.keys[i] = p.key;
            if (!found.place) found.place = &p;
            break;
        }
        if (found.keys[i].empty() || found.keys[i][0] == 'L' || found.keys[i][0] == 'A') continue;
        for (const NamePlace& p : found.runs[i].places)
            if (p.declaration && p.key == found.keys[i]) declared_in.insert(p.path);
    }
    // Runs that do not read the document but read the file that declares
    // the name see the same name.
    if (!found.place) return found;
    for (size_t i = 0; i < found.runs.size(); ++i) {
        if (found.reads_document[i]) continue;
        for (const std::string& f : found.runs[i].files)
            if (declared_in.count(f)) found.keys[i] = found.place->key;
    }
    return found;
}

// Every place of the located name, each once, in file and byte order.
std::vector<NamePlace> places_of(const Located& found) {
    std::map<std::pair<std::string, long long>, NamePlace> all;
    for (size_t i = 0; i < found.runs.size(); ++i) {
        if (found.keys[i].empty()) continue;
        for (const NamePlace& p : found.runs[i].places)
            if (p.key == found.keys[i]) {
                auto [it, fresh] = all.emplace(std::make_pair(p.path, p.begin), p);
                if (!fresh) it->second.declaration = it->second.declaration || p.declaration;
            }
    }
    std::vector<NamePlace> out;
    for (auto& [where, p] : all) out.push_back(std::move(p));
    return out;
}

// Why `new_name` cannot replace the located name, or nothing.
std::string refusal(Workspace& ws, const Located& found, const std::vector<NamePlace>& places,
                    const std::string& new_name) {
    // The new name must be one identifier token, not a reserved word.
    int tokens = 0;
    bool identifier = false;
    scan_every_branch(new_name, [&](const ScannedToken& t) {
        if (t.code == TK_END_OF_FILE || t.code == TK_END_OF_STATEMENT) return false;
        ++tokens;
        identifier = t.code == TK_IDENTIFIER && t.end == static_cast<long long>(new_name.size());
        return false;
    });
    if (tokens != 1 || !identifier) {
        bool word = !new_name.empty();
        for (char c : new_name) word = word && is_name_byte(c);
        return tokens == 1 && word ? "'" + new_name + "' is a reserved word of Q"
                                   : "'" + new_name + "' is not a valid name";
    }
    const std::string old_stored = key_name(found.place->key);
    const std::string stored = stored_name(new_name);
    if (stored == old_stored) return {};
    // Any other name a run knows with the same first characters would clash,
    // hide or be hidden: the symbol table would take them for one.
    for (size_t i = 0; i < found.runs.size(); ++i)
        for (const NamePlace& p : found.runs[i].places)
            if (key_name(p.key) == stored) {
                const std::string why = new_name.size() > SYMBOL_NAME_CHARS || stored.size() != new_name.size()
                                            ? " (names are told apart by their first 28 characters)"
                                            : "";
                return "'" + new_name + "' would clash with the name used at " + p.path + why;
            }
    // A place that spells the name but that no run compiled (a COMPILE IF
    // branch passed over, or text after an error) would be left behind.
    std::set<std::pair<std::string, long long>> compiled;
    std::set<std::string> files;
    for (const NameRun& run : found.runs)
        for (const NamePlace& p : run.places) compiled.insert({p.path, p.begin});
    for (const NamePlace& p : places) files.insert(p.path);
    Sources sources(ws);
    for (const std::string& path : files) {
        const std::string& text = sources.text(path);
        std::string left;
        scan_every_branch(text, [&](const ScannedToken& t) {
            if (t.code == TK_IDENTIFIER && stored_name(t.text) == old_stored) {
                const long long begin = t.end - static_cast<long long>(t.text.size());
                if (!compiled.count({path, begin}) && left.empty()) {
                    auto [line, column] = sources.lines(path)->position(static_cast<size_t>(begin));
                    left = path + ":" + std::to_string(line + 1) + ":" + std::to_string(column + 1);
                }
            }
            return false;
        });
        if (!left.empty()) return "a use at " + left + " lies in text that is not compiled";
    }
    return {};
}

}  // namespace

std::vector<bool> main_files(const CompileResult& result, const std::string& main) {
    const std::string dir = folder_of(main);
    std::vector<bool> is_main;
    for (const std::string& f : result.event_files) is_main.push_back(normal_path(f, dir) == main);
    return is_main;
}

void for_each_place(const CompileResult& result, const std::function<void(const EventPlace&)>& each) {
    int definition = 0;
    // The locals and parameters met so far, by definition and number: the
    // first use is the declaration.
    std::unordered_set<long long> seen;
    for (const Event& e : result.events) {
        if (e.span.file < 0 || static_cast<size_t>(e.span.file) >= result.event_files.size() || e.span.begin < 0)
            continue;
        EventPlace place{e, 0, definition, true};
        switch (e.type) {
            case EventType::DefinitionBegun:
                place.definition = ++definition;
                place.kind = e.kind == "DEFPROC" ? 'P' : e.kind == "DEFC" ? 'C' : e.kind == "DEFKEYS" ? 'K' : 0;
                break;
            case EventType::ConstantDefined: place.kind = 'N'; break;
            case EventType::UniversalDeclared: place.kind = 'U'; break;
            case EventType::NameUsed:
                place.kind = use_kind(e);
                place.declaration =
                    (place.kind == 'L' || place.kind == 'A') &&
                    seen.insert(static_cast<long long>(definition) << 32 | static_cast<uint32_t>(e.number)).second;
                break;
            default: break;
        }
        if (place.kind) each(place);
    }
}

NameRun name_run(const std::string& main, Workspace& ws, const std::map<std::string, std::string>* texts,
                 const RenamedName* renamed, bool tokens) {
    NameRun run;
    run.main = main;
    CompileResult result = compile_with_events(main, ws.docs, ws.settings, texts, tokens);
    run.compiled = result.status == 0;
    const std::string dir = folder_of(main);
    std::vector<std::string> paths;
    for (const std::string& f : result.event_files) paths.push_back(normal_path(f, dir));
    run.files.push_back(main);
    for (const std::string& p : paths)
        if (p != main) run.files.push_back(p);
    const std::vector<bool> is_main = main_files(result, main);
    run.tokens.reserve(result.tokens.size());
    run.places.reserve(result.events.size());
    for (const TokenRecord& t : result.tokens)
        if (t.file >= 0 && static_cast<size_t>(t.file) < paths.size() && is_main[static_cast<size_t>(t.file)])
            run.tokens.push_back({t.begin, t.end(), t.code});
    if (renamed)
        for (const Event& e : result.events) run.shape.push_back(event_shape(e, *renamed));
    for_each_place(result, [&](const EventPlace& p) {
        const Event& e = p.event;
        run.places.push_back(
            {paths[static_cast<size_t>(e.span.file)], e.span.begin, e.span.end, place_key(p), p.declaration});
    });
    return run;
}

json find_references(Workspace& ws, const json& params, const std::vector<std::string>& mains) {
    Located found = locate(ws, params, mains);
    json out = json::array();
    const bool declarations =
        !params.contains("context") || params["context"].value("includeDeclaration", true) != false;
    Sources sources(ws);
    for (const NamePlace& p : places_of(found))
        if (declarations || !p.declaration)
            out.push_back({{"uri", ws.docs.uri_of(p.path)}, {"range", sources.range(p)}});
    return out;
}

json document_highlight(Workspace& ws, const json& params, const std::vector<std::string>& mains) {
    const std::string path = ws.document(params).path;
    Located found = locate(ws, params, mains);
    json out = json::array();
    Sources sources(ws);
    for (const NamePlace& p : places_of(found))
        if (p.path == path) out.push_back({{"range", sources.range(p)}, {"kind", HIGHLIGHT_TEXT}});
    return out;
}

json prepare_rename(Workspace& ws, const json& params, const std::vector<std::string>& mains) {
    Located found = locate(ws, params, mains);
    if (!found.place) return nullptr;
    Sources sources(ws);
    const std::string& text = sources.text(found.place->path);
    return {{"range", sources.range(*found.place)},
            {"placeholder", text.substr(static_cast<size_t>(found.place->begin),
                                        static_cast<size_t>(found.place->end - found.place->begin))}};
}

json rename_symbol(Workspace& ws, const json& params, const std::vector<std::string>& mains) {
    if (!params.contains("newName") || !params["newName"].is_string())
        throw RpcError{error_code::INVALID_PARAMS, "rename needs a newName text"};
    const std::string new_name = params["newName"];
    Located found = locate(ws, params, mains);
    if (!found.place) throw RpcError{error_code::REQUEST_FAILED, "no name to rename here"};
    std::vector<NamePlace> places = places_of(found);
    if (std::string why = refusal(ws, found, places, new_name); !why.empty())
        throw RpcError{error_code::REQUEST_FAILED, "rename refused: " + why};
    // The edited texts, each file's places replaced from its end.
    std::map<std::string, std::string> edited;
    Sources sources(ws);
    json changes = json::object();
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        if (!edited.count(it->path)) edited[it->path] = sources.text(it->path);
        edited[it->path].replace(static_cast<size_t>(it->begin), static_cast<size_t>(it->end - it->begin),
                                 new_name);
    }
    for (const NamePlace& p : places)
        changes[ws.docs.uri_of(p.path)].push_back({{"range", sources.range(p)}, {"newText", new_name}});
    // The proof: every run the rename touches compiles as before, to the
    // same events once the new name is taken for the old one.
    const RenamedName renamed{key_name(found.place->key), stored_name(new_name)};
    for (const NameRun& run : found.runs) {
        bool touched = false;
        for (const std::string& f : run.files) touched = touched || edited.count(f);
        if (!touched) continue;
        NameRun before = name_run(run.main, ws, nullptr, &renamed);
        NameRun after = name_run(run.main, ws, &edited, &renamed);
        if (before.compiled != after.compiled || before.shape != after.shape)
            throw RpcError{error_code::REQUEST_FAILED,
                           "rename refused: " + run.main + " would no longer compile to the same code"};
    }
    return {{"changes", changes}};
}

}  // namespace qtav::lsp
