// The component classes the hand-off form is made of: an application
// object with its message loop, a form, labels, a push button, a timer and
// a DDE client conversation with its item. Forms are created from a stored
// description that names each component's registered class and settings.
//
// Coordinates are those of the original platform: Left from the left edge,
// Bottom from the bottom edge of the parent. The window layer turns them
// into top-left coordinates (see top_of).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "handoff/dde/dde_client.h"

namespace hx::forms {

class TForm;
class Surface;

enum class TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// A system colour: 0x80000000 plus the index of the colour in the system's
// table. 0x8000000C is the background of dialog windows.
constexpr std::uint32_t kSystemColourDialog = 0x8000000C;

// Sizes the stored description leaves to the class defaults.
constexpr int kDefaultLabelHeight = 19;
constexpr int kDefaultButtonHeight = 25;

class TComponent {
 public:
  virtual ~TComponent() = default;
  std::string Name;
  TForm* Owner = nullptr;
};

class TControl : public TComponent {
 public:
  int Left = 0, Bottom = 0, Width = 0, Height = 0;
  const std::string& Caption() const { return caption_; }  // code page 850
  void SetCaption(std::string cp850);

 private:
  std::string caption_;
};

class TLabel : public TControl {
 public:
  TLabel() { Height = kDefaultLabelHeight; }
  TAlignment Alignment = TAlignment::taLeftJustify;
  std::uint32_t Color = kSystemColourDialog;
  bool ParentFont = true;
  std::string FontName;
};

class TButton : public TControl {
 public:
  TButton() { Height = kDefaultButtonHeight; }
  int TabOrder = 0;
  std::function<void()> OnClick;
};

class TTimer : public TComponent {
 public:
  int Interval = 1000;  // ms
  bool Enabled() const { return enabled_; }
  void Start();
  void Stop() { enabled_ = false; }
  std::function<void()> OnTimer;
  // Milliseconds until the timer is due; nullopt when it is not running.
  std::optional<std::int64_t> ms_until_due() const;
  // Runs OnTimer when due, then counts the next interval.
  void fire_if_due();

 private:
  bool enabled_ = false;
  std::int64_t due_ms_ = 0;
};

// A DDE client conversation: the application and topic it talks to, and
// the link operations on them.
class TDdeClientConv : public TComponent {
 public:
  std::string ServiceApplication;
  std::string DdeTopic;
  // Opens the link to ServiceApplication on DdeTopic; the result is the
  // link state afterwards (an open link stays open and reports true).
  bool OpenLink();
  void CloseLink();
  bool LinkOpen() const { return conversation_.is_open(); }
  // Requests an item as text and waits for the answer ("" when there is none).
  std::string RequestData(const std::string& item);

 private:
  dde::DdeConversation conversation_;
};

class TDdeClientItem : public TComponent {
 public:
  std::string DdeItem;
  TDdeClientConv* DdeConv = nullptr;
};

// The form. Its components are owned here; the fields of a derived form
// point at them by name.
class TForm : public TComponent {
 public:
  std::string Caption;  // code page 850
  int ClientWidth = 0, ClientHeight = 0;
  int Left = 0, Bottom = 0;            // outer frame on the screen
  int OuterWidth = 0, OuterHeight = 0;
  int BorderStyle = 0;
  int BorderIcons = 0;
  int FormStyle = 0;
  bool Visible = false;
  std::uint32_t Color = kSystemColourDialog;
  std::function<void()> OnCreate;

  void Show();
  // Called by a control whose caption changed.
  void caption_changed();

  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* find_component(const std::string& name) const;

  template <class T>
  T* adopt(std::unique_ptr<T> c) {
    c->Owner = this;
    T* raw = c.get();
    components_.push_back(std::move(c));
    return raw;
  }

  Surface* surface = nullptr;  // set by the application

 private:
  std::vector<std::unique_ptr<TComponent>> components_;
};

// One stored setting: a property name and its value, a number or a text.
// Event properties (OnClick, OnTimer) hold the name of a handler.
struct StoredProperty {
  std::string name;
  std::variant<long, std::string> value;
};

struct StoredComponent {
  std::string name;
  std::string class_name;
  std::vector<StoredProperty> settings;  // unset properties keep the class defaults
};

// Component classes known by name, so stored forms can be created.
class ClassRegistry {
 public:
  using Factory = std::function<std::unique_ptr<TComponent>()>;
  void register_class(const std::string& class_name, Factory factory) {
    factories_[class_name] = std::move(factory);
  }
  std::unique_ptr<TComponent> create(const std::string& class_name) const;
  bool knows(const std::string& class_name) const { return factories_.count(class_name) != 0; }

 private:
  std::map<std::string, Factory> factories_;
};

ClassRegistry& class_registry();

template <class T>
ClassRegistry::Factory factory_of() {
  return [] { return std::unique_ptr<TComponent>(std::make_unique<T>()); };
}

// Registers component classes under their names.
void RegisterClasses(const std::vector<std::pair<std::string, ClassRegistry::Factory>>& classes);

// The handlers a stored description may name.
using HandlerTable = std::map<std::string, std::function<void()>>;

// Creates the stored components on `form` through the class registry and
// applies their settings. Throws std::runtime_error for a class that is not
// registered, a property the class does not have, a value of the wrong kind
// or a handler that is not in `handlers`.
void load_components(TForm& form, const std::vector<StoredComponent>& stored, const HandlerTable& handlers);

// The application object: owns the window surface and runs the message
// loop.
class TApplication {
 public:
  explicit TApplication(std::unique_ptr<Surface> surface);
  ~TApplication();
  void add_form(TForm& form);
  // Dispatches events and timers until nothing can happen any more (the
  // surface has no input left and no timer runs).
  void Run();
  // Dispatches events for up to `ms` milliseconds.
  void ProcessMessages(int ms);
  Surface& surface() { return *surface_; }

 private:
  std::unique_ptr<Surface> surface_;
  std::vector<TForm*> forms_;
};

// The top edge of a control, counted from the top of its parent of height
// `parent_height`, for a control stored with its bottom edge.
constexpr int top_of(int parent_height, int bottom, int height) { return parent_height - bottom - height; }

// Ends the process at once with `code`, after flushing standard output.
[[noreturn]] void halt(int code);

}  // namespace hx::forms
