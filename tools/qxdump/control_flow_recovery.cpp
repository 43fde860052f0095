#include "tools/qxdump/control_flow_recovery.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

#include "tools/qxdump/expression_recovery.h"
#include "translator/codegen/instructions.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

namespace {

constexpr int64_t NONE = -1;
constexpr uint16_t REST_COLUMN = 32767;  // a target that takes the rest of the string
// Deeper code is refused, not recursed into; the translator's bodies of at
// most 65,279 bytes nest less deep (the writer's thread has the stack for it).
constexpr int MAX_NESTING = 30000;

[[noreturn]] void fail_at(uint32_t at, const std::string& what) {
    char where[32];
    std::snprintf(where, sizeof where, "0x%06x", at);
    throw ReadError{"code at " + std::string(where) + ": " + what};
}

// The loop a statement stands in: ITERATE jumps to `start`, LEAVE to `exit`.
struct LoopContext {
    int64_t start = NONE;
    int64_t exit = NONE;
    int counted = 0;  // enclosing FOR loops, left one by one by RETURN
};

// How a statement list ended.
struct ListEnd {
    bool else_jump = false;  // at the jump that ends a THEN branch
    int64_t else_target = NONE;
};

class Recovery {
public:
    Recovery(const Body& body, const BodyFrame& frame, const std::map<uint16_t, std::string>& texts)
        : code_(body.code), frame_(frame), texts_(texts), body_start_(body.offset) {
        for (const DecodedInstruction& in : code_) offsets_.push_back(in.offset);
        offsets_.push_back(body.undecoded);
        for (size_t b = 0; b < code_.size(); ++b)
            if (code_[b].code == OP_JUMP && jump_target(b) <= int64_t{code_[b].offset})
                back_jumps_[jump_target(b)].push_back(b);
    }

    std::vector<Statement> run() {
        size_t end = body_end();
        std::vector<Statement> out;
        size_t i = 0;
        ListEnd how;
        if (!parse_list(i, end, LoopContext{}, NONE, out, how, 0) || i != end)
            fail_at(offset(furthest_), "no statement compiles to this code");
        return out;
    }

private:
    const std::vector<DecodedInstruction>& code_;
    const BodyFrame& frame_;
    const std::map<uint16_t, std::string>& texts_;
    const int64_t body_start_;
    std::vector<uint32_t> offsets_;                      // of each instruction, and the end
    size_t furthest_ = 0;                                // the furthest statement start tried, for the message
    std::map<int64_t, std::vector<size_t>> back_jumps_;  // target -> jumps back to it, in order
    // Lists already tried that no shape explains.
    std::map<std::tuple<size_t, size_t, int64_t, int64_t, int, int64_t>, bool> failed_;

    uint32_t offset(size_t i) const { return offsets_[i]; }
    size_t size() const { return code_.size(); }

    // The index of the instruction at module offset `at`, if one starts there.
    std::optional<size_t> index_at(int64_t at, size_t from, size_t to) const {
        size_t lo = from, hi = to + 1;
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (offsets_[mid] < at)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo <= to && offsets_[lo] == at) return lo;
        return std::nullopt;
    }

    // Jump target of jump or jump_if_false at i: the operand's own offset
    // plus its displacement.
    int64_t jump_target(size_t i) const {
        const DecodedInstruction& in = code_[i];
        return within_body(int64_t{in.offset} + 1 + static_cast<int16_t>(in.operands[0].value));
    }

    // Displacements are 16-bit sums within a definition, so a forward jump
    // of more than 32,767 bytes reads as a negative one: the target is the
    // place in the body that the 16-bit sum designates.
    int64_t within_body(int64_t target) const {
        while (target < body_start_) target += 0x10000;
        while (target > offsets_.back() && target - 0x10000 >= body_start_) target -= 0x10000;
        return target;
    }

    bool is_jump(size_t i) const { return i < size() && code_[i].code == OP_JUMP; }

