#include "tools/qxdump/link_order.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>

#include "tools/qxdump/run_order.h"
#include "tools/qxdump/source_names.h"
#include "tools/qxdump/statement_start.h"
#include "tools/qxdump/statement_walk.h"
#include "translator/codegen/instructions.h"
#include "translator/run/module_records.h"
#include "translator/run/reserved_names.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

void turn_operands(Expr& e) {
    if (const std::optional<int> swapped = swapped_operator(e.token)) {
        std::swap(e.args[0], e.args[1]);
        e.token = *swapped;
    }
}

namespace {

// An orphan keyset was one of the keysets defined again later; which one
// the module does not say, and the code does not depend on it. Where the
// keyset was new, its link entry is the next one made and its name the
// next text pooled. Where the name does not tell (an earlier keyset whose
// name is alike in the kept characters pooled it), the order of the link
// table can: `made_here` says the next entry must have been made here.
void name_orphan_keyset(const Module& m, Definition& d, uint16_t next, const RunOrder& order,
                        const std::map<uint16_t, int>& rank, int pooled_before, int pooled_next, bool made_here) {
    auto later_keyset = [&](uint16_t i) {
        return i < m.links.size() && m.links[i].kind == static_cast<uint8_t>(LinkKind::Keyset) &&
               m.links[i].value > d.start;
    };
    uint16_t existing = 0;
    for (uint16_t i = 1; i < m.links.size() && !existing; ++i)
        if (order.made(i) && later_keyset(i)) existing = i;
    const bool fresh = later_keyset(next) && !order.made(next);
    const auto name_rank = fresh ? rank.find(m.links[next].name) : rank.end();
    const bool named_next =
        name_rank != rank.end() && name_rank->second > pooled_before && name_rank->second < pooled_next;
    if (fresh && (named_next || !existing || made_here)) {
        d.link = next;
    } else if (existing) {
        d.link = existing;
    } else {
        throw ReadError{"keyset header at " + offset_text(d.start) + " belongs to no keyset"};
    }
}

bool is_abandoned_header(const Definition& d) {
    return d.kind == Definition::Kind::Keyset && !d.link && !d.prelude;
}

// Whether the abandoned header defs[di] made keyset entry `index`. A later
// definition with an entry of its own above `index` (before the last header
// of `index`) had it made by then, so every keyset entry below that one
// whose last header comes after it was made before it, by an abandoned
// header: when as many of those are left as abandoned headers from this one
// on, this one made the lowest, `index`.
bool made_by_this_header(const Module& m, const std::vector<Definition>& defs, size_t di, uint16_t index,
                         const RunOrder& order) {
    if (index >= m.links.size()) return false;
    int headers = 1;
    for (size_t i = di + 1; i < defs.size() && defs[i].start < m.links[index].value; ++i) {
        const Definition& e = defs[i];
        if (is_abandoned_header(e)) ++headers;
        if (!makes_own_entry(e) || e.link <= index) continue;
        int keysets = 0;
        for (uint16_t j = index; j < e.link; ++j)
            if (!order.made(j) && m.links[j].kind == static_cast<uint8_t>(LinkKind::Keyset) &&
                m.links[j].value > e.start)
                ++keysets;
        return keysets >= headers;
    }
    return false;
}

// The rank of each text in the order the compile pooled it: the pool
// fills from the top down, so the highest offset was pooled first.
std::map<uint16_t, int> pool_ranks(const Module& m) {
    std::map<uint16_t, int> rank;
    int r = 0;
    for (auto it = m.texts.rbegin(); it != m.texts.rend(); ++it) rank[it->first] = r++;
    return rank;
}

// The texts a definition's entries and code name.
std::vector<uint16_t> texts_named(const Module& m, const Definition& d) {
    std::vector<uint16_t> out = texts_of_names_and_code(d);
    if (d.link && d.link < m.links.size()) out.push_back(m.links[d.link].name);
    return out;
}

// When the texts were pooled, measured in definitions.
struct PoolTimeline {
    std::map<uint16_t, int> rank;  // of each text
    std::vector<int> start_rank;   // per definition: the highest rank named before its statements
    std::vector<int> next_rank;    // per definition: the lowest rank named first from it on
    std::vector<int> placed;       // per link index: the body that made the universal, or -1
};

// A universal's name is pooled when the universal is made, unless some
// code or command names the same text, or an earlier link entry: the body
// it was declared in is then the last one whose start the pool had not
// passed yet. (A later link entry of the same name came too late to have
// pooled it.)
PoolTimeline pool_timeline(const Module& m, const std::vector<Definition>& defs) {
    PoolTimeline t;
    std::vector<int>& placed = t.placed;
    placed.assign(m.links.size(), -1);
    t.rank = pool_ranks(m);
    const std::map<uint16_t, int>& rank = t.rank;
    std::map<uint16_t, size_t> first_named;  // by code or command names: the first definition that does
    for (size_t i = defs.size(); i-- > 0;)
        for (uint16_t t : texts_of_names_and_code(defs[i])) first_named[t] = i;
    // seen: the highest rank named by everything before a body's statements.
    int seen = static_cast<int>(texts_pooled_at_start().size()) - 1;
    std::vector<int>& start_rank = t.start_rank;
    start_rank.assign(defs.size(), -1);
    for (size_t i = 0; i < defs.size(); ++i) {
        const Definition& d = defs[i];
        std::vector<uint16_t> header(d.names.begin(), d.names.end());
        if (d.link && d.link < m.links.size()) header.push_back(m.links[d.link].name);
        for (uint16_t t : header)
            if (rank.count(t)) seen = std::max(seen, rank.at(t));
        start_rank[i] = seen;
        for (uint16_t t : texts_named(m, d))
            if (rank.count(t)) seen = std::max(seen, rank.at(t));
    }
    t.next_rank.assign(defs.size(), static_cast<int>(rank.size()));
    int lowest = static_cast<int>(rank.size());
    for (size_t i = defs.size(); i-- > 0;) {
        for (uint16_t text : texts_named(m, defs[i]))
            if (rank.count(text) && rank.at(text) > start_rank[i]) lowest = std::min(lowest, rank.at(text));
        t.next_rank[i] = lowest;
    }
    // A name kept alike by an earlier link entry (names alike in their kept
    // characters share one text) was pooled by that one, not this; one that
    // code or a command name shares tells only where it came before them.
    std::set<uint16_t> named_before;
    for (const Link& link : m.links) {
        const bool shared = !named_before.insert(link.name).second;
        if (!is_universal_ref(m, link.index) || shared || !rank.count(link.name)) continue;
        const int r = rank.at(link.name);
        int body = -1;
        for (size_t i = 0; i < defs.size(); ++i)
            if (has_body(defs[i]) && start_rank[i] < r) body = static_cast<int>(i);
        const auto named = first_named.find(link.name);
        if (named == first_named.end() || body < static_cast<int>(named->second)) placed[link.index] = body;
    }
    return t;
}

// What the walk in source order has met so far.
struct FirstReads {
    std::set<uint16_t> names;                  // variables and procedures
    std::set<std::string>& texts;              // constants, this body and those before
    const std::map<std::string, int>& rank;    // of each pooled text, in pooling order
    const std::map<uint16_t, int>& name_rank;  // of each link entry's name, by index
    bool universal_star;                       // whether the body can read UNIVERSAL *
};

// A variable that a body may make where it first names it: a local, or a
// universal under UNIVERSAL * (not RC, which every body has, nor a
// parameter). A body with locals has no UNIVERSAL *: its universals were
// all declared.
bool may_be_new(uint16_t ref, const FirstReads& met) {
    if (ref <= PLACEHOLDER_REF || ref >= FIRST_PARAMETER_REF) return false;
    return ref >= FIRST_LOCAL_REF || met.universal_star;
}

// The highest number of a name met so far, of the locals or of the link
// entries: every name below it was made before this point, read yet or not.
uint16_t highest_met(const FirstReads& met, bool local) {
    const auto end = met.names.lower_bound(local ? FIRST_PARAMETER_REF : FIRST_LOCAL_REF);
    if (end == met.names.begin()) return 0;
    const uint16_t highest = *std::prev(end);
    return (highest >= FIRST_LOCAL_REF) == local ? highest : 0;
}

// The rank of the latest text known to be pooled before this point: a link
// entry's name was pooled when the entry was made, if not before.
int pooled_before(const FirstReads& met) {
    int latest = -1;
    for (auto it = met.names.begin(); it != met.names.end() && *it < FIRST_LOCAL_REF; ++it)
        if (const auto name = met.name_rank.find(*it); name != met.name_rank.end())
            latest = std::max(latest, name->second);
    return latest;
}

// Reading an expression from its start, as the parser checks that the
// names it reads exist: an argument list clears the check for each
// procedure argument (sets it for a built-in's), every name read sets it,
// and the end of the list restores it.
struct ExistCheck {
    uint16_t local;  // the local looked for
    bool must_exist = true;
    std::optional<bool> made_here;  // at its first read: whether it could be made there
};

void read_names(const Expr& e, ExistCheck& check) {
    if (check.made_here) return;
    switch (e.kind) {
        case Expr::Kind::Var:
        case Expr::Kind::Ref:
        case Expr::Kind::Field:
            if (e.ref && e.ref == check.local) check.made_here = !check.must_exist;
            if (e.ref) check.must_exist = true;
            return;
        case Expr::Kind::Call:
        case Expr::Kind::Function: {
            const bool before = check.must_exist;
            for (const Expr& a : e.args) {
                check.must_exist = e.kind == Expr::Kind::Function;
                read_names(a, check);
                if (check.made_here) return;
            }
            check.must_exist = before;
            return;
        }
        default:
            for (const Expr& a : e.args) read_names(a, check);
    }
}

// Whether `e` makes the new local `ref` in an argument of a procedure call,
// where its first read may make it.
bool makes_local_in_an_argument(const Expr& e, uint16_t ref) {
    ExistCheck check{ref, true, std::nullopt};
    read_names(e, check);
    return check.made_here.value_or(false);
}

// Whether `e` reads a name not met yet that was made before `ref`, or makes
// the local `ref` itself in an argument: locals are numbered, and link
// entries indexed, in the order they are made. A universal's name is pooled
// when it is made: a constant not met yet that the pool took before that
// name, and after what came before (such as the empty text and "1", pooled
// at the start), was read before it too.
bool reads_older_new_name(const Expr& e, uint16_t ref, const FirstReads& met) {
    const bool local = ref >= FIRST_LOCAL_REF;
    if (local && makes_local_in_an_argument(e, ref)) return true;
    const uint16_t made_before = highest_met(met, local);
    const auto name = met.name_rank.find(ref);
    std::optional<int> pooled;
    bool older = false;
    each_expr(e, [&](const Expr& x) {
        if (x.kind == Expr::Kind::Const) {
            const auto text = met.rank.find(x.text);
            if (local || name == met.name_rank.end() || met.texts.count(x.text) || text == met.rank.end() ||
                text->second >= name->second)
                return;
            if (!pooled) pooled = pooled_before(met);
            if (text->second > *pooled) older = true;
            return;
        }
        const bool named = x.kind == Expr::Kind::Var || x.kind == Expr::Kind::Ref || x.kind == Expr::Kind::Field ||
                           x.kind == Expr::Kind::Call;
        if (!named || !x.ref || met.names.count(x.ref) || (x.ref >= FIRST_LOCAL_REF) != local) return;
        if (x.ref < ref && x.ref > made_before) older = true;
    });
    return older;
}

// A computed left operand beside a variable the walk has not met yet was
// read after it, unless the left operand reads a new name made before that
// variable (it was read first).
bool new_name_read_first(const Expr& e, const FirstReads& met) {
    return e.kind == Expr::Kind::Binary && e.args[0].computed() && e.args[1].kind == Expr::Kind::Var &&
           may_be_new(e.args[1].ref, met) && !met.names.count(e.args[1].ref) &&
           !reads_older_new_name(e.args[0], e.args[1].ref, met);
}

// Whether the simple operand `first` may be read before `rest`: a name met
// already or one no body makes, or a universal made before the new names
// `rest` reads. A local not met yet is made in `rest`: no local is read by
// value before it is made.
bool may_read_first(const Expr& first, const Expr& rest, const FirstReads& met) {
    if (first.kind != Expr::Kind::Var || met.names.count(first.ref) || !may_be_new(first.ref, met)) return true;
    return first.ref < FIRST_LOCAL_REF && !reads_older_new_name(rest, first.ref, met);
}

// Walks an expression in source order, writing new names first where they
// were read first.
void new_names_first(Expr& e, FirstReads& met, bool statement_start = false) {
    if (new_name_read_first(e, met) && !(statement_start && e.token == TK_EQUAL)) turn_operands(e);
    if ((e.kind == Expr::Kind::Var || e.kind == Expr::Kind::Ref || e.kind == Expr::Kind::Field ||
         e.kind == Expr::Kind::Call) &&
        e.ref)
        met.names.insert(e.ref);
    if (e.kind == Expr::Kind::Const) met.texts.insert(e.text);
    for (size_t i = 0; i < e.args.size(); ++i)
        new_names_first(e.args[i], met, statement_start && i == 0 && e.kind == Expr::Kind::Binary);
}

void new_names_first(std::vector<Statement>& list, FirstReads& met) {
    for (Statement& s : list) {
        if ((s.kind == Statement::Kind::Assign || s.kind == Statement::Kind::FieldAssign ||
             s.kind == Statement::Kind::For) &&
            s.ref)
            met.names.insert(s.ref);
        for (Expr& e : s.values) {
            const bool statement_start = s.kind == Statement::Kind::Expression;
            if (statement_start)
                begin_expression_statement(
                    e, {[&](const Expr& first, const Expr& rest) { return may_read_first(first, rest, met); },
                        [&](const Expr& x) { return new_name_read_first(x, met) && swapped_operator(x.token); }});
            new_names_first(e, met, statement_start);
        }
        for (BuiltinArgument& a : s.arguments) {
            if (a.by_value)
                new_names_first(a.value, met);
            else
                met.names.insert(a.ref);
        }
        for (const ParseItem& item : s.items)
            if (item.kind == ParseItem::Kind::Target || item.kind == ParseItem::Kind::PatternVar)
                met.names.insert(item.ref);
        for (auto& block : s.blocks) new_names_first(block, met);
    }
}

}  // namespace

