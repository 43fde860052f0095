/*
 * Replays what a compile would have made and pooled by a given point, using the module's own
 * tables as the expected outcome. The constructor brings a RunOrder to the state every run starts
 * in; read_header and then read_body, called for the definitions in order, move it forward. Both
 * go through make, which marks an entry, pools its name and advances next_. next_text and
 * name_in_order only look at that state.
 */
#include "tools/qxdump/run_order.h"

#include "tools/qxdump/statement_walk.h"
#include "translator/api.h"
#include "translator/run/module_records.h"
#include "translator/run/variable_numbers.h"

namespace qxdump {

namespace {

// Asked of the translator once: the same for every run.
const qtav::RunStart& start() {
    static const qtav::RunStart facts = qtav::run_start();
    return facts;
}

}  // namespace

uint16_t links_made_at_start() { return static_cast<uint16_t>(start().link_names.size()); }

const std::vector<std::string>& texts_pooled_at_start() { return start().texts; }

bool makes_own_entry(const Definition& d) {
    return d.kind == Definition::Kind::Procedure || d.kind == Definition::Kind::Event ||
           (d.kind == Definition::Kind::Keyset && !d.prelude);
}

// Repeated offsets are kept; pooling a text twice changes nothing, since the pooled texts are a
// set.
std::vector<uint16_t> texts_of_names_and_code(const Definition& d) {
    std::vector<uint16_t> out(d.names.begin(), d.names.end());
    if (has_body(d))
        for (const qtav::DecodedInstruction& in : d.body.code)
            for (const qtav::InstructionOperand& op : in.operands)
                if (op.shape == 's') out.push_back(static_cast<uint16_t>(op.value));
    return out;
}

bool is_universal_ref(const Module& m, uint16_t ref) {
    // The bound on the table is tested before the entry is looked at.
    return ref > qtav::PLACEHOLDER_REF && ref <= qtav::LAST_UNIVERSAL_REF && ref < m.links.size() &&
           m.links[ref].kind == static_cast<uint8_t>(qtav::LinkKind::Universal);
}

std::string text_or_empty(const Module& m, uint16_t offset) {
    const auto t = m.texts.find(offset);
    return t == m.texts.end() ? std::string() : t->second;
}

// pool_order_ points into the module's texts and m_ refers to the module, so the module must
// outlive this object and keep its texts unchanged.
RunOrder::RunOrder(const Module& m) : m_(m), made_(m.links.size(), false) {
    // The pool fills from the top down: the highest offset was pooled first.
    for (auto t = m.texts.rbegin(); t != m.texts.rend(); ++t) pool_order_.push_back(&t->second);
    for (const std::string& text : texts_pooled_at_start()) pool(text);
    for (uint16_t i = 1; i <= links_made_at_start(); ++i) make(i);
}

// next_ moves only over an unbroken run: with 1 to 5 made, making 7 leaves it at 6, and making 6
// then takes it to 8.
bool RunOrder::make(uint16_t index) {
    if (index == 0 || index >= made_.size() || made_[index]) return false;  // 0 is no entry
    made_[index] = true;
    pool_offset(m_.links[index].name);
    while (next_ < made_.size() && made_[next_]) ++next_;
    return true;
}

void RunOrder::make_noting(uint16_t index, std::vector<uint16_t>& late) {
    // Taken before make, which moves next_ on. An entry made already is not noted as late.
    const uint16_t next = next_;
    if (make(index) && index != next) late.push_back(index);
}

std::vector<uint16_t> RunOrder::read_header(const Definition& d) {
    std::vector<uint16_t> late;
    if (makes_own_entry(d)) make_noting(d.link, late);
    for (uint16_t t : d.names) pool_offset(t);
    return late;
}

std::vector<uint16_t> RunOrder::read_body(const Definition& d) {
    std::vector<uint16_t> late;
    // The order of these steps decides which entries count as late, so it must follow the order of
    // the compile.
    for (uint16_t u : d.universals) make_noting(u, late);
    each_name(d.statements, [&](char kind, uint16_t ref) {
        if (kind == 'c' || kind == 'k' || (kind == 'v' && d.star && is_universal_ref(m_, ref)))
            make_noting(ref, late);
    });
    // The command names come up again here although read_header pooled them, which has no effect.
    for (uint16_t t : texts_of_names_and_code(d)) pool_offset(t);
    return late;
}

const std::string* RunOrder::next_text() const {
    // Texts pooled out of turn are skipped, so the scan starts from the first text at each call.
    for (const std::string* t : pool_order_)
        if (!pooled(*t)) return t;
    return nullptr;
}

bool RunOrder::name_in_order(uint16_t index) const {
    if (index >= made_.size()) return false;
    const std::string name = text_or_empty(m_, m_.links[index].name);
    const std::string* text = next_text();
    // With every text pooled there is no next one, and only a name already pooled passes. Whether
    // the entry was made already is not asked.
    return pooled(name) || (text && *text == name);
}

}  // namespace qxdump