    // The body ends with return, or with the empty text and
    // return_value_proc for procedures and DEFLOAD.
    size_t body_end() const {
        if (frame_.return_opcode == OP_RETURN_VALUE_PROC) {
            if (size() < 2 || code_[size() - 1].code != OP_RETURN_VALUE_PROC ||
                code_[size() - 2].code != OP_PUSH_STRING ||
                code_[size() - 2].operands[0].value != frame_.empty_text)
                fail_at(offset(size() ? size() - 1 : 0), "the body does not end with its empty return value");
            return size() - 2;
        }
        if (size() < 1 || code_[size() - 1].code != OP_RETURN)
            fail_at(offset(size() ? size() - 1 : 0), "the body does not end with return");
        return size() - 1;
    }

    // statement_list over the instructions [i, end). `else_limit` is set
    // for a THEN branch: a forward jump as its last instruction, reaching no
    // further than else_limit, is then the jump over the ELSE part.
    bool parse_list(size_t& i, size_t end, const LoopContext& loop, int64_t else_limit, std::vector<Statement>& out,
                    ListEnd& how, int depth) {
        auto key = std::make_tuple(i, end, loop.start, loop.exit, loop.counted, else_limit);
        if (failed_.count(key)) return false;
        if (depth > MAX_NESTING) fail_at(offset(i), "statements nested too deeply to recover");
        size_t start = i;
        std::vector<Statement> list;
        uint16_t line = 0, file = 0;
        while (i < end) {
            const DecodedInstruction& in = code_[i];
            if (in.code == OP_SOURCE_LINE) {
                // A LOOP's back jump leads to the line record of the first
                // statement of its body.
                Statement loop_statement;
                if (try_loop(i, end, loop, loop_statement, depth)) {
                    loop_statement.line = line;
                    loop_statement.line_file = file;
                    line = 0;
                    list.push_back(std::move(loop_statement));
                    continue;
                }
                if (line) list.push_back(line_mark(line, file));
                line = static_cast<uint16_t>(in.operands[1].value);
                file = static_cast<uint16_t>(in.operands[0].value);
                ++i;
                continue;
            }
            if (else_limit != NONE && i + 1 == end && is_jump(i)) {
                int64_t target = jump_target(i);
                if (target >= offset(end) && target <= else_limit && target != loop.exit) {
                    how.else_jump = true;
                    how.else_target = target;
                    ++i;
                    break;
                }
            }
            Statement s;
            if (!parse_statement(i, end, loop, s, depth)) {
                failed_[key] = true;
                i = start;
                return false;
            }
            s.line = line;
            s.line_file = file;
            line = 0;
            list.push_back(std::move(s));
        }
        if (line) list.push_back(line_mark(line, file));
        for (Statement& s : list) out.push_back(std::move(s));
        return true;
    }

    static Statement line_mark(uint16_t line, uint16_t file) {
        Statement s;
        s.kind = Statement::Kind::LineMark;
        s.line = line;
        s.line_file = file;
        return s;
    }