// The operator a comparison reads as with its operands swapped; none for
// one whose operands cannot be swapped without changing its code.
std::optional<int> swapped_operator(int token) {
    switch (token) {
        case TK_PLUS:
        case TK_STAR:
        case TK_EQUAL:
        case TK_LESS_GREATER:
        case TK_EQUAL_EQUAL:
        case TK_SLASH_EQUAL_EQUAL:
        case TK_AND:
        case TK_OR:
        case TK_BITAND:
        case TK_BITOR:
        case TK_BITXOR: return token;
        case TK_LESS: return TK_GREATER;
        case TK_LESS_EQUAL: return TK_GREATER_EQUAL;
        case TK_GREATER: return TK_LESS;
        case TK_GREATER_EQUAL: return TK_LESS_EQUAL;
        case TK_LESS_LESS: return TK_GREATER_GREATER;
        case TK_LESS_LESS_EQUAL: return TK_GREATER_GREATER_EQUAL;
        case TK_GREATER_GREATER: return TK_LESS_LESS;
        case TK_GREATER_GREATER_EQUAL: return TK_LESS_LESS_EQUAL;
        default: return std::nullopt;
    }
}

// A procedure argument may name a new local only as the first name the
// argument reads, and under UNIVERSAL * a universal is made (its name
// pooled) where it is first read: where an operator reads the same with its
// operands either way round (a = f(x) or f(x) = a), a name not read before
// is written first.
void order_new_names_first(const Module& m, std::vector<Definition>& defs) {
    std::map<std::string, int> rank;
    for (const auto& [offset, r] : pool_ranks(m)) rank[m.texts.at(offset)] = r;
    std::map<uint16_t, int> name_rank;
    for (const Link& link : m.links)
        if (link.index && m.texts.count(link.name)) name_rank[link.index] = rank.at(m.texts.at(link.name));
    std::set<std::string> texts;
    FirstReads met{{}, texts, rank, name_rank, true};
    for (Definition& d : defs) {
        // Link entries up to the definition's own were made before its
        // body; locals are the body's own.
        for (uint16_t i = 1; i <= std::max(links_made_at_start(), d.link); ++i) met.names.insert(i);
        if (!has_body(d)) continue;
        std::erase_if(met.names, [](uint16_t ref) { return ref >= FIRST_LOCAL_REF; });
        met.universal_star = !has_locals(d.statements);
        new_names_first(d.statements, met);
    }
}

