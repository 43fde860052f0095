// The text rendering of a form, for machines without a display: the
// caption, the labels that carry text from top to bottom at about their
// places, and the button, written to standard output. A line read from
// standard input (Enter) presses the button.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "handoff/forms/components.h"
#include "handoff/texts/cp850.h"
#include "handoff/window/surface.h"

namespace hx::forms {
namespace {

// One text column stands for this many pixels of the form.
constexpr int kPixelsPerColumn = 8;
// Controls further apart than this many pixels get an empty line between them.
constexpr int kBlankLineGap = 19;

class TextSurface : public Surface {
 public:
  TextSurface(std::FILE* out, int in_fd) : out_(out), in_fd_(in_fd) {}

  void show(TForm& form) override {
    form_ = &form;
    render();
  }

  void refresh(TForm& form) override {
    if (form_ == &form) render();
  }

  bool wait(int timeout_ms) override {
    if (!form_ || !input_open_) {
      // Nothing to read: only a timer can end the wait.
      if (timeout_ms < 0) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
      return input_open_;
    }
    pollfd p{in_fd_, POLLIN, 0};
    int r = ::poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) return true;
    if (r < 0 || (p.revents & POLLNVAL)) {
      input_open_ = false;
      return false;
    }
    if (r == 0) return true;
    char chunk[256];
    ssize_t n = ::read(in_fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) {
      input_open_ = false;
      return false;
    }
    if (std::find(chunk, chunk + n, '\n') != chunk + n) press_button();
    return true;
  }

 private:
  void press_button() {
    for (auto& c : form_->Components())
      if (auto* b = dynamic_cast<TButton*>(c.get()); b && b->OnClick) {
        b->OnClick();
        return;
      }
  }

  static std::string line_at(int column, const std::string& cp850) {
    std::string line(static_cast<std::size_t>(std::max(column, 0)), ' ');
    line += cp850;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }

  static int column_for(const TControl& c, std::size_t length, bool centred) {
    int text_px = static_cast<int>(length) * kPixelsPerColumn;
    int left_px = centred ? c.Left + (c.Width - text_px) / 2 : c.Left;
    return left_px / kPixelsPerColumn;
  }

  void render() {
    std::vector<const TControl*> controls;
    for (auto& c : form_->Components())
      if (auto* ctl = dynamic_cast<const TControl*>(c.get())) controls.push_back(ctl);
    // Top to bottom; the stored positions count from the bottom edge.
    std::stable_sort(controls.begin(), controls.end(), [](const TControl* a, const TControl* b) {
      return a->Bottom + a->Height > b->Bottom + b->Height;
    });
    std::string text = cp850_to_utf8(form_->Caption) + "\n" + std::string(form_->Caption.size(), '=') + "\n";
    const TControl* above = nullptr;
    for (const TControl* c : controls) {
      // A wide gap in the form is an empty line here.
      if (above && above->Bottom - (c->Bottom + c->Height) > kBlankLineGap) text += "\n";
      above = c;
      if (dynamic_cast<const TButton*>(c)) {
        std::string face = "[ " + c->Caption() + " ]";
        text += cp850_to_utf8(line_at(column_for(*c, face.size(), true), face)) + "\n";
      } else if (!c->Caption().empty()) {
        auto* label = dynamic_cast<const TLabel*>(c);
        bool centred = label && label->Alignment == TAlignment::taCenter;
        text += cp850_to_utf8(line_at(column_for(*c, c->Caption().size(), centred), c->Caption())) + "\n";
      }
    }
    text += "(Enter = OK)\n";
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
  }

  std::FILE* out_;
  int in_fd_;
  TForm* form_ = nullptr;
  bool input_open_ = true;
};

}  // namespace

std::unique_ptr<Surface> make_text_surface(std::FILE* out, int in_fd) {
  return std::make_unique<TextSurface>(out, in_fd);
}

}  // namespace hx::forms
