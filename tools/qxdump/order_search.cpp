#include "tools/qxdump/order_search.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "tools/qxdump/link_order.h"
#include "tools/qxdump/round_trip.h"
#include "tools/qxdump/run_order.h"
#include "tools/qxdump/statement_walk.h"
#include "translator/run/module_records.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

using namespace qtav;

namespace {

// Sources compiled in one search at most, and bytes of source: each
// compile takes about a millisecond for a module of some kilobytes, and
// the bytes bound the time for large ones.
constexpr int MOST_COMPILES = 600;
constexpr size_t MOST_COMPILED_BYTES = size_t{16} << 20;
// How many bodies before and after the one that makes a universal now are
// tried as the place that declares it.
constexpr size_t BODY_WINDOW = 8;

// How far a source compiled again agrees with the module, counted from the
// start of each part that order can spoil.
struct Agreement {
    bool compiles = false;
    bool exact = false;
    size_t score = 0;  // texts, link entries and bodies that agree before the first that does not
    std::optional<std::string> original_text, again_text;  // the first texts that differ
    uint16_t link_at = 0;                                  // the first link entry that differs
    std::optional<std::string> again_link_name;            // and the name the source gave it
    uint32_t body_at = UINT32_MAX;                         // the first body that differs
    // Where the source pooled each text first: the definition by its
    // place among those written (the prelude's keyset is not).
    std::map<std::string, int> pooled_in;
};

Agreement agreement(const Module& original, const std::vector<Attribute>& attributes, const CompiledSource& again) {
    Agreement r;
    if (again.status != 0) return r;
    Module m;
    try {
        m = read_module(again.module);
    } catch (const ReadError&) {
        return r;
    }
    r.compiles = true;
    r.exact = again.module == original.bytes && same_attributes(again.attributes, attributes);
    // The module's pool fills from the top down: the highest offset was
    // pooled first. The candidate's order is its run's.
    auto a = original.texts.rbegin();
    auto b = again.texts_pooled.begin();
    for (; a != original.texts.rend() && b != again.texts_pooled.end() && a->second == *b; ++a, ++b) ++r.score;
    if (a != original.texts.rend()) r.original_text = a->second;
    if (b != again.texts_pooled.end()) r.again_text = *b;
    for (size_t i = 0; i < again.texts_pooled.size(); ++i)
        if (again.pooled_in[i] >= 0) r.pooled_in.emplace(again.texts_pooled[i], again.pooled_in[i]);
    for (size_t i = 1; i < original.links.size(); ++i) {
        if (i >= m.links.size()) {
            r.link_at = static_cast<uint16_t>(i);
            break;
        }
        const Link& x = original.links[i];
        const Link& y = m.links[i];
        if (x.kind != y.kind || x.value != y.value || x.mark != y.mark ||
            text_or_empty(original, x.name) != text_or_empty(m, y.name)) {
            r.link_at = static_cast<uint16_t>(i);
            r.again_link_name = text_or_empty(m, y.name);
            break;
        }
        ++r.score;
    }
    auto p = original.bodies.begin();
    auto q = m.bodies.begin();
    for (; p != original.bodies.end() && q != m.bodies.end() && encode_body(p->second) == encode_body(q->second);
         ++p, ++q)
        ++r.score;
    if (p != original.bodies.end()) r.body_at = p->first;
    return r;
}

void sort_unique(std::vector<uint16_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

bool is_keyset(const Module& m, uint16_t index) {
    return index < m.links.size() && m.links[index].kind == static_cast<uint8_t>(LinkKind::Keyset);
}

// An operator whose operands may stand either way round without changing
// the code: one is computed, the other a variable that is loaded only when
// the operator applies, so only the moment its name is read changes.
bool swappable(const Expr& e) {
    if (e.kind != Expr::Kind::Binary || e.args.size() != 2 || !swapped_operator(e.token)) return false;
    const Expr& l = e.args[0];
    const Expr& r = e.args[1];
    return (l.computed() && r.kind == Expr::Kind::Var) || (r.computed() && l.kind == Expr::Kind::Var);
}

uint16_t variable_of(const Expr& e) { return e.args[0].kind == Expr::Kind::Var ? e.args[0].ref : e.args[1].ref; }

// Calls f(definition, node) for every swappable operator, in one fixed
// order: a swap moves only a variable, which holds no operator, so the
// order stays the same whichever way round the operands stand.
template <typename E, typename F>
void each_swappable_in(size_t di, E& e, const F& f) {
    if (swappable(e)) f(di, e);
    for (auto& a : e.args) each_swappable_in(di, a, f);
}

template <typename L, typename F>
void each_swappable_in_list(size_t di, L& statements, const F& f) {
    for (auto& s : statements) {
        for (auto& e : s.values) each_swappable_in(di, e, f);
        for (auto& a : s.arguments)
            if (a.by_value) each_swappable_in(di, a.value, f);
        for (auto& block : s.blocks) each_swappable_in_list(di, block, f);
    }
}

// `Defs` is the definitions, const or not.
template <typename Defs, typename F>
void each_swappable(Defs& defs, const F& f) {
    for (size_t di = 0; di < defs.size(); ++di) each_swappable_in_list(di, defs[di].statements, f);
}

// The changes the search makes to a plan, each with what it applies to and
// what it changes.

// A header defined again is given another keyset. `along` says what
// happens to the keyset it held: nothing, it goes to the next header
// defined again, or the keysets before the new one in the link table are
// made by the headers before it to leave that one room.
struct GiveKeyset {
    enum class Along { Nothing, ToNextHeader, EarlierKeysetsFirst };
    size_t header;
    uint16_t keyset;
    Along along;
};

// The headers defined again remade in module order (orphans_in_order);
// with `universals`, the UNIVERSAL lines too.
struct RemakeInOrder {
    bool universals;
};

// A universal declared by another body: alone, or with the universals the
// body that makes it now declares after it or before it (a UNIVERSAL line
// makes its new names in a row).
struct Declare {
    enum class Along { Alone, Later, Earlier };
    size_t body;
    uint16_t universal;
    Along along;
};

// A universal made where the body first reads it, under UNIVERSAL *.
struct MadeAtFirstUse {
    size_t body;
    uint16_t universal;
};

// UNIVERSAL * given to a body, or taken from it.
struct ToggleStar {
    size_t body;
};

// The operands of an operator swapped: by the operator's place in
// each_swappable's order.
struct SwapOperands {
    size_t node;
};

struct Move {
    std::variant<GiveKeyset, RemakeInOrder, Declare, MadeAtFirstUse, ToggleStar, SwapOperands> change;
    // Then the headers defined again remade in order, whose choices depend
    // on what the definitions between them make.
    bool then_remake_headers = false;
};

// The plan as the search changes it, with what its moves need to know.
class Search {
public:
    Search(const Module& m, const std::vector<Attribute>& attributes, SourcePlan plan)
        : m_(m), attributes_(attributes), plan_(std::move(plan)) {
        for (size_t di = 0; di < plan_.defs.size(); ++di) {
            if (!has_body(plan_.defs[di])) continue;
            bodies_.push_back(di);
            each_name(plan_.defs[di].statements, [&](char kind, uint16_t ref) {
                if (kind == 'v' && is_universal_ref(m_, ref)) users_[ref].insert(di);
            });
            locals_.push_back(has_locals(plan_.defs[di].statements));
        }
    }

    RecoveredSource run(RecoveredSource first) {
        Step best{plan_, std::move(first), {}};
        best.agreement = evaluate(best.plan, best.written);
        // A change that moves the first difference elsewhere, even one
        // that keeps less in order, may be the first half of two that are
        // needed together (a keyset made earlier, and the one that must
        // then be made before it): from the best few of those, one more
        // change is tried.
        while (!best.agreement.exact && within_budget()) {
            std::vector<Step> detours;
            std::optional<Step> better = improve(best, best.agreement.score, &detours);
            for (size_t i = 0; !better && i < detours.size(); ++i)
                better = improve(detours[i], best.agreement.score, nullptr);
            if (!better) break;
            best = std::move(*better);
        }
        RecoveredSource out = std::move(best.written);
        if (best.agreement.exact) {
            // What placing the universals noted was mended on the way.
            std::erase_if(out.notes, [&](const std::string& n) {
                return std::find(plan_.notes.begin(), plan_.notes.end(), n) != plan_.notes.end();
            });
            out.differences.clear();
        } else {
            out.differences = compare_modules(m_, attributes_, compile_source_text(out.text));
            ++compiles_;
        }
        out.compiles = 1 + compiles_;  // and the one that found the first source wrong
        return out;
    }

private:
    // A plan, its source and how far that compiles back in order.
    struct Step {
        SourcePlan plan;
        RecoveredSource written;
        Agreement agreement;
    };
    static constexpr size_t MOST_DETOURS = 6;

    static bool same_place(const Agreement& a, const Agreement& b) {
        return a.original_text == b.original_text && a.again_text == b.again_text && a.link_at == b.link_at &&
               a.body_at == b.body_at;
    }

    // The change of `from` that brings the most in order, if more than
    // `score`; the best changes that move the first difference elsewhere
    // are kept in `detours`, if given, best first.
    std::optional<Step> improve(const Step& from, size_t score, std::vector<Step>* detours) {
        std::optional<Step> best;
        for (const Move& move : moves(from.plan, from.agreement)) {
            if (!within_budget()) break;
            Step next{from.plan, {}, {}};
            if (!apply(move, next.plan)) continue;
            next.agreement = evaluate(next.plan, next.written);
            if (!next.agreement.compiles) continue;
            if (next.agreement.exact) return next;
            if (next.agreement.score > (best ? best->agreement.score : score)) {
                // A rebuild of the whole plan in module order that brings
                // more in order is taken at once: it comes first, and the
                // many local moves after it would spend the budget on the
                // differences it mends.
                if (std::holds_alternative<RemakeInOrder>(move.change)) return next;
                best = std::move(next);
                continue;
            }
            if (!detours || same_place(next.agreement, from.agreement)) continue;
            const auto at = std::find_if(detours->begin(), detours->end(),
                                         [&](const Step& d) { return d.agreement.score < next.agreement.score; });
            if (static_cast<size_t>(at - detours->begin()) < MOST_DETOURS) detours->insert(at, std::move(next));
            if (detours->size() > MOST_DETOURS) detours->pop_back();
        }
        return best;
    }

    const Module& m_;
    const std::vector<Attribute>& attributes_;
    SourcePlan plan_;
    std::vector<size_t> bodies_;                  // the definitions with a body, in module order
    std::vector<bool> locals_;                    // of each of those: whether it has locals
    std::map<uint16_t, std::set<size_t>> users_;  // the definitions that use each universal
    int compiles_ = 0;
    size_t compiled_bytes_ = 0;

    bool within_budget() const { return compiles_ < MOST_COMPILES && compiled_bytes_ < MOST_COMPILED_BYTES; }

    Agreement evaluate(const SourcePlan& plan, RecoveredSource& written) {
        ++compiles_;
        try {
            written = print_source(m_, attributes_, plan);
        } catch (const ReadError&) {
            return {};
        }
        compiled_bytes_ += written.text.size();
        return agreement(m_, attributes_, compile_candidate(written.text));
    }

    bool uses(size_t di, uint16_t u) const {
        const auto it = users_.find(u);
        return it != users_.end() && it->second.count(di);
    }

    bool has_locals_at(size_t di) const {
        const auto it = std::find(bodies_.begin(), bodies_.end(), di);
        return it == bodies_.end() || locals_[static_cast<size_t>(it - bodies_.begin())];
    }

    static bool declares(const Definition& d, uint16_t u) {
        return std::find(d.universals.begin(), d.universals.end(), u) != d.universals.end();
    }

    // The body that makes universal u in `plan`: the first that declares it
    // or reads it under UNIVERSAL *; bodies_.size() when none does.
    size_t maker(const SourcePlan& plan, uint16_t u) const {
        for (size_t k = 0; k < bodies_.size(); ++k) {
            const Definition& d = plan.defs[bodies_[k]];
            if (declares(d, u) || (d.star && uses(bodies_[k], u))) return k;
        }
        return bodies_.size();
    }

    // The link entries the first difference bears on, by their index in
    // the module: those named by the texts that differ, and the entry
    // that differs.
    std::set<uint16_t> concerned(const Agreement& a) const {
        std::set<uint16_t> out;
        auto named = [&](const std::optional<std::string>& text) {
            if (!text) return;
            for (size_t i = 1; i < m_.links.size(); ++i)
                if (text_or_empty(m_, m_.links[i].name) == *text) out.insert(static_cast<uint16_t>(i));
        };
        named(a.original_text);
        named(a.again_text);
        named(a.again_link_name);
        if (a.link_at) out.insert(a.link_at);
        return out;
    }

    // The text the module's pool took just before `text`, where `text` is
    // the name of a link entry the module pooled first.
    std::optional<std::string> text_pooled_before(const std::string& text) const {
        std::optional<std::string> before;
        for (auto t = m_.texts.rbegin(); t != m_.texts.rend(); ++t) {
            if (t->second == text) return before;
            before = t->second;
        }
        return std::nullopt;
    }

    // The definition of `plan` whose source pooled `text` first, as the
    // compile's events tell; defs.size() when none did.
    static size_t first_pooling(const SourcePlan& plan, const Agreement& a, const std::string& text) {
        const auto in = a.pooled_in.find(text);
        if (in == a.pooled_in.end()) return plan.defs.size();
        int written = -1;
        for (size_t di = 0; di < plan.defs.size(); ++di)
            if (!plan.defs[di].prelude && ++written == in->second) return di;
        return plan.defs.size();
    }

    std::vector<Move> moves(const SourcePlan& plan, const Agreement& a) const {
        std::vector<Move> out;
        const std::set<uint16_t> links = concerned(a);
        // The headers defined again: each makes the next keyset where the
        // order allows.
        const bool has_orphans =
            std::any_of(plan.defs.begin(), plan.defs.end(), [](const Definition& d) { return d.orphan; });
        if (has_orphans) out.push_back({RemakeInOrder{false}});
        out.push_back({RemakeInOrder{true}});
        keyset_moves(plan, links, out);
        std::set<size_t> star_bodies;
        universal_moves(plan, a, links, out, star_bodies);
        const size_t differing = body_differing(plan, a);
        if (differing < plan.defs.size()) star_bodies.insert(differing);
        for (size_t di : star_bodies)
            if (!has_locals_at(di)) out.push_back({ToggleStar{di}});
        swap_moves(plan, links, differing, out);
        if (has_orphans)
            for (size_t i = 0, n = out.size(); i < n; ++i)
                if (!std::holds_alternative<GiveKeyset>(out[i].change) &&
                    !std::holds_alternative<RemakeInOrder>(out[i].change))
                    out.push_back({out[i].change, true});
        return out;
    }

    // A keyset header defined again: which keyset it belonged to.
    void keyset_moves(const SourcePlan& plan, const std::set<uint16_t>& links, std::vector<Move>& out) const {
        for (uint16_t k : links) {
            if (!is_keyset(m_, k)) continue;
            for (size_t di = 0; di < plan.defs.size(); ++di) {
                const Definition& d = plan.defs[di];
                if (!d.orphan) continue;
                if (d.link == k) {
                    for (uint16_t other = 1; other < m_.links.size(); ++other)
                        if (other != k && is_keyset(m_, other) && m_.links[other].value > d.start)
                            out.push_back({GiveKeyset{di, other, GiveKeyset::Along::Nothing}});
                } else if (m_.links[k].value > d.start) {
                    for (GiveKeyset::Along along : {GiveKeyset::Along::Nothing, GiveKeyset::Along::ToNextHeader,
                                                    GiveKeyset::Along::EarlierKeysetsFirst})
                        out.push_back({GiveKeyset{di, k, along}});
                }
            }
        }
    }

    // A universal: which body made it, and whether by its UNIVERSAL line
    // or at its first use under UNIVERSAL *. The bodies that make one now
    // are kept in `star_bodies`.
    void universal_moves(const SourcePlan& plan, const Agreement& a, const std::set<uint16_t>& links,
                         std::vector<Move>& out, std::set<size_t>& star_bodies) const {
        for (uint16_t u : links) {
            if (!is_universal_ref(m_, u)) continue;
            const size_t now = maker(plan, u);
            const size_t first_use = first_user(u);
            for (size_t k : places_to_declare(plan, a, u, now)) {
                if (k > first_use) break;
                if (k != now || !declares(plan.defs[bodies_[k]], u))
                    out.push_back({Declare{bodies_[k], u, Declare::Along::Alone}});
                if (k != now && now < bodies_.size())
                    out.push_back(
                        {Declare{bodies_[k], u, k > now ? Declare::Along::Later : Declare::Along::Earlier}});
            }
            if (first_use < bodies_.size() && !locals_[first_use])
                out.push_back({MadeAtFirstUse{bodies_[first_use], u}});
            if (now < bodies_.size()) star_bodies.insert(bodies_[now]);
        }
    }

    // The first body that uses universal u, by its place in bodies_;
    // bodies_.size() when none does.
    size_t first_user(uint16_t u) const {
        const auto users = users_.find(u);
        if (users == users_.end()) return bodies_.size();
        return static_cast<size_t>(std::find(bodies_.begin(), bodies_.end(), *users->second.begin()) -
                                   bodies_.begin());
    }

    // The bodies that may declare universal u, by their place in bodies_:
    // those near the one that makes it now, and the body where the text
    // pooled just before its name is pooled first, or the next body after
    // that definition.
    std::set<size_t> places_to_declare(const SourcePlan& plan, const Agreement& a, uint16_t u, size_t now) const {
        std::set<size_t> places;
        const size_t from = now > BODY_WINDOW ? now - BODY_WINDOW : 0;
        for (size_t k = from; k <= now + BODY_WINDOW && k < bodies_.size(); ++k) places.insert(k);
        if (const auto before = text_pooled_before(text_or_empty(m_, m_.links[u].name))) {
            const size_t di = first_pooling(plan, a, *before);
            const auto body = std::lower_bound(bodies_.begin(), bodies_.end(), di);
            if (body != bodies_.end()) {
                places.insert(static_cast<size_t>(body - bodies_.begin()));
                if (*body == di && body + 1 != bodies_.end())
                    places.insert(static_cast<size_t>(body + 1 - bodies_.begin()));
            }
        }
        return places;
    }

    // The definition whose body is the first that differs; defs.size()
    // when none does.
    static size_t body_differing(const SourcePlan& plan, const Agreement& a) {
        size_t differing = plan.defs.size();
        for (size_t di = 0; di < plan.defs.size(); ++di)
            if (has_body(plan.defs[di]) && plan.defs[di].body.offset == a.body_at) differing = di;
        return differing;
    }

    // The operands of an operator: which was read first. It bears on the
    // entries its operands name (a universal made, a procedure called
    // first), and on the locals of the body that differs.
    void swap_moves(const SourcePlan& plan, const std::set<uint16_t>& links, size_t differing,
                    std::vector<Move>& out) const {
        auto names_concerned = [&](const Expr& e) {
            bool found = false;
            each_expr(e, [&](const Expr& x) {
                const bool named = x.kind == Expr::Kind::Var || x.kind == Expr::Kind::Ref ||
                                   x.kind == Expr::Kind::Field || x.kind == Expr::Kind::Call;
                if (named && links.count(x.ref)) found = true;
            });
            return found;
        };
        size_t node = 0;
        each_swappable(plan.defs, [&](size_t di, const Expr& e) {
            const uint16_t v = variable_of(e);
            const bool local = v >= FIRST_LOCAL_REF && v < FIRST_PARAMETER_REF;
            if (names_concerned(e) || (di == differing && (local || is_universal_ref(m_, v))))
                out.push_back({SwapOperands{node}});
            ++node;
        });
    }

    // Changes `plan` by `move`; false when the move cannot be made there.
    bool apply(const Move& move, SourcePlan& plan) const {
        const bool made = std::visit([&](const auto& change) { return change_plan(change, plan); }, move.change);
        if (!made) return false;
        complete_declarations(plan);
        if (!move.then_remake_headers) return true;
        std::vector<uint16_t> before;
        for (const Definition& d : plan.defs) before.push_back(d.link);
        orphans_in_order(plan.defs);
        bool changed = false;
        for (size_t i = 0; i < plan.defs.size(); ++i) changed |= plan.defs[i].link != before[i];
        return changed;  // unchanged, it is the move without its twin
    }

    bool change_plan(const GiveKeyset& c, SourcePlan& plan) const {
        std::vector<Definition>& defs = plan.defs;
        const uint16_t before = defs[c.header].link;
        defs[c.header].link = c.keyset;
        if (c.along == GiveKeyset::Along::EarlierKeysetsFirst) pull_keysets_before(defs, c.header, c.keyset);
        if (c.along != GiveKeyset::Along::ToNextHeader) return true;
        size_t next = c.header + 1;
        while (next < defs.size() && !defs[next].orphan) ++next;
        if (next == defs.size() || m_.links[before].value <= defs[next].start) return false;
        defs[next].link = before;
        return true;
    }

    bool change_plan(const RemakeInOrder& c, SourcePlan& plan) const {
        orphans_in_order(plan.defs, c.universals);
        return true;
    }

    bool change_plan(const Declare& c, SourcePlan& plan) const {
        std::vector<uint16_t> moved{c.universal};
        if (c.along != Declare::Along::Alone) {
            const size_t now = maker(plan, c.universal);
            if (now == bodies_.size()) return false;
            for (uint16_t v : plan.defs[bodies_[now]].universals)
                if (v != c.universal && (c.along == Declare::Along::Later ? v > c.universal : v < c.universal) &&
                    maker(plan, v) == now)
                    moved.push_back(v);
        }
        return move_universals(plan, c.body, moved, false);
    }

    bool change_plan(const MadeAtFirstUse& c, SourcePlan& plan) const {
        return move_universals(plan, c.body, {c.universal}, true);
    }

    // The universals `moved` made by body `to` rather than the bodies
    // before it: on its UNIVERSAL line, or at its first use (`star`). No
    // earlier body may use one.
    bool move_universals(SourcePlan& plan, size_t to, const std::vector<uint16_t>& moved, bool star) const {
        std::vector<Definition>& defs = plan.defs;
        for (uint16_t u : moved) {
            for (size_t di : bodies_) {
                if (di >= to) break;
                if (uses(di, u)) return false;  // an earlier body that uses it makes it
                std::erase(defs[di].universals, u);
            }
            if (!star) {
                defs[to].universals.push_back(u);
            } else {
                std::erase(defs[to].universals, u);
                defs[to].star = true;
            }
        }
        return true;
    }

    bool change_plan(const ToggleStar& c, SourcePlan& plan) const {
        std::vector<Definition>& defs = plan.defs;
        Definition& d = defs[c.body];
        d.star = !d.star;
        if (!d.star) return true;
        // Its universals not made before are made where it first reads them.
        std::erase_if(d.universals, [&](uint16_t u) {
            if (!uses(c.body, u)) return false;
            for (size_t di : bodies_) {
                if (di >= c.body) break;
                if (declares(defs[di], u) || (defs[di].star && uses(di, u))) return false;
            }
            return true;
        });
        return true;
    }

    bool change_plan(const SwapOperands& c, SourcePlan& plan) const {
        size_t node = 0;
        each_swappable(plan.defs, [&](size_t, Expr& e) {
            if (node++ == c.node) turn_operands(e);
        });
        return true;
    }

    // The headers defined again remade, and with `universals` the
    // UNIVERSAL lines, walking the definitions in module order with what
    // the compile makes and pools between them. Making a keyset as early
    // as the order allows leaves every later header the most keysets to
    // belong to; a universal made at its first use under UNIVERSAL * stays
    // so where no body before may declare it.
    void orphans_in_order(std::vector<Definition>& defs, bool universals = false) const {
        RunOrder order(m_);
        for (size_t di = 0; di < defs.size(); ++di) {
            Definition& d = defs[di];
            if (d.prelude) continue;
            if (d.orphan) {
                place_orphan(d, order);
                continue;
            }
            order.read_header(d);
            if (!has_body(d)) continue;
            if (universals) redeclare_in_order(di, d, order);
            order.read_body(d);
        }
        if (!universals || bodies_.empty()) return;
        // What no body came to declare, the last one declares.
        Definition& last = defs[bodies_.back()];
        for (uint16_t u = 1; u < m_.links.size(); ++u)
            if (is_universal_ref(m_, u) && !order.made(u)) last.universals.push_back(u);
        sort_unique(last.universals);
    }

    // A header defined again makes the next link entry when that is a
    // keyset defined again later whose name is in order; otherwise it
    // belongs to a keyset made before and defined again later.
    void place_orphan(Definition& d, RunOrder& order) const {
        auto still_defined = [&](uint16_t j) { return is_keyset(m_, j) && m_.links[j].value > d.start; };
        const uint16_t next = order.next_link();
        if (still_defined(next) && order.name_in_order(next)) {
            d.link = next;
            order.make(next);
            return;
        }
        if (order.made(d.link) && still_defined(d.link)) return;
        for (uint16_t j = 1; j < m_.links.size(); ++j)
            if (order.made(j) && still_defined(j)) d.link = j;
    }

    // The UNIVERSAL line of body `di` made over: the next link entries
    // while they are universals whose names are in order, then the
    // universals it uses that no one made before it.
    void redeclare_in_order(size_t di, Definition& d, RunOrder& order) const {
        std::vector<uint16_t> declared;
        for (uint16_t next = order.next_link(); is_universal_ref(m_, next) && order.name_in_order(next);
             next = order.next_link()) {
            declared.push_back(next);
            order.make(next);
        }
        for (uint16_t u : d.universals)
            if (order.made(u) || (!d.star && uses(di, u))) declared.push_back(u);
        if (!d.star)
            for (const auto& [u, users] : users_)
                if (users.count(di)) declared.push_back(u);
        d.universals = std::move(declared);
        sort_unique(d.universals);
    }

    // Keysets are made in the order of the link table. When the header
    // `di` is to make keyset k, the keysets before k that are made after
    // it now are made by the headers defined again before it, one each,
    // from the nearest back.
    void pull_keysets_before(std::vector<Definition>& defs, size_t di, uint16_t k) const {
        auto made_at = [&](uint16_t j) {
            for (size_t i = 0; i < defs.size(); ++i)
                if (defs[i].kind == Definition::Kind::Keyset && defs[i].link == j) return i;
            return defs.size();
        };
        uint16_t j = k;
        for (size_t i = di; i-- > 0;) {
            if (!defs[i].orphan) continue;
            do --j;
            while (j > 0 && !is_keyset(m_, j));
            if (j == 0 || made_at(j) < i || m_.links[j].value <= defs[i].start) return;
            defs[i].link = j;
        }
    }

    // A body without UNIVERSAL * declares every universal it uses, made
    // before or not; declarations stand in the order of the link table,
    // which is the order they make the new ones in.
    void complete_declarations(SourcePlan& plan) const {
        for (size_t di : bodies_) {
            Definition& d = plan.defs[di];
            if (!d.star)
                for (const auto& [u, users] : users_)
                    if (users.count(di) && !declares(d, u)) d.universals.push_back(u);
            sort_unique(d.universals);
        }
    }
};

}  // namespace

RecoveredSource search_order(const Module& module, const std::vector<Attribute>& attributes, SourcePlan plan,
                             RecoveredSource first) {
    return Search(module, attributes, std::move(plan)).run(std::move(first));
}

}  // namespace qxdump