namespace {

// Walks the definitions in module order, making link entries as the
// compile did, and fills in what each body declares.
class UniversalPlacer {
public:
    UniversalPlacer(const Module& m, std::vector<Definition>& defs, std::vector<std::string>& notes)
        : m_(m), defs_(defs), notes_(notes), timeline_(pool_timeline(m, defs)), order_(m) {}

    void run() {
        for (size_t di = 0; di < defs_.size(); ++di) {
            Definition& d = defs_[di];
            if (is_abandoned_header(d)) name_orphan(di);
            if (makes_own_entry(d) && d.link < m_.links.size() && !order_.made(d.link)) declare_before(d.link);
            note_late(order_.read_header(d), d);
            if (!has_body(d)) continue;
            last_body_ = &d;
            place_in_body(di);
        }
        for (uint16_t i = order_.next_link(); i < m_.links.size(); ++i) {
            if (order_.made(i) || !is_universal_ref(m_, i)) continue;
            if (!last_body_) {
                notes_.push_back("universal " + SourceNames(m_).link_name(i) + ": no body to declare it in");
                continue;
            }
            last_body_->universals.push_back(i);
            make(i, *last_body_);
        }
    }

private:
    const Module& m_;
    std::vector<Definition>& defs_;
    std::vector<std::string>& notes_;
    const PoolTimeline timeline_;
    RunOrder order_;
    Definition* last_body_ = nullptr;

