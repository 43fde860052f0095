// The window layer: shows a form and delivers its events. A real desktop
// window when a display is there, otherwise a text rendering of the same
// labels on standard output, answered by Enter for the button.
#pragma once

#include <cstdio>
#include <memory>

namespace hx::forms {

class TForm;

class Surface {
 public:
  virtual ~Surface() = default;
  // Makes the form visible with its current captions.
  virtual void show(TForm& form) = 0;
  // Shows changed captions of a visible form.
  virtual void refresh(TForm& form) = 0;
  // Dispatches events for at most `timeout_ms` (-1: until one comes). A
  // click on a button runs its OnClick. False when no event can come any
  // more (the text rendering's input has ended).
  virtual bool wait(int timeout_ms) = 0;
};

// True when a desktop display can be opened (DISPLAY names a reachable X
// server and the program was built with the window toolkit).
bool display_available();

// The window surface when a display is available, else the text surface on
// standard input and output.
std::unique_ptr<Surface> make_surface();

std::unique_ptr<Surface> make_text_surface(std::FILE* out, int in_fd);

}  // namespace hx::forms
