// Built instead of the FLTK window when the toolkit is not installed: every
// form is shown as text.
#include "handoff/window/surface.h"

namespace hx::forms {

bool display_available() { return false; }

std::unique_ptr<Surface> make_surface() { return make_text_surface(stdout, 0); }

}  // namespace hx::forms