    void note_late(const std::vector<uint16_t>& late, const Definition& d) {
        for (uint16_t index : late)
            notes_.push_back(label(d, m_) + ": link entry " + std::to_string(index) + " made out of order");
    }

    void make(uint16_t index, const Definition& d) {
        const uint16_t next = order_.next_link();
        if (order_.make(index) && index != next) note_late({index}, d);
    }

    // Universals that lie before link entry `limit` and are not made yet:
    // declared by the last body, the only place left to make them.
    void declare_before(uint16_t limit) {
        for (uint16_t i = order_.next_link(); i < limit && i < m_.links.size(); ++i) {
            if (order_.made(i) || !is_universal_ref(m_, i) || !last_body_) continue;
            last_body_->universals.push_back(i);
            make(i, *last_body_);
        }
    }

    // Universals not made yet before the header defs_[di] were declared by
    // the body before, unless there is none or the pool took the name
    // after a text that body's statements pooled first: made later.
    void name_orphan(size_t di) {
        Definition& d = defs_[di];
        d.orphan = true;
        uint16_t candidate = order_.next_link();
        auto made_before = [&](uint16_t u) {
            if (!last_body_) return false;
            const auto name = timeline_.rank.find(m_.links[u].name);
            return name == timeline_.rank.end() ||
                   name->second < timeline_.next_rank[static_cast<size_t>(last_body_ - defs_.data())];
        };
        while (candidate < m_.links.size() && !order_.made(candidate) && is_universal_ref(m_, candidate) &&
               made_before(candidate))
            ++candidate;
        name_orphan_keyset(m_, d, candidate, order_, timeline_.rank, timeline_.start_rank[di],
                           timeline_.next_rank[di], made_by_this_header(m_, defs_, di, candidate, order_));
    }

