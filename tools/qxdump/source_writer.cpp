// The module's definitions in module order, each written the way the
// parser compiles it back: the definition line, the body's UNIVERSAL line,
// its statements. What the module does not record is chosen so that the
// source compiles to the same bytes:
// - constants are folded in the module and are written as their texts;
// - locals and parameters get generated names, locals in the order of
//   their numbers, which is the order the statements create them in;
// - a universal variable is declared in the body that made it: the first
//   that uses it, or an earlier one where the order of the link table and
//   of the string area (its name pooled when it was made) says so;
// - a keyset defined again leaves its old header and key definitions in
//   the code area, which are written again where they stand;
// - the operands of an operator that reads the same either way round stand
//   in the order of the stack, unless a new name must be read first or an
//   expression statement would not begin as one.
#include "tools/qxdump/source_plan.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>

#include "tools/qxdump/control_flow_recovery.h"
#include "tools/qxdump/expression_printer.h"
#include "tools/qxdump/link_order.h"
#include "tools/qxdump/module_definitions.h"
#include "tools/qxdump/source_names.h"
#include "tools/qxdump/text_quoting.h"
#include "translator/api.h"
#include "translator/codegen/instructions.h"
#include "translator/run/module_layout.h"
#include "translator/run/module_records.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

namespace {

constexpr size_t LINE_WIDTH = 100;  // lines are broken at marks beyond this
// Under /T statements without a record of their own join the line before,
// up to this width, so that the lines stay readable.
constexpr size_t JOINED_WIDTH = 200;
// Under /T a statement longer than TRACED_WIDTH is broken at its marks,
// the lines after the first taking lines its record does not name, and a
// statement joins a line only while that stays within TRACED_LINE_LIMIT:
// a line much longer could not be read at all (a window holds 10,240
// bytes).
constexpr size_t TRACED_WIDTH = 4000, TRACED_LINE_LIMIT = 8000;
constexpr int MAX_INDENT = 16;  // deeper statements are indented no further
constexpr uint8_t DEFAULT_EOF = 2, DEFAULT_INSERT_STATE = 1;

// The lines of the source. With line records (a module compiled with /T)
// every statement goes on the line its record names: lines are added up
// to it, and what has no record of its own joins the line before.
class Writer {
public:
    Writer(const SourceNames& names, bool layout) : names_(names), layout_(layout) {}

    // The lines, moved on where a long one would fall across the end of
    // the translator's source window.
    std::string text() const {
        std::string out;
        for (const std::string& l : lines_) out += l + "\n";
        if (open_end_) out.pop_back();
        return qtav::fit_lines_to_windows(out).text;
    }

    // Lines placed by their records, of those that have one.
    int records = 0, placed = 0;

    void line(int indent, const std::string& text, uint16_t recorded = 0) {
        std::string pad(static_cast<size_t>(std::min(indent, MAX_INDENT)) * 2, ' ');
        if (!layout_) {
            for (std::string& l : broken(text, pad, pad + "    ", LINE_WIDTH)) lines_.push_back(std::move(l));
            return;
        }
        close_end();
        std::vector<std::string> parts = broken(text, "", pad + "    ", TRACED_WIDTH);
        const std::string& plain = parts[0];
        if (recorded) ++records;
        const bool joins_room = !lines_.empty() && lines_.back().size() + 2 + plain.size() <= TRACED_LINE_LIMIT;
        if (recorded > lines_.size()) {
            while (lines_.size() + 1 < recorded) lines_.emplace_back();
            lines_.push_back(pad + plain);
            ++placed;
        } else if (joins_room && (recorded == lines_.size() ||
                                  (recorded == 0 && lines_.back().size() + plain.size() < JOINED_WIDTH))) {
            if (recorded) ++placed;
            std::string& last = lines_.back();
            last += (last.find_first_not_of(' ') == std::string::npos ? "" : "; ") + plain;
        } else {
            lines_.push_back(pad + plain);
        }
        for (size_t i = 1; i < parts.size(); ++i) lines_.push_back(std::move(parts[i]));
    }
    void blank() {
        if (!layout_) lines_.emplace_back();
    }

    void block(const std::vector<Statement>& list, int indent) {
        for (const Statement& s : list) statement(s, indent);
    }