    bool parse_statement(size_t& i, size_t end, const LoopContext& loop, Statement& s, int depth) {
        furthest_ = std::max(furthest_, i);
        if (try_loop(i, end, loop, s, depth)) return true;
        ExpressionStack stack(texts_);
        size_t k = i;
        while (k < end && stack.take(code_[k])) ++k;
        if (k >= end) return false;
        const DecodedInstruction& in = code_[k];
        std::vector<Expr> values = stack.take_all();
        auto simple = [&](Statement::Kind kind, size_t count) {
            if (values.size() != count) return false;
            s.kind = kind;
            s.values = std::move(values);
            i = k + 1;
            return true;
        };
        switch (in.code) {
            case OP_EXECUTE: return simple(Statement::Kind::Expression, 1);
            case OP_ASSIGN:
                s.ref = static_cast<uint16_t>(in.operands[0].value);
                return simple(Statement::Kind::Assign, 1);
            case OP_ASSIGN_FIELD:
                s.ref = static_cast<uint16_t>(in.operands[0].value);
                s.field = static_cast<uint8_t>(in.operands[1].value);
                return simple(Statement::Kind::FieldAssign, 1);
            case OP_QUIET_SHELL: return simple(Statement::Kind::QuietShell, 1);
            case OP_ACTIVATE_KEYSET:
                s.ref = static_cast<uint16_t>(in.operands[0].value);
                return simple(Statement::Kind::Keys, 0);
            case OP_CALL:
                s.token = TK_CALL;
                if (values.size() != 1) return false;
                s.arguments.push_back(BuiltinArgument{true, false, std::move(values[0]), 0});
                s.kind = Statement::Kind::Builtin;
                i = k + 1;
                return true;
            case OP_PARSE_BEGIN:
                if (values.size() != 1) return false;
                return parse_template(i, k, end, std::move(values[0]), s);
            case OP_JUMP_IF_FALSE:
                if (values.size() != 1) return false;
                return parse_if(i, k, end, loop, std::move(values[0]), s, depth);
            case OP_FOR_INIT:
                if (values.size() != 3) return false;
                return parse_for(i, k, end, loop, std::move(values), s, depth);
            case OP_JUMP:
                if (!values.empty()) return false;
                if (jump_target(k) == loop.start && loop.start != NONE) {
                    s.kind = Statement::Kind::Iterate;
                } else if (jump_target(k) == loop.exit && loop.exit != NONE) {
                    s.kind = Statement::Kind::Leave;
                } else {
                    return false;
                }
                i = k + 1;
                return true;
            case OP_FOR_END:
            case OP_RETURN:
            case OP_RETURN_VALUE_PROC:
            case OP_RETURN_VALUE_COMMAND:
                if (!values.empty() && in.code == OP_FOR_END) return false;
                return parse_return(i, end, loop, s);
            default: break;
        }
        if (int token = setting_token_for_assign(in.code)) {
            s.token = token;
            return simple(Statement::Kind::SettingAssign, 1);
        }
        if (in.shape && in.shape->builtin && in.shape->statement) return parse_builtin(i, k, std::move(values), s);
        return false;
    }

    // RETURN: one for_end per enclosing FOR loop, then the value and the
    // body's return instruction.
    bool parse_return(size_t& i, size_t end, const LoopContext& loop, Statement& s) {
        size_t k = i;
        int for_ends = 0;
        while (k < end && code_[k].code == OP_FOR_END) ++k, ++for_ends;
        ExpressionStack stack(texts_);
        while (k < end && stack.take(code_[k])) ++k;
        if (k >= end || code_[k].code != frame_.return_opcode) return false;
        std::vector<Expr> values = stack.take_all();
        const bool with_value = frame_.return_opcode != OP_RETURN;
        if (values.size() != (with_value ? 1u : 0u)) return false;
        if (for_ends != loop.counted) return false;
        s.kind = Statement::Kind::Return;
        s.for_ends = for_ends;
        if (with_value && !(values[0].kind == Expr::Kind::Const && values[0].text.empty()))
            s.values.push_back(std::move(values[0]));
        i = k + 1;
        return true;
    }

    // A loop begins at i when a later jump leads back to i: WHILE when the
    // statement at i is a condition whose jump_if_false leaves behind that
    // back jump, else LOOP. Jumps back to the start of the enclosing loop
    // may instead be its ITERATEs, so a failed try there is no failure.
    bool try_loop(size_t& i, size_t end, const LoopContext& loop, Statement& s, int depth) {
        const int64_t here = offset(i);
        std::vector<size_t> backs;
        if (auto it = back_jumps_.find(here); it != back_jumps_.end())
            for (size_t b : it->second)
                if (b >= i && b < end) backs.push_back(b);
        for (size_t n = backs.size(); n-- > 0;) {
            const size_t b = backs[n];
            LoopContext inner{here, offset(b + 1), loop.counted};
            // WHILE: condition, jump_if_false to the exit.
            ExpressionStack stack(texts_);
            size_t k = i;
            while (k < b && stack.take(code_[k])) ++k;
            if (k < b && code_[k].code == OP_JUMP_IF_FALSE && stack.size() == 1 && jump_target(k) == inner.exit) {
                size_t j = k + 1;
                std::vector<Statement> body;
                ListEnd how;
                if (parse_list(j, b, inner, NONE, body, how, depth + 1) && j == b) {
                    s.kind = Statement::Kind::While;
                    s.values = stack.take_all();
                    s.blocks.push_back(std::move(body));
                    i = b + 1;
                    return true;
                }
            }
            size_t j = i;
            std::vector<Statement> body;
            ListEnd how;
            if (b > i && parse_list(j, b, inner, NONE, body, how, depth + 1) && j == b) {
                s.kind = Statement::Kind::Loop;
                s.blocks.push_back(std::move(body));
                i = b + 1;
                return true;
            }
            if (b == i) {
                // An empty LOOP: the back jump alone.
                s.kind = Statement::Kind::Loop;
                s.blocks.emplace_back();
                i = b + 1;
                return true;
            }
        }
        return false;
    }