    // What the body makes: the universals it uses first, the procedures it
    // calls and the keysets it names first; the unused universals that lie
    // between them in the link table are declared with the used ones.
    void place_in_body(size_t di) {
        Definition& d = defs_[di];
        std::set<uint16_t> used, fresh;
        uint16_t highest = 0;
        each_name(d.statements, [&](char kind, uint16_t ref) {
            if (kind == 'v' && is_universal_ref(m_, ref)) {
                used.insert(ref);
                if (!order_.made(ref)) fresh.insert(ref);
            }
            if ((kind == 'c' || kind == 'k') && ref < m_.links.size() && !order_.made(ref))
                highest = std::max(highest, ref);
        });
        const std::set<uint16_t> late = made_late(di, fresh);
        if (!late.empty() && !has_locals(d.statements)) {
            read_under_star(di, fresh, late);
            return;
        }
        for (size_t i = 0; i < timeline_.placed.size(); ++i)
            if (timeline_.placed[i] == static_cast<int>(di) && !order_.made(static_cast<uint16_t>(i)))
                fresh.insert(static_cast<uint16_t>(i));
        if (!fresh.empty()) highest = std::max(highest, *fresh.rbegin());
        for (uint16_t i = order_.next_link(); i <= highest && i < m_.links.size(); ++i)
            if (!order_.made(i) && is_universal_ref(m_, i)) fresh.insert(i);
        d.universals.insert(d.universals.end(), fresh.begin(), fresh.end());
        for (uint16_t ref : used)
            if (!fresh.count(ref)) d.universals.push_back(ref);
        note_late(order_.read_body(d), d);
    }