    void statement(const Statement& s, int indent) {
        const uint16_t at = s.line;
        switch (s.kind) {
            case Statement::Kind::Expression: line(indent, expression(s.values[0]), at); break;
            case Statement::Kind::Assign:
                line(indent, names_.variable(s.ref) + " = " + expression(s.values[0]), at);
                break;
            case Statement::Kind::FieldAssign:
                line(indent,
                     (s.ref ? names_.variable(s.ref) : std::string()) + "." + SourceNames::field_name(s.field) +
                         " = " + expression(s.values[0]),
                     at);
                break;
            case Statement::Kind::SettingAssign:
                line(indent, SourceNames::lower(reserved_names[s.token].name()) + " = " + expression(s.values[0]),
                     at);
                break;
            case Statement::Kind::QuietShell: line(indent, "quiet_shell " + expression(s.values[0]), at); break;
            case Statement::Kind::Builtin: line(indent, builtin(s), at); break;
            case Statement::Kind::Parse: line(indent, parse(s), at); break;
            case Statement::Kind::Keys: line(indent, "keys " + names_.link_name(s.ref), at); break;
            case Statement::Kind::If: if_statement(s, indent); break;
            case Statement::Kind::While:
                line(indent, "while " + expression(s.values[0]) + " do", at);
                block(s.blocks[0], indent + 1);
                line(indent, "endwhile");
                break;
            case Statement::Kind::Loop:
                line(indent, "loop", at);
                block(s.blocks[0], indent + 1);
                line(indent, "endloop");
                break;
            case Statement::Kind::For: {
                std::string head = "for " + names_.variable(s.ref) + " = " + expression(s.values[0]) + " to " +
                                   expression(s.values[1]);
                const Expr& step = s.values[2];
                if (!(step.kind == Expr::Kind::Const && step.text == "1")) head += " by " + expression(step);
                line(indent, head, at);
                block(s.blocks[0], indent + 1);
                line(indent, "endfor");
                break;
            }
            case Statement::Kind::Leave: line(indent, "leave", at); break;
            case Statement::Kind::Iterate: line(indent, "iterate", at); break;
            case Statement::Kind::Return:
                line(indent, s.values.empty() ? "return" : "return " + expression(s.values[0]), at);
                break;
            case Statement::Kind::LineMark:
                // A record before something that compiled to nothing, the end
                // of the file mostly, which the lexer meets two lines after
                // the last line end, or one after it when the file ends
                // without one (or with a Ctrl-Z line): the lines up to it are
                // kept, and the last line end left off where that puts the
                // end on its line.
                if (layout_) {
                    close_end();
                    ++records;
                    while (lines_.size() + 2 < at) lines_.emplace_back();
                    if (lines_.size() + 2 == at) {
                        ++placed;
                    } else if (!lines_.empty() && lines_.size() + 1 == at) {
                        open_end_ = true;
                        ++placed;
                    }
                }
                break;
        }
    }

private:
    const SourceNames& names_;
    const bool layout_;
    std::vector<std::string> lines_;
    bool open_end_ = false;  // the text ends without its last line end

    // More follows an end mark that left the last line end off: it was not
    // the end, and the line end comes back.
    void close_end() {
        if (!open_end_) return;
        open_end_ = false;
        --placed;
    }

