// The proof made on every run: the original and the formatted text compile
// to the same module.
#pragma once
#include <string>

#include "tools/qtav_fmt/compile_text.h"
#include "tools/qtav_fmt/layout_rules.h"

namespace qtav::fmt {

enum class Verdict {
    Unchanged,     // the text is already in its layout
    Formatted,     // `formatted` holds the new text, proven
    NotCompiled,   // the original does not compile: `message` is the translator's
    NotProven,     // the modules differ: `message` says where
};

struct Outcome {
    Verdict verdict = Verdict::Unchanged;
    std::string formatted;
    std::string message;
};

Outcome format_and_prove(const std::string& original, const LayoutSettings& layout, const CompileOptions& compile);

// The proof for a text made otherwise (a part of the formatting, applied to
// a range): empty when `candidate` compiles to the module of `original`,
// else what stands against it.
std::string prove_same_module(const std::string& original, const std::string& candidate,
                              const CompileOptions& compile);

// Where two modules first differ, in words (the byte and the part of the
// module it lies in, by the original's header); empty when they are the same.
std::string first_difference(const CompiledText& original, const CompiledText& formatted);

}  // namespace qtav::fmt
