/*
 * Compiles a source text with the translator inside this process and tells how the resulting
 * module differs from one read earlier. Both public compile functions go through
 * compile_in_memory, which builds the request, runs it and moves the outcome into a
 * CompiledSource. When events are asked for, read_pooling turns them into two parallel lists, the
 * pooled texts and the definition each belongs to. compare_modules then takes such a result,
 * settles the cheap cases first (failed compile, equal bytes), and only after that reads the new
 * module to name the parts that differ.
 */
#include "tools/qxdump/round_trip.h"

#include "translator/api.h"

namespace qxdump {

namespace {

// A definition's events begin with one DefinitionBegun for each name it
// defines and end with as many DefinitionEnded: the next DefinitionBegun
// after those begins the next definition. The prelude's (file -1) is not
// the main file's.
void read_pooling(std::vector<qtav::Event>& events, CompiledSource& result) {
    // A definition with two names gives Begun, Begun, Ended, Ended: the first Begun counts it and
    // sets open, the second finds open set and is passed over, so the number goes up once.
    int definition = -1;
    bool open = false;
    for (qtav::Event& e : events) {
        if (e.type == qtav::EventType::DefinitionBegun && e.span.file >= 0 && !open) {
            ++definition;
            open = true;
        } else if (e.type == qtav::EventType::DefinitionEnded) {
            open = false;
        } else if (e.type == qtav::EventType::TextPooled) {
            // The text is moved out of the event, so the events cannot be read for their texts
            // again afterwards. Both lists grow together and keep the same length.
            result.texts_pooled.push_back(std::move(e.text));
            result.pooled_in.push_back(open ? definition : -1);
        }
    }
}

CompiledSource compile_in_memory(const std::string& source, const std::vector<std::string>& options,
                                 const std::string& name, const std::optional<std::string>& include_path,
                                 bool events) {
    // In memory: the source is held for its bare name, as if it lay in the
    // working directory, so that the file name recorded under /T is that
    // name; the translator's messages stay in the result.
    qtav::CompileRequest request;
    std::vector<std::string> words = {"/E", "messages"};
    // The caller's options must stand before the file name, and the output name comes last.
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(name);
    words.push_back("recovered.qx");
    request.arguments = std::move(words);
    request.tavpath = include_path;
    request.want_events = events;
    // Only the exact name is answered with the held text; any other path gets nullopt. The lambda
    // refers to the caller's strings, so the request must not outlive this call.
    request.source_text = [&](std::string_view path) -> std::optional<std::string> {
        if (path == name) return source;
        return std::nullopt;
    };
    qtav::CompileResult compiled = qtav::compile(request);
    CompiledSource result;
    result.status = compiled.status;
    // After a failed compile the module and attributes stay empty, but the events that were
    // returned are still read.
    if (result.status == 0) {
        result.module = std::move(compiled.module);
        for (qtav::ModuleAttribute& a : compiled.attributes)
            result.attributes.push_back({a.name, std::move(a.value)});
    }
    read_pooling(compiled.events, result);
    return result;
}

}  // namespace

CompiledSource compile_source_text(const std::string& source, const std::vector<std::string>& options,
                                   const std::string& name, const std::optional<std::string>& include_path) {
    return compile_in_memory(source, options, name, include_path, false);
}

CompiledSource compile_candidate(const std::string& source) {
    return compile_in_memory(source, {}, "recovered.q", std::nullopt, true);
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
    // Attributes are compared before the bytes, because equal bytes return at once and would hide
    // a difference here.
    if (!same_attributes(again.attributes, original_attributes)) out.push_back("the extended attributes differ");
    if (again.module == original.bytes) return out;
    Module m;
    try {
        m = read_module(again.module);
    } catch (const ReadError& e) {
        out.push_back("the module compiled again does not read: " + e.message);
        return out;
    }
    // Bodies are paired by position, not by key: one body more in the middle shifts the later
    // pairs, and each shifted pair that differs is reported too.
    auto a = original.bodies.begin();
    auto b = m.bodies.begin();
    for (; a != original.bodies.end() && b != m.bodies.end(); ++a, ++b) {
        if (encode_body(a->second) == encode_body(b->second)) continue;
        out.push_back(a->second.owners.empty() ? "a body" : a->second.owners[0]);
    }
    if (original.bodies.size() != m.bodies.size()) out.push_back("the number of bodies differs");
    // Texts are keyed by their offset, so the same texts pooled in another order also count as
    // different.
    if (original.texts != m.texts) out.push_back("the string area differs (texts or their order)");
    if (original.links.size() != m.links.size()) {
        out.push_back("the link table differs in length");
    } else {
        for (size_t i = 0; i < m.links.size(); ++i) {
            const Link& x = original.links[i];
            const Link& y = m.links[i];
            if (x.kind != y.kind || x.name != y.name || x.value != y.value || x.mark != y.mark) {
                out.push_back("link entry " + std::to_string(i) + " differs");
                // One entry out of place tends to shift those after it, so only the first is
                // named.
                break;
            }
        }
    }
    // The bytes are known to differ here, so the list must not come back empty, which would mean
    // the two are the same.
    if (out.empty()) out.push_back("the module bytes differ");
    return out;
}

}  // namespace qxdump
