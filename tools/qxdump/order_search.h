// The search for a source that gives the module back byte for byte where
// the first one written does not. What the module does not record is
// chosen by the plan from what the module shows; where that choice is
// wrong, the bytes compiled again say where first (which text the pool
// took in another order, which link entry was made in another place,
// which body differs), and the choices that bear on that place are tried
// one at a time, each source compiled in this process by the translator
// itself: a change is kept when more of the module comes back in order.
#pragma once
#include <vector>

#include "tools/qxdump/module_reader.h"
#include "tools/qxdump/source_plan.h"
#include "tools/qxdump/source_writer.h"

namespace qxdump {

// `first` is `plan` written, with the differences its compile showed. The
// result is the best source found: byte-exact (no differences) when the
// search found one.
RecoveredSource search_order(const Module& module, const std::vector<Attribute>& attributes, SourcePlan plan,
                             RecoveredSource first);

}  // namespace qxdump