    // The text broken at its marks into lines: a line ends at the first
    // mark past `width`, and the lines after the first continue it
    // (behind the blank after the mark) with `more` before them.
    static std::vector<std::string> broken(const std::string& text, const std::string& first,
                                           const std::string& more, size_t width) {
        std::vector<std::string> out;
        std::string current = first;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != BREAK_MARK) {
                current += text[i];
                continue;
            }
            if (current.size() > width) {
                out.push_back(std::move(current));
                current = more;
                if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
            }
        }
        out.push_back(std::move(current));
        return out;
    }

    std::string expression(const Expr& e) const { return print_expression(e, names_); }

    // IF ... ELSEIF ...: an ELSE branch that is one IF statement alone
    // compiles the same as an ELSEIF.
    void if_statement(const Statement& s, int indent) {
        const Statement* at = &s;
        std::string keyword = "if ";
        uint16_t recorded = s.line;
        for (;;) {
            line(indent, keyword + expression(at->values[0]) + " then", recorded);
            recorded = 0;  // ELSEIF has no line record of its own
            block(at->blocks[0], indent + 1);
            if (!at->has_else) break;
            const std::vector<Statement>& other = at->blocks[1];
            if (other.size() == 1 && other[0].kind == Statement::Kind::If && other[0].line == 0) {
                at = &other[0];
                keyword = "elseif ";
                continue;
            }
            line(indent, "else");
            block(other, indent + 1);
            break;
        }
        line(indent, "endif");
    }

    std::string builtin(const Statement& s) const {
        std::string out = SourceNames::lower(reserved_names[s.token].name());
        for (size_t i = 0; i < s.arguments.size(); ++i) {
            const BuiltinArgument& a = s.arguments[i];
            out += i ? std::string(",") + BREAK_MARK + " " : " ";
            if (a.omitted) continue;
            out += a.by_value ? expression(a.value) : names_.variable(a.ref);
        }
        return out;
    }

    std::string parse(const Statement& s) const {
        std::string out = s.parse_arg ? "parse arg" : "parse value " + expression(s.values[0]) + " with";
        for (const ParseItem& item : s.items) {
            out += " ";
            switch (item.kind) {
                case ParseItem::Kind::Target:
                    out += item.ref == PLACEHOLDER_REF ? "." : names_.variable(item.ref);
                    break;
                case ParseItem::Kind::Literal: out += quote_text(item.text); break;
                case ParseItem::Kind::PatternVar:
                    out += '(';
                    out += names_.variable(item.ref);
                    out += ')';
                    break;
                case ParseItem::Kind::Column: out += std::to_string(item.number); break;
                case ParseItem::Kind::Relative:
                    out += item.number < 0 ? '-' : '+';
                    out += std::to_string(item.number < 0 ? -item.number : item.number);
                    break;
            }
        }
        return out;
    }
};

std::string key_name(uint16_t word) {
    for (int token = 32; token < TOKEN_COUNT; ++token)
        if ((reserved_names[token].kind & KEY) && reserved_names[token].word == word)
            return SourceNames::lower(reserved_names[token].name());
    throw ReadError{"key code " + std::to_string(word) + " has no key name"};
}

std::string key_list(const Definition& d) {
    std::string out;
    for (const KeyEntry& e : d.keys) {
        if (!out.empty()) out += ", ";
        if ((e.word & 0xFF00) == qtav::KeyEntry::RANGE_MARK) {
            const uint16_t first = e.word & 0xFF, last = e.last.value_or(0);
            if (first == 0 || first == ' ' || last == 0 || last > 255)
                throw ReadError{"key range at " + offset_text(e.offset) + " no key list spells"};
            out += quote_text(std::string(1, static_cast<char>(first))) + "-" +
                   quote_text(std::string(1, static_cast<char>(last)));
        } else if (e.word > 0 && e.word < 256 && e.word != ' ') {
            out += quote_text(std::string(1, static_cast<char>(e.word)));
        } else {
            out += key_name(e.word);
        }
    }
    return out;
}

// Spells the DEFC names of one module. The pool keeps only the first 28
// characters of a longer name, while its hash chain was chosen by the
// whole name: characters are added behind the 28 kept ones (and cut off
// again by the translator) until the name hashes to the same chain.
// Commands alike in their kept characters were different symbols, in
// different symbol buckets: each gets characters of its own.
class CommandNames {
public:
    std::string spell(const std::string& pooled, int bucket, std::vector<std::string>& notes) {
        const std::string kept = SourceNames::lower(pooled);
        auto fits = [&](unsigned sum) {
            return static_cast<int>(sum % COMMAND_BUCKET_COUNT) == bucket &&
                   !written_.count({kept, sum % SYMBOL_BUCKET_COUNT});
        };
        const unsigned base = code_sum(kept);
        if (fits(base)) return take(kept, base);
        if (kept.size() == KEPT)
            for (const auto& [added, run] : runs())
                if (fits((base + added) & 0xFFFF)) return take(kept + run, (base + added) & 0xFFFF);
        notes.push_back("defc " + kept + ": no name of its hash chain " + std::to_string(bucket));
        return kept;
    }

private:
    static constexpr size_t KEPT = 28, MOST_ADDED = 16;
    // The names spelt so far, by their kept characters and symbol bucket.
    std::set<std::pair<std::string, unsigned>> written_;