    // IF cond THEN list {ELSEIF cond THEN list} [ELSE list] ENDIF: each
    // jump_if_false reaches the next branch; a THEN branch followed by
    // another ends with a jump to the end of the whole statement.
    bool parse_if(size_t& i, size_t jf, size_t end, const LoopContext& loop, Expr condition, Statement& s,
                  int depth) {
        const int64_t false_target = jump_target(jf);
        auto f = index_at(false_target, jf + 1, end);
        if (!f) return false;
        size_t j = jf + 1;
        std::vector<Statement> then_list;
        ListEnd how;
        if (!parse_list(j, *f, loop, offset(end), then_list, how, depth + 1) || j != *f) return false;
        s.kind = Statement::Kind::If;
        s.values.push_back(std::move(condition));
        s.blocks.push_back(std::move(then_list));
        if (!how.else_jump) {
            i = *f;
            return true;
        }
        auto x = index_at(how.else_target, *f, end);
        if (!x) return false;
        size_t e = *f;
        std::vector<Statement> else_list;
        ListEnd else_how;
        if (!parse_list(e, *x, loop, NONE, else_list, else_how, depth + 1) || e != *x) return false;
        s.has_else = true;
        s.blocks.push_back(std::move(else_list));
        i = *x;
        return true;
    }

    // start, limit, step; for_init var, (for_next), (exit); for_next; body;
    // jump back to for_next; for_end at the exit.
    bool parse_for(size_t& i, size_t init, size_t end, const LoopContext& loop, std::vector<Expr> values,
                   Statement& s, int depth) {
        const DecodedInstruction& in = code_[init];
        const int64_t exit = within_body(int64_t{in.offset} + 5 + static_cast<int16_t>(in.operands[2].value));
        if (init + 1 >= end || code_[init + 1].code != OP_FOR_NEXT) return false;
        auto x = index_at(exit, init + 2, end);
        if (!x || *x >= end || code_[*x].code != OP_FOR_END) return false;
        const size_t back = *x - 1;
        if (back < init + 2 || !is_jump(back) || jump_target(back) != offset(init + 1)) return false;
        LoopContext inner{offset(init + 1), exit, loop.counted + 1};
        size_t j = init + 2;
        std::vector<Statement> body;
        ListEnd how;
        if (!parse_list(j, back, inner, NONE, body, how, depth + 1) || j != back) return false;
        s.kind = Statement::Kind::For;
        s.ref = static_cast<uint16_t>(in.operands[0].value);
        s.values = std::move(values);
        s.blocks.push_back(std::move(body));
        i = *x + 1;
        return true;
    }

    // The argument-mode byte as the translator holds it at argument a: one
    // bit further to the left for each comma, all gone after eight.
    static uint8_t argument_mode(uint8_t aux, int a) { return a < 8 ? static_cast<uint8_t>(aux << a) : 0; }

