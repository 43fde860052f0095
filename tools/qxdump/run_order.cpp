#include "tools/qxdump/run_order.h"

#include "translator/api.h"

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

std::string text_or_empty(const Module& m, uint16_t offset) {
    const auto t = m.texts.find(offset);
    return t == m.texts.end() ? std::string() : t->second;
}

RunOrder::RunOrder(const Module& m) : m_(m), made_(m.links.size(), false) {
    // The pool fills from the top down: the highest offset was pooled first.
    for (auto t = m.texts.rbegin(); t != m.texts.rend(); ++t) pool_order_.push_back(&t->second);
    for (const std::string& text : texts_pooled_at_start()) pool(text);
    for (uint16_t i = 1; i <= links_made_at_start(); ++i) make(i);
}

bool RunOrder::make(uint16_t index) {
    if (index == 0 || index >= made_.size() || made_[index]) return false;  // 0 is no entry
    made_[index] = true;
    pool_offset(m_.links[index].name);
    while (next_ < made_.size() && made_[next_]) ++next_;
    return true;
}

const std::string* RunOrder::next_text() const {
    for (const std::string* t : pool_order_)
        if (!pooled(*t)) return t;
    return nullptr;
}

bool RunOrder::name_in_order(uint16_t index) const {
    if (index >= made_.size()) return false;
    const std::string name = text_or_empty(m_, m_.links[index].name);
    const std::string* text = next_text();
    return pooled(name) || (text && *text == name);
}

}  // namespace qxdump
