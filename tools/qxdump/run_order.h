// The order in which a compile pools texts and makes link entries, walked
// forward over a module's definitions: what the first plan and the search
// both reason with. A walk starts where every run starts (the translator's
// run_start: the seeded variables, the prelude, the texts the parser keeps
// at hand) and takes the module's string area and link table as what must
// come next.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/qxdump/module_definitions.h"
#include "tools/qxdump/module_reader.h"

namespace qxdump {

// The number of link entries every run makes before its main file.
uint16_t links_made_at_start();

// The texts every run pools before its main file, in the order pooled.
const std::vector<std::string>& texts_pooled_at_start();

// Whether a definition makes a link entry of its own where it stands: an
// event entry, a procedure, a keyset header (not the prelude's).
bool makes_own_entry(const Definition& d);

// Whether variable `ref` is a universal of the module's link table (not RC
// or the placeholder ".", which every run has).
bool is_universal_ref(const Module& m, uint16_t ref);

// The texts a definition's command names and code name (pool offsets),
// in the order they stand.
std::vector<uint16_t> texts_of_names_and_code(const Definition& d);

// The text a pool offset holds; empty for an offset that holds none.
std::string text_or_empty(const Module& m, uint16_t offset);

class RunOrder {
public:
    explicit RunOrder(const Module& m);

    // Makes link entry `index` and pools its name; false when it was made
    // already or is no entry of the table.
    bool make(uint16_t index);
    void pool(const std::string& text) { pooled_.insert(text); }
    void pool_offset(uint16_t offset) { pool(text_or_empty(m_, offset)); }

    bool made(uint16_t index) const { return index < made_.size() && made_[index]; }
    bool pooled(const std::string& text) const { return pooled_.count(text) > 0; }
    // The lowest link entry not made yet: the next one the compile makes.
    uint16_t next_link() const { return next_; }
    // The text the module pooled next, among those not pooled yet; null
    // when every text is.
    const std::string* next_text() const;
    // What a definition makes as the compile reads its header: its own
    // link entry, and the texts of its command names. The second half,
    // for a definition with a body: its UNIVERSAL line, then in statement
    // order the procedures it calls, the keysets it names and, under
    // UNIVERSAL *, the universals it reads; then the texts its code names.
    // Each gives the entries it made out of order (not the next one).
    std::vector<uint16_t> read_header(const Definition& d);
    std::vector<uint16_t> read_body(const Definition& d);

    // Whether link entry `index` may be the next one made, as far as the
    // pool tells: its name was pooled before or is the next text to be.
    bool name_in_order(uint16_t index) const;

private:
    // make, noting an entry made out of order in `late`.
    void make_noting(uint16_t index, std::vector<uint16_t>& late);

    const Module& m_;
    std::vector<bool> made_;
    uint16_t next_ = 1;
    std::set<std::string> pooled_;
    std::vector<const std::string*> pool_order_;  // the module's texts, first pooled first
};

}  // namespace qxdump