    // The universals of `fresh` made at their first use in body defs_[di]:
    // a universal used first here whose name the pool took after this
    // body's start, or whose entry follows one the body's statements make,
    // was made so (the body reads UNIVERSAL *). The name tells so also
    // where code or another entry shares its text: pooled after the body's
    // first text, it was pooled by no UNIVERSAL line. The UNIVERSAL line
    // comes before the statements, so every entry after the first one a
    // statement made was made by a statement too (also one whose name
    // tells nothing, as an earlier entry pooled its text).
    std::set<uint16_t> made_late(size_t di, const std::set<uint16_t>& fresh) const {
        uint16_t first_made_by_statement = UINT16_MAX;
        each_name(defs_[di].statements, [&](char kind, uint16_t ref) {
            if ((kind == 'c' || kind == 'k') && ref < m_.links.size() && !order_.made(ref))
                first_made_by_statement = std::min(first_made_by_statement, ref);
        });
        for (uint16_t u : fresh)
            if (const auto name = timeline_.rank.find(m_.links[u].name);
                name != timeline_.rank.end() && name->second > timeline_.next_rank[di])
                first_made_by_statement = std::min(first_made_by_statement, u);
        std::set<uint16_t> late;
        for (uint16_t u : fresh)
            if (u >= first_made_by_statement) late.insert(u);
        return late;
    }

    // Body defs_[di] reads UNIVERSAL * (only a body without locals can:
    // under * every new name is universal). It declares the universals
    // made before the `late` ones; those it makes where it reads them.
    void read_under_star(size_t di, std::set<uint16_t> fresh, const std::set<uint16_t>& late) {
        Definition& d = defs_[di];
        d.star = true;
        for (size_t i = 0; i < timeline_.placed.size(); ++i)
            if (timeline_.placed[i] == static_cast<int>(di) && !order_.made(static_cast<uint16_t>(i)) &&
                !late.count(static_cast<uint16_t>(i)))
                fresh.insert(static_cast<uint16_t>(i));
        for (uint16_t u : fresh)
            if (!late.count(u)) d.universals.push_back(u);
        note_late(order_.read_body(d), d);
    }
};

}  // namespace

// Which universals each body declares. Link entries are made in the order
// the compile meets them; walking the definitions in module order, every
// universal a body uses that no earlier body made is declared there, with
// the unused ones that lie between in the link table.
void place_universals(const Module& m, std::vector<Definition>& defs, std::vector<std::string>& notes) {
    UniversalPlacer(m, defs, notes).run();
}

}  // namespace qxdump
