// The desktop window of a form, drawn with FLTK. FLTK places widgets at
// fixed pixel positions, as the stored form does, comes from a handful of
// small Debian packages and behaves the same every run under Xvfb.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#include <X11/Xlib.h>

#include <cstdlib>
#include <map>
#include <string>

#include "handoff/forms/components.h"
#include "handoff/texts/cp850.h"
#include "handoff/window/surface.h"

namespace hx::forms {

// "Helv" at the size the form's labels were laid out for.
constexpr Fl_Font kLabelFont = FL_HELVETICA;
constexpr int kLabelFontSize = 12;

namespace {

Fl_Color colour_of(std::uint32_t stored) {
  // The only colour the form stores is the system's dialog background.
  (void)stored;
  return FL_BACKGROUND_COLOR;
}

// A label drawn as plain text: FLTK's own labels would read "@" as the
// start of a symbol, and the support address holds one.
class TextLabel : public Fl_Widget {
 public:
  TextLabel(int x, int y, int w, int h, Fl_Align align) : Fl_Widget(x, y, w, h), align_(align) {}
  void set_text(std::string utf8) {
    text_ = std::move(utf8);
    redraw();
  }

 protected:
  void draw() override {
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    fl_font(kLabelFont, kLabelFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_.c_str(), x(), y(), w(), h(), align_, nullptr, 0);
  }

 private:
  Fl_Align align_;
  std::string text_;
};

// The form's default button: it looks like any push button and is pressed
// by Return (or the keypad's Enter) as well as by a click, wherever the
// keyboard focus is in the window.
class DefaultButton : public Fl_Button {
 public:
  using Fl_Button::Fl_Button;
  int handle(int event) override {
    if (event == FL_SHORTCUT && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }
};

// The button a form's Return presses: the first in tab order.
const TButton* default_button(const TForm& form) {
  const TButton* first = nullptr;
  for (auto& c : form.Components())
    if (auto* b = dynamic_cast<const TButton*>(c.get()); b && (!first || b->TabOrder < first->TabOrder)) first = b;
  return first;
}

// FLTK ends the process with code 1 on a fatal error such as a lost display
// connection; this program's exit code is 0 in every case.
void fatal_error(const char*, ...) { halt(0); }

class FltkSurface : public Surface {
 public:
  FltkSurface() { Fl::fatal = fatal_error; }

  void show(TForm& form) override {
    if (!window_) build(form);
    window_->show();
    Fl::flush();
  }

  void refresh(TForm& form) override {
    if (!window_) return;
    window_->copy_label(cp850_to_utf8(form.Caption).c_str());
    for (auto& [control, widget] : labels_) widget->set_text(cp850_to_utf8(control->Caption()));
  }

  bool wait(int timeout_ms) override {
    Fl::wait(timeout_ms < 0 ? 1e9 : timeout_ms / 1000.0);
    return true;
  }

 private:
  void build(TForm& form) {
    const int border = (form.OuterWidth - form.ClientWidth) / 2;
    const int above_client = form.OuterHeight - form.ClientHeight - border;  // title bar and top border
    const int x = form.Left + border;
    const int y = Fl::h() - form.Bottom - form.OuterHeight + above_client;
    window_ = new Fl_Double_Window(x, y, form.ClientWidth, form.ClientHeight);
    window_->color(colour_of(form.Color));
    window_->size_range(form.ClientWidth, form.ClientHeight, form.ClientWidth, form.ClientHeight);
    // Closing the window ends the program like the button does.
    window_->callback([](Fl_Widget*, void*) { halt(0); });
    for (auto& c : form.Components()) {
      if (auto* label = dynamic_cast<TLabel*>(c.get())) {
        Fl_Align align = FL_ALIGN_INSIDE | (label->Alignment == TAlignment::taCenter ? FL_ALIGN_CENTER
                                            : label->Alignment == TAlignment::taRightJustify ? FL_ALIGN_RIGHT
                                                                                             : FL_ALIGN_LEFT);
        auto* w = new TextLabel(label->Left, top_of(form.ClientHeight, label->Bottom, label->Height),
                                label->Width, label->Height, align);
        w->color(colour_of(label->Color));
        labels_[label] = w;
      } else if (auto* button = dynamic_cast<TButton*>(c.get())) {
        const int top = top_of(form.ClientHeight, button->Bottom, button->Height);
        Fl_Button* b = button == default_button(form)
                           ? new DefaultButton(button->Left, top, button->Width, button->Height)
                           : new Fl_Button(button->Left, top, button->Width, button->Height);
        b->copy_label(cp850_to_utf8(button->Caption()).c_str());
        b->labelfont(kLabelFont);
        b->labelsize(kLabelFontSize);
        b->callback([](Fl_Widget*, void* data) {
          auto* btn = static_cast<TButton*>(data);
          if (btn->OnClick) btn->OnClick();
        }, button);
      }
    }
    window_->end();
    refresh(form);
  }

  Fl_Double_Window* window_ = nullptr;  // lives until the process ends
  std::map<TLabel*, TextLabel*> labels_;
};

}  // namespace

bool display_available() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* d = XOpenDisplay(name);
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

std::unique_ptr<Surface> make_surface() {
  if (display_available()) return std::make_unique<FltkSurface>();
  return make_text_surface(stdout, 0);
}

}  // namespace hx::forms
