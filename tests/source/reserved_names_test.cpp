// Facts of the reserved-name table and its hash chains.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "translator/run/reserved_names.h"
#include "translator/source/reserved_lookup.h"

namespace qtav {
namespace {

// Adds the name's bytes in 16 bits and reduces the sum to a bucket number. The order of the
// letters does not count: "AF1" and "FA1" both sum to 184 and share a bucket. The bucket must be
// the one the table filed the name under, or lookup walks the wrong chain.
uint16_t bucket_of(std::string_view name) {
    uint16_t sum = 0;
    // The uint8_t cast keeps bytes above 127 positive where char is signed.
    for (char c : name) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return sum % SYMBOL_BUCKET_COUNT;
}

int lookup(std::string_view name) { return lookup_reserved(name, bucket_of(name)); }

// Codes below 32 carry no name. The 478 named entries hold 474 different names, so four are
// repeats, which the duplicate tests below list by code.
TEST(ReservedNames, EntriesAndDistinctNames) {
    int entries = 0;
    std::set<std::string_view> distinct;
    for (int code = 0; code < TOKEN_COUNT; ++code) {
        if (code < 32) {
            EXPECT_TRUE(reserved_names[code].name().empty()) << code;
            continue;
        }
        ASSERT_FALSE(reserved_names[code].name().empty()) << code;
        ++entries;
        distinct.insert(reserved_names[code].name());
    }
    EXPECT_EQ(entries, 478);
    EXPECT_EQ(distinct.size(), 474u);
}

TEST(ReservedNames, ChainShape) {
    const ReservedChains& chains = reserved_chains();
    int longest = 0, empty = 0;
    for (const auto& table : chains.heads) {
        for (int16_t head : table) {
            int length = 0;
            // next is indexed by token code and -1 ends a chain, so a head of -1 is an empty
            // bucket and leaves length at 0.
            for (int16_t code = head; code != -1; code = chains.next[code]) {
                ++length;
                // Equal names fall into the same chain, and descending order puts the higher code
                // first, so a walk from the head stops there.
                if (chains.next[code] != -1) {
                    EXPECT_GT(code, chains.next[code]) << "chains run in descending code order";
                }
            }
            longest = std::max(longest, length);
            if (length == 0) ++empty;
        }
    }
    EXPECT_EQ(longest, 6);
    EXPECT_EQ(empty, 150);
}

TEST(ReservedNames, EveryEntryReachableExceptLowerDuplicates) {
    // Each of these codes shares its name with a higher one that hides it: looking up the name of
    // 125 gives 354.
    const std::set<int> lower_duplicates = {125, 130, 131, 315};
    for (int code = 32; code < TOKEN_COUNT; ++code) {
        int found = lookup(reserved_names[code].name());
        if (lower_duplicates.count(code)) {
            EXPECT_GT(found, code) << reserved_names[code].name();
        } else {
            EXPECT_EQ(found, code) << reserved_names[code].name();
        }
    }
}

TEST(ReservedNames, DuplicatesResolveToHigherCodeWithSameAttributes) {
    // Lower code first, then the one lookup returns. Kind, word and arity must agree so that
    // hiding the lower entry changes none of them; op and aux are not compared.
    const std::pair<int, int> pairs[] = {{125, 354}, {130, 351}, {131, 316}, {315, 375}};
    for (auto [low, high] : pairs) {
        EXPECT_EQ(reserved_names[low].name(), reserved_names[high].name());
        EXPECT_EQ(lookup(reserved_names[low].name()), high);
        EXPECT_EQ(reserved_names[low].kind, reserved_names[high].kind);
        EXPECT_EQ(reserved_names[low].word, reserved_names[high].word);
        EXPECT_EQ(reserved_names[low].arity, reserved_names[high].arity);
    }
    EXPECT_EQ(lookup("C_TAB"), 354);
}

TEST(ReservedNames, SecondTableForUnderscoreNames) {
    // The underscore alone decides the table here, so A_F1 and AF1 are searched in different sets
    // of chains. TK_IDENTIFIER is the answer for a miss.
    EXPECT_EQ(ReservedChains::table_of("A_F1"), 1);
    EXPECT_EQ(ReservedChains::table_of("AF1"), 0);
    EXPECT_EQ(lookup("A_F1"), TK_A_F1);
    EXPECT_EQ(lookup("AF1"), TK_IDENTIFIER);
    EXPECT_EQ(lookup("sayerror"), TK_IDENTIFIER) << "lookup takes upper-cased text";
    EXPECT_EQ(lookup(""), TK_IDENTIFIER);
}

TEST(ReservedNames, NamesNearReservedOnesAreIdentifiers) {
    // Reserved names cut short, lengthened or otherwise altered: a match on a prefix or on the
    // bucket alone would wrongly accept some of them.
    for (const char* name : {"ENDI", "ENDIFS", "IFF", "I", "DEFPROCX", "A_", "C_TAB2", "SAYERRO", "SAYERRORTEXTX",
                             "QUIET_SHEL", "XIF", "ASC_", "F13", "A_FF", "TWO_SPACE", "ISADEFPROCS"})
        EXPECT_EQ(lookup(name), TK_IDENTIFIER) << name;
    EXPECT_EQ(lookup("SAYERRORTEXT"), TK_SAYERRORTEXT);
    EXPECT_EQ(lookup("QUIET_SHELL"), TK_QUIET_SHELL);
}

TEST(ReservedNames, KeyCodes) {
    EXPECT_EQ(reserved_names[TK_F1].word, 0x0220);
    EXPECT_EQ(reserved_names[TK_S_TAB].word, 0x0A07);
    // The low bytes of this word and the next, 0x61 and 0x7A, are ASCII lower-case letters,
    // although the names are upper case.
    EXPECT_EQ(reserved_names[TK_C_A].word, 0x1061);
    EXPECT_EQ(reserved_names[TK_A_Z].word, 0x207A);
    EXPECT_EQ(reserved_names[TK_DOWN].word, 0x0318);
    EXPECT_EQ(reserved_names[TK_DOWN].op, 219) << "a procedure that is also a key keeps its instruction";
    EXPECT_EQ(reserved_names[TK_DOWN].aux, 0xD8);
    EXPECT_EQ(reserved_names[TK_END].kind, 0x18);
}

TEST(ReservedNames, BuiltinAttributes) {
    EXPECT_NE(TK_SAY_ERROR, TK_SAYERROR);
    EXPECT_EQ(instruction_code(TK_SAY_ERROR), 121);
    EXPECT_EQ(instruction_code(TK_SAYERROR), 121);
    // 257 does not fit in one byte, so the code must not be narrowed to uint8_t on its way out of
    // the table.
    EXPECT_EQ(instruction_code(TK_PEEK32), 257);
    EXPECT_EQ(reserved_names[TK_PEEK32].kind, 0x44);
    EXPECT_EQ(reserved_names[TK_POKE32].kind, 0x60);
    EXPECT_EQ(instruction_code(TK_POKE32), 258);
    EXPECT_EQ(instruction_code(TK_BACKWARD), instruction_code(TK_PAGE_UP));
    EXPECT_EQ(min_arguments(TK_POS), 2);
    EXPECT_EQ(max_arguments(TK_POS), 4);
    int procedures = 0;
    // Counts table entries, not distinct names, so a repeated name with the PROCEDURE bit would
    // count twice.
    for (int code = 32; code < TOKEN_COUNT; ++code)
        if (reserved_names[code].kind & PROCEDURE) ++procedures;
    EXPECT_EQ(procedures, 117);
}

}  // namespace
}  // namespace qtav