    // The hash of a name: the sum of its upper-cased character codes.
    static unsigned code_sum(const std::string& name) {
        unsigned sum = 0;
        for (char c : name) sum += static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return sum & 0xFFFF;
    }

    std::string take(const std::string& name, unsigned sum) {
        written_.insert({name.substr(0, KEPT), sum % SYMBOL_BUCKET_COUNT});
        return name;
    }

    // Runs of characters to add, one for each total of their codes that
    // MOST_ADDED characters reach, shortest first. The same for every
    // module: built once, as the first name that needs it is spelt (a
    // search that writes a source hundreds of times would build it again
    // for each).
    static const std::vector<std::pair<unsigned, std::string>>& runs() {
        static const std::vector<std::pair<unsigned, std::string>> table = [] {
            std::vector<std::pair<unsigned, std::string>> out;
            static const std::string chars = "abcdefghijklmnopqrstuvwxyz0123456789_";
            std::set<unsigned> reached{0};
            std::vector<std::pair<unsigned, std::string>> level{{0, ""}};
            for (size_t length = 1; length <= MOST_ADDED; ++length) {
                std::vector<std::pair<unsigned, std::string>> next;
                for (const auto& [sum, run] : level)
                    for (char c : chars) {
                        const unsigned total = sum + code_sum(std::string(1, c));
                        if (reached.insert(total).second) next.emplace_back(total, run + c);
                    }
                out.insert(out.end(), next.begin(), next.end());
                level = std::move(next);
            }
            return out;
        }();
        return table;
    }
};

// Parameter i is 9238 + 2i; its bit of the mask (the first parameter's the
// highest) is set when it is passed by value.
std::string parameters(const Body& body, const SourceNames& names) {
    const int n = body.header.args;
    if (n == 0) return "";
    std::string out = "(";
    for (int i = 1; i <= n; ++i) {
        if (i > 1) out += ", ";
        const bool by_value = (body.header.mask >> (n - i)) & 1;
        out += (by_value ? "" : "var ") + names.variable(static_cast<uint16_t>(FIRST_PARAMETER_REF - 2 + 2 * i));
    }
    return out + ")";
}

std::string comment_of(const std::vector<Attribute>& attributes, bool& found) {
    found = false;
    for (const Attribute& a : attributes) {
        if (a.name != COMMENTS_ATTRIBUTE_NAME || a.value.size() < 4) continue;
        const size_t n = static_cast<size_t>(a.value[2] | a.value[3] << 8);
        if (a.value.size() < 4 + n) continue;
        found = true;
        return std::string(a.value.begin() + 4, a.value.begin() + 4 + static_cast<std::ptrdiff_t>(n));
    }
    return "";
}

}  // namespace