    // A built-in statement: the loads of its value arguments, its code, the
    // count when the count varies, the variables of reference arguments.
    bool parse_builtin(size_t& i, size_t k, std::vector<Expr> values, Statement& s) {
        const DecodedInstruction& in = code_[k];
        const InstructionShape& shape = *in.shape;
        size_t op = 0;
        int count = shape.max_args;
        if (shape.count_byte) count = static_cast<int>(in.operands[op++].value);
        std::vector<uint16_t> refs;
        for (; op < in.operands.size(); ++op) refs.push_back(static_cast<uint16_t>(in.operands[op].value));
        // The synonym whose argument-mode byte gives this split of values
        // and references, and admits this many arguments.
        for (int token = 32; token < TOKEN_COUNT; ++token) {
            const ReservedName& r = reserved_names[token];
            if (!(r.kind & PROCEDURE) || instruction_code(token) != in.code) continue;
            const int minimum = min_arguments(token), maximum = max_arguments(token);
            if ((minimum != maximum) != shape.count_byte) continue;
            if (maximum == 0 && count != 0) continue;
            if (count < minimum) continue;
            bool fits = true;
            size_t value_count = 0;
            for (int a = 0; a < count; ++a) {
                const uint8_t mode = argument_mode(r.aux, a);
                if (a > 0 && mode == 0x80) fits = false;  // a comma here is refused
                if (mode & 0x80) ++value_count;
            }
            if (!fits || value_count != values.size() || count - value_count != refs.size()) continue;
            s.kind = Statement::Kind::Builtin;
            s.token = token;
            size_t v = 0, rf = 0;
            for (int a = 0; a < count; ++a) {
                BuiltinArgument arg;
                arg.by_value = argument_mode(r.aux, a) & 0x80;
                if (arg.by_value) {
                    arg.value = std::move(values[v++]);
                    arg.omitted = arg.value.kind == Expr::Kind::Omitted;
                    if (arg.value.kind == Expr::Kind::Ref) return false;
                } else {
                    arg.ref = refs[rf++];
                    arg.omitted = arg.ref == PLACEHOLDER_REF;
                }
                // The last argument cannot be left out: a line end follows its comma.
                if (arg.omitted && a + 1 == count) return false;
                s.arguments.push_back(std::move(arg));
            }
            i = k + 1;
            return true;
        }
        return false;
    }

    // PARSE: the string (ARG(1) for PARSE ARG), parse_begin, the template's
    // parsing instructions, call.
    bool parse_template(size_t& i, size_t begin, size_t end, Expr source, Statement& s) {
        s.kind = Statement::Kind::Parse;
        s.parse_arg = source.kind == Expr::Kind::Function && source.token == TK_ARG && source.args.size() == 1 &&
                      source.args[0].kind == Expr::Kind::Const && source.args[0].text == "1";
        if (!s.parse_arg) s.values.push_back(std::move(source));
        if (code_[begin].operands[0].value != 1) return false;
        size_t k = begin + 1;
        auto text = [&](uint32_t offset, std::string& out) {
            auto it = texts_.find(static_cast<uint16_t>(offset));
            if (it == texts_.end()) return false;
            out = it->second;
            return true;
        };
        for (;; ++k) {
            if (k >= end) return false;
            const DecodedInstruction& in = code_[k];
            auto w = [&](size_t n) { return in.operands[n].value; };
            ParseItem target{ParseItem::Kind::Target, 0, {}, 0};
            ParseItem item;
            switch (in.code) {
                case OP_CALL: break;
                case OP_PARSE_FIND_STRING:
                    item.kind = ParseItem::Kind::Literal;
                    if (!text(w(0), item.text)) return false;
                    s.items.push_back(item);
                    continue;
                case OP_PARSE_FIND_VAR:
                    s.items.push_back({ParseItem::Kind::PatternVar, static_cast<uint16_t>(w(0)), {}, 0});
                    continue;
                case OP_PARSE_COLUMN:
                    s.items.push_back({ParseItem::Kind::Column, 0, {}, static_cast<int32_t>(w(0))});
                    continue;
                case OP_PARSE_RELATIVE:
                    s.items.push_back({ParseItem::Kind::Relative, 0, {}, static_cast<int16_t>(w(0))});
                    continue;
                case OP_PARSE_VAR_WORD:
                    target.ref = static_cast<uint16_t>(w(0));
                    s.items.push_back(target);
                    continue;
                case OP_PARSE_VAR_FIND_STRING:
                    target.ref = static_cast<uint16_t>(w(1));
                    item.kind = ParseItem::Kind::Literal;
                    if (!text(w(0), item.text)) return false;
                    s.items.push_back(target);
                    s.items.push_back(item);
                    continue;
                case OP_PARSE_VAR_FIND_VAR:
                    target.ref = static_cast<uint16_t>(w(1));
                    s.items.push_back(target);
                    s.items.push_back({ParseItem::Kind::PatternVar, static_cast<uint16_t>(w(0)), {}, 0});
                    continue;
                case OP_PARSE_VAR_COLUMN:
                    target.ref = static_cast<uint16_t>(w(0));
                    s.items.push_back(target);
                    // The rest of the string is what a target at the end takes.
                    if (!(w(1) == REST_COLUMN && k + 1 < end && code_[k + 1].code == OP_CALL))
                        s.items.push_back({ParseItem::Kind::Column, 0, {}, static_cast<int32_t>(w(1))});
                    continue;
                case OP_PARSE_VAR_RELATIVE:
                    target.ref = static_cast<uint16_t>(w(0));
                    s.items.push_back(target);
                    s.items.push_back({ParseItem::Kind::Relative, 0, {}, static_cast<int16_t>(w(1))});
                    continue;
                default: return false;
            }
            break;
        }
        if (!template_compiles_back(begin + 1, k, s.items)) return false;
        i = k + 1;
        return true;
    }

