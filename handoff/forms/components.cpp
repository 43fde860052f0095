/*
 * Builds forms from stored descriptions and drives them with a message loop. load_components
 * creates each component through the class registry, hands it to the form and applies its settings
 * by name, so classes must be registered before it runs. The application gives each added form its
 * surface, then alternates between waiting on that surface and firing due timers. Caption changes
 * on a visible form go back to the surface as a refresh.
 */
#include "handoff/forms/components.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "handoff/dde/dde_wire.h"
#include "handoff/window/surface.h"

namespace hx::forms {

// Nothing is redrawn while the form is hidden, so captions set during loading cost no refresh;
// Show() hands the surface the finished form.
void TControl::SetCaption(std::string cp850) {
  caption_ = std::move(cp850);
  if (Owner && Owner->Visible) Owner->caption_changed();
}

// Starting a running timer again begins a full new interval from now.
void TTimer::Start() {
  enabled_ = true;
  due_ms_ = dde::now_ms() + Interval;
}

std::optional<std::int64_t> TTimer::ms_until_due() const {
  if (!enabled_) return std::nullopt;
  auto left = due_ms_ - dde::now_ms();
  // An overdue timer reports 0, never a negative number, because next_timer_ms uses -1 for "no
  // timer runs".
  return left < 0 ? 0 : left;
}

void TTimer::fire_if_due() {
  if (!enabled_ || dde::now_ms() < due_ms_) return;
  // Counts from the due time, not from now, so delays do not add up: due at 1000 with an interval
  // of 1000 and fired at 1300, it is next due at 2000. It is set before the handler runs, so a
  // Start() or Stop() inside the handler has the last word.
  due_ms_ += Interval;
  if (OnTimer) OnTimer();
}

bool TDdeClientConv::OpenLink() { return conversation_.open(ServiceApplication, DdeTopic); }

void TDdeClientConv::CloseLink() { conversation_.close(); }

// Callers cannot tell an empty answer from a refusal, a time-out or a closed link; all give "".
std::string TDdeClientConv::RequestData(const std::string& item) {
  return conversation_.request(item).value_or(std::string());
}

void TForm::Show() {
  Visible = true;
  if (surface) surface->show(*this);
}

void TForm::caption_changed() {
  if (surface) surface->refresh(*this);
}

TComponent* TForm::find_component(const std::string& name) const {
  for (auto& c : components_)
    if (c->Name == name) return c.get();
  return nullptr;
}

std::unique_ptr<TComponent> ClassRegistry::create(const std::string& class_name) const {
  auto it = factories_.find(class_name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

// Created on the first call, so registration works even from the initialisers of other static
// objects.
ClassRegistry& class_registry() {
  static ClassRegistry registry;
  return registry;
}

void RegisterClasses(const std::vector<std::pair<std::string, ClassRegistry::Factory>>& classes) {
  for (auto& [name, factory] : classes) class_registry().register_class(name, factory);
}

namespace {

[[noreturn]] void bad_setting(const TComponent& c, const StoredProperty& p, const char* why) {
  throw std::runtime_error("stored form: " + c.Name + "." + p.name + ": " + why);
}

long number(const TComponent& c, const StoredProperty& p) {
  if (auto* n = std::get_if<long>(&p.value)) return *n;
  bad_setting(c, p, "number expected");
}

const std::string& text(const TComponent& c, const StoredProperty& p) {
  if (auto* t = std::get_if<std::string>(&p.value)) return *t;
  bad_setting(c, p, "text expected");
}

// The function is looked up and copied while loading, so a misspelt handler name fails then and
// not at the first click or tick.
std::function<void()> handler(const TComponent& c, const StoredProperty& p, const HandlerTable& handlers) {
  auto it = handlers.find(text(c, p));
  if (it == handlers.end()) bad_setting(c, p, "no such handler");
  return it->second;
}

// Applies one stored property; false when the component has no such one.
bool apply_property(TComponent& c, const StoredProperty& p, const HandlerTable& handlers) {
  const std::string& n = p.name;
  // The casts are tried from the shared base onwards: a label takes "Left" here and "Color" in its
  // own block below. Each return uses the comma operator to assign first and then report true.
  if (auto* control = dynamic_cast<TControl*>(&c)) {
    if (n == "Caption") return control->SetCaption(text(c, p)), true;
    if (n == "Left") return control->Left = static_cast<int>(number(c, p)), true;
    if (n == "Bottom") return control->Bottom = static_cast<int>(number(c, p)), true;
    if (n == "Width") return control->Width = static_cast<int>(number(c, p)), true;
    if (n == "Height") return control->Height = static_cast<int>(number(c, p)), true;
  }
  if (auto* label = dynamic_cast<TLabel*>(&c)) {
    if (n == "Alignment") return label->Alignment = static_cast<TAlignment>(number(c, p)), true;
    if (n == "Color") return label->Color = static_cast<std::uint32_t>(number(c, p)), true;
    if (n == "ParentFont") return label->ParentFont = number(c, p) != 0, true;
    if (n == "Font.Name") return label->FontName = text(c, p), true;
  }
  if (auto* button = dynamic_cast<TButton*>(&c)) {
    if (n == "TabOrder") return button->TabOrder = static_cast<int>(number(c, p)), true;
    if (n == "OnClick") return button->OnClick = handler(c, p, handlers), true;
  }
  if (auto* timer = dynamic_cast<TTimer*>(&c)) {
    if (n == "Interval") return timer->Interval = static_cast<int>(number(c, p)), true;
    if (n == "OnTimer") return timer->OnTimer = handler(c, p, handlers), true;
  }
  return false;
}

}  // namespace

void load_components(TForm& form, const std::vector<StoredComponent>& stored, const HandlerTable& handlers) {
  for (const auto& entry : stored) {
    auto c = class_registry().create(entry.class_name);
    if (!c) throw std::runtime_error("stored form: class " + entry.class_name + " is not registered");
    c->Name = entry.name;
    // Adopted before its settings are applied, so the form already owns it if one of them throws.
    // Components placed before an error stay on the form.
    TComponent* placed = form.adopt(std::move(c));
    for (const auto& p : entry.settings)
      if (!apply_property(*placed, p, handlers)) bad_setting(*placed, p, "no such property");
  }
}

TApplication::TApplication(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}

TApplication::~TApplication() = default;

void TApplication::add_form(TForm& form) {
  // The form is only pointed to, not owned, so it must outlive the application's use of it.
  form.surface = surface_.get();
  forms_.push_back(&form);
}

// The time until the next timer of any form is due; -1 when none runs.
static int next_timer_ms(const std::vector<TForm*>& forms) {
  std::optional<std::int64_t> next;
  for (TForm* f : forms)
    for (auto& c : f->Components())
      if (auto* t = dynamic_cast<TTimer*>(c.get()))
        if (auto due = t->ms_until_due(); due && (!next || *due < *next)) next = due;
  // The nearest timer wins: with timers due in 400 and 150 ms the result is 150.
  return next ? static_cast<int>(*next) : -1;
}

static void fire_timers(const std::vector<TForm*>& forms) {
  for (TForm* f : forms)
    for (auto& c : f->Components())
      if (auto* t = dynamic_cast<TTimer*>(c.get())) t->fire_if_due();
}

// Makes a single wait, then fires what is due; the surface's report on remaining input is not used
// here.
void TApplication::ProcessMessages(int ms) {
  surface_->wait(ms);
  fire_timers(forms_);
}

void TApplication::Run() {
  for (;;) {
    int timeout = next_timer_ms(forms_);
    bool input_left = surface_->wait(timeout);
    fire_timers(forms_);
    // Timers are looked at again after firing, since a handler may have started or stopped one.
    // Without input, a single running timer keeps the loop alive.
    if (!input_left && next_timer_ms(forms_) < 0) return;
  }
}

// _exit runs no destructors or exit handlers and flushes no streams, hence the explicit flush.
void halt(int code) {
  std::fflush(stdout);
  ::_exit(code);
}

}  // namespace hx::forms