SourcePlan plan_source(const Module& m) {
    SourcePlan plan;
    std::vector<Definition>& defs = plan.defs;
    defs = collect_definitions(m);
    uint16_t empty_text = 0;
    for (const auto& [offset, text] : m.texts)
        if (text.empty()) empty_text = offset;
    for (Definition& d : defs) {
        if (!has_body(d)) continue;
        d.statements = recover_statements(d.body, frame_of(d, empty_text), m.texts);
    }
    order_new_names_first(m, defs);
    // One source holds the lines of one file: the records of the file that
    // has the most of them are kept, those of included files are dropped.
    std::map<uint16_t, int> records_per_file;
    std::function<void(std::vector<Statement>&, bool)> records = [&](std::vector<Statement>& list, bool keep_one) {
        for (Statement& s : list) {
            if (s.line) {
                plan.line_records = true;
                if (!keep_one)
                    ++records_per_file[s.line_file];
                else if (s.line_file != records_per_file.begin()->first)
                    s.line = 0;
            }
            for (auto& b : s.blocks) records(b, keep_one);
        }
    };
    for (Definition& d : defs) records(d.statements, false);
    if (records_per_file.size() > 1) {
        auto most = std::max_element(records_per_file.begin(), records_per_file.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        const std::pair<uint16_t, int> kept = *most;
        records_per_file = {kept};
        for (Definition& d : defs) records(d.statements, true);
    }
    place_universals(m, defs, plan.notes);
    return plan;
}

namespace {

// The last definition written, if any: the prelude's keyset is not.
const Definition* last_written(const std::vector<Definition>& defs) {
    for (auto d = defs.rbegin(); d != defs.rend(); ++d)
        if (!d->prelude) return &*d;
    return nullptr;
}

bool ends_in_a_body(const std::vector<Definition>& defs) {
    const Definition* last = last_written(defs);
    return last && has_body(*last);
}

// Whether the last body ran into the end of the file: its last record is
// the one the end makes, before nothing.
bool ends_in_a_body_to_the_end(const std::vector<Definition>& defs) {
    const Definition* last = last_written(defs);
    return last && has_body(*last) && !last->statements.empty() &&
           last->statements.back().kind == Statement::Kind::LineMark;
}

}  // namespace

RecoveredSource print_source(const Module& m, const std::vector<Attribute>& attributes, const SourcePlan& plan) {
    RecoveredSource result;
    result.line_records = plan.line_records;
    result.notes = plan.notes;
    const std::vector<Definition>& defs = plan.defs;
    SourceNames names(m);
    Writer w(names, result.line_records);
    CommandNames commands;
    // The settings and the comment compile to no code. They go first, where
    // with line records they share the first line with what follows. With
    // line records, a last body that did not run into the end of the file
    // (the end records a line of its own) was ended by something that
    // compiles to nothing, and they go after it instead; `set eof` with the
    // module's value ends it where nothing else is to be written.
    const bool body_to_the_end = ends_in_a_body_to_the_end(defs);
    auto module_settings = [&](bool to_end_a_body) {
        bool has_comment = false;
        std::string comment = comment_of(attributes, has_comment);
        if (has_comment) {
            w.line(0, "ea_comment " + print_expression(Expr{Expr::Kind::Const, comment, 0, 0, 0, {}}, names));
            w.blank();
        }
        const bool eof = (m.set_options & 0xFF) != DEFAULT_EOF;
        const bool insert_state = (m.set_options >> 8) != DEFAULT_INSERT_STATE;
        if (eof || (to_end_a_body && !has_comment && !insert_state))
            w.line(0, "set eof = " + std::to_string(m.set_options & 0xFF));
        if (insert_state) w.line(0, "set insert_state = " + std::to_string(m.set_options >> 8));
    };
    const bool settings_last = result.line_records && ends_in_a_body(defs) && !body_to_the_end;
    if (!settings_last) module_settings(false);

    for (const Definition& d : defs) {
        switch (d.kind) {
            case Definition::Kind::Main: w.line(0, "defmain"); break;
            case Definition::Kind::Event: w.line(0, d.keyword); break;
            case Definition::Kind::Procedure:
                w.line(0, "defproc " + names.link_name(d.link) + parameters(d.body, names));
                break;
            case Definition::Kind::Command: {
                std::string head = "defc ";
                for (size_t i = 0; i < d.names.size(); ++i)
                    head += (i ? ", " : "") + commands.spell(m.texts.at(d.names[i]), d.buckets[i], result.notes);
                w.line(0, head);
                break;
            }
            case Definition::Kind::Keyset: {
                if (d.prelude) continue;
                std::string head = "defkeys " + names.link_name(d.link);
                if (!(d.flags & 1)) head += " new";
                if (d.flags & 2) head += " clear";
                w.line(0, head);
                w.blank();
                continue;
            }
            case Definition::Kind::Key: w.line(0, "def " + key_list(d) + " ="); break;
        }
        if (!d.universals.empty() || d.star) {
            std::string decl = "universal ";
            for (size_t i = 0; i < d.universals.size(); ++i)
                decl += (i ? std::string(",") + BREAK_MARK + " " : "") + names.link_name(d.universals[i]);
            if (d.star) decl += d.universals.empty() ? "*" : ", *";
            w.line(1, decl);
        }
        w.block(d.statements, 1);
        w.blank();
    }
    if (settings_last) module_settings(true);
    if (result.line_records) {
        result.notes.push_back(std::string(LINE_RECORDS_NOTE) + std::to_string(w.placed) + " of " +
                               std::to_string(w.records) + " line records on their lines");
    }
    result.text = w.text();
    return result;
}

}  // namespace qxdump