    // Runs the parser's template rule over the items and compares the
    // instructions it would emit with those in the module.
    bool template_compiles_back(size_t from, size_t to, const std::vector<ParseItem>& items) const {
        struct Emitted {
            uint16_t code;
            uint32_t a, b;
        };
        std::vector<Emitted> out;
        bool pending = false;
        uint32_t t = 0;
        for (const ParseItem& item : items) {
            const uint32_t n = static_cast<uint16_t>(item.number);
            if (item.kind == ParseItem::Kind::Column && (item.number < 0 || item.number > REST_COLUMN))
                return false;
            if (item.kind == ParseItem::Kind::Relative && (item.number < -REST_COLUMN || item.number > REST_COLUMN))
                return false;
            if (!pending) {
                switch (item.kind) {
                    case ParseItem::Kind::Target:
                        t = item.ref;
                        pending = true;
                        continue;
                    case ParseItem::Kind::Literal: out.push_back({OP_PARSE_FIND_STRING, 0, 0}); continue;
                    case ParseItem::Kind::PatternVar: out.push_back({OP_PARSE_FIND_VAR, item.ref, 0}); continue;
                    case ParseItem::Kind::Column: out.push_back({OP_PARSE_COLUMN, n == 0 ? 1u : n, 0}); continue;
                    case ParseItem::Kind::Relative: out.push_back({OP_PARSE_RELATIVE, n, 0}); continue;
                }
            }
            switch (item.kind) {
                case ParseItem::Kind::Target:
                    out.push_back({OP_PARSE_VAR_WORD, t, 0});
                    t = item.ref;
                    continue;
                case ParseItem::Kind::Literal: out.push_back({OP_PARSE_VAR_FIND_STRING, 0, t}); break;
                case ParseItem::Kind::PatternVar: out.push_back({OP_PARSE_VAR_FIND_VAR, item.ref, t}); break;
                case ParseItem::Kind::Column: out.push_back({OP_PARSE_VAR_COLUMN, t, n}); break;
                case ParseItem::Kind::Relative: out.push_back({OP_PARSE_VAR_RELATIVE, t, n}); break;
            }
            pending = false;
        }
        if (pending) out.push_back({OP_PARSE_VAR_COLUMN, t, REST_COLUMN});
        if (out.size() != to - from) return false;
        for (size_t n = 0; n < out.size(); ++n) {
            const DecodedInstruction& in = code_[from + n];
            if (in.code != out[n].code) return false;
            const bool literal_first = in.code == OP_PARSE_FIND_STRING || in.code == OP_PARSE_VAR_FIND_STRING;
            if (!literal_first && in.operands.size() > 0 && in.operands[0].value != out[n].a) return false;
            if (in.operands.size() > 1 && in.operands[1].value != out[n].b) return false;
        }
        return true;
    }
};

}  // namespace

std::vector<Statement> recover_statements(const Body& body, const BodyFrame& frame,
                                          const std::map<uint16_t, std::string>& texts) {
    if (body.undecoded != body.end) fail_at(body.undecoded, "bytes that are no instruction");
    if (body.header.args > MAX_PARAMETERS) fail_at(body.offset, "more parameters than a procedure can have");
    return Recovery(body, frame, texts).run();
}

}  // namespace qxdump
