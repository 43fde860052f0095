/*
 * Passes the file named by the first parameter to a running browser over DDE, and puts up a small
 * window when there is no parameter or no browser answers. The form's components come from a
 * stored table, and the constructor loads them, looks up its pointers by name and then runs the
 * start-up step itself. That step carries out the whole hand-off, so the program may end before
 * the constructor returns. Otherwise the window stays until the button or the timer ends the
 * program.
 */
#include "handoff/Unit2.h"

#include <chrono>
#include <thread>

#include "handoff/comproc/command_processor.h"

namespace hx {

TForm1* Form1 = nullptr;

using forms::StoredComponent;

// Built once, on the first call. The handler names here are plain strings, so they must match the
// keys the constructor passes to load_components, just as the component names must match its
// lookups.
const std::vector<StoredComponent>& form1_components() {
  constexpr long kCentred = static_cast<long>(forms::TAlignment::taCenter);
  constexpr long kColour = forms::kSystemColourDialog;
  // Every label draws in the form's colour with a font of its own.
  auto label = [](std::string name, std::vector<forms::StoredProperty> settings) {
    settings.push_back({"Color", kColour});
    settings.push_back({"ParentFont", 0L});
    settings.push_back({"Font.Name", std::string("Helv")});
    return StoredComponent{std::move(name), "TLabel", std::move(settings)};
  };
  using S = std::string;
  static const std::vector<StoredComponent> stored = {
      label("Label1", {{"Caption", S(texts::kUsage1)}, {"Alignment", kCentred},
                       {"Left", 23L}, {"Bottom", 110L}, {"Width", 275L}}),
      label("Label2", {{"Caption", S(texts::kUsage2)}, {"Alignment", kCentred},
                       {"Left", 21L}, {"Bottom", 91L}, {"Width", 279L}, {"Height", 18L}}),
      label("Label3", {{"Caption", S()}, {"Alignment", kCentred},
                       {"Left", 22L}, {"Bottom", 67L}, {"Width", 277L}, {"Height", 19L}}),
      label("Label4", {{"Caption", S(texts::kUsage4)}, {"Alignment", kCentred},
                       {"Left", 30L}, {"Bottom", 44L}, {"Width", 262L}, {"Height", 19L}}),
      {"Button1", "TButton", {{"Caption", S(texts::kOk)}, {"Left", 134L}, {"Bottom", 10L},
                              {"Width", 54L}, {"TabOrder", 0L}, {"OnClick", S("OnmausClick")}}},
      label("Label5", {{"Caption", S(texts::kMaker)}, {"Left", 65L}, {"Bottom", 219L},
                       {"Width", 191L}, {"Height", 17L}}),
      label("Label6", {{"Caption", S(texts::kWebAddress)}, {"Left", 87L}, {"Bottom", 189L},
                       {"Width", 147L}}),
      label("Label7", {{"Caption", S(texts::kSupport)}, {"Left", 36L}, {"Bottom", 161L},
                       {"Width", 250L}}),
      {"DdeClientConv1", "TDdeClientConv", {}},
      {"DdeClientItem1", "TDdeClientItem", {}},
      {"Timer1", "TTimer", {{"Interval", 10000L}, {"OnTimer", S("Timerende")}}},
  };
  return stored;
}

std::string short_string(const std::string& text) { return text.substr(0, kShortStringMax); }

// The suffix is added after the cut, so an overlong name loses its own tail and the suffix stays
// whole. The result can therefore be longer than kShortStringMax.
std::string open_url_item(const std::string& file) { return short_string(file) + kOpenUrlSuffix; }

template <class T>
static T* component(forms::TForm& form, const char* name) {
  // Gives null when the component found is of another class than T, so the type asked for must
  // agree with the stored class name.
  return dynamic_cast<T*>(form.find_component(name));
}

TForm1::TForm1(forms::TApplication& application, std::vector<std::string> parameters)
    : application_(application), parameters_(std::move(parameters)) {
  Form1 = this;
  Name = "Form1";
  Caption = texts::kCaption;
  ClientWidth = 322;
  ClientHeight = 246;
  OuterWidth = 330;
  OuterHeight = 274;
  Left = 235;
  Bottom = 163;
  BorderStyle = 3;
  BorderIcons = 0x0B;
  FormStyle = 2;
  // Stays hidden until Formcreate calls Show, so a successful hand-off puts up no window.
  Visible = false;
  Color = forms::kSystemColourDialog;
  OnCreate = [this] { Formcreate(); };

  forms::load_components(*this, form1_components(),
                         {{"OnmausClick", [this] { OnmausClick(); }}, {"Timerende", [this] { Timerende(); }}});
  Label1 = component<TLabel>(*this, "Label1");
  Label2 = component<TLabel>(*this, "Label2");
  Label3 = component<TLabel>(*this, "Label3");
  Label4 = component<TLabel>(*this, "Label4");
  Button1 = component<TButton>(*this, "Button1");
  Label5 = component<TLabel>(*this, "Label5");
  Label6 = component<TLabel>(*this, "Label6");
  Label7 = component<TLabel>(*this, "Label7");
  DdeClientConv1 = component<TDdeClientConv>(*this, "DdeClientConv1");
  DdeClientItem1 = component<TDdeClientItem>(*this, "DdeClientItem1");
  Timer1 = component<TTimer>(*this, "Timer1");

  application_.add_form(*this);
  // Must come last: Formcreate uses the component pointers set above and may process window events
  // through application_.
  OnCreate();
}

// One conversation and one item serve three links in turn, so each link is closed before the topic
// changes. Parameters after the first are ignored.
void TForm1::Formcreate() {
  // 1. Without a parameter the stored usage note stays until OK.
  if (parameters_.empty()) {
    Show();
    return;
  }
  // 2. The file to hand over.
  const std::string file = short_string(parameters_[0]);
  const std::string request = short_string(file);

  // 3. Probe the browser.
  DdeClientConv1->ServiceApplication = kBrowserService;
  DdeClientItem1->DdeItem = kTopicVersion;
  DdeClientConv1->DdeTopic = kTopicVersion;
  DdeClientItem1->DdeConv = DdeClientConv1;
  DdeClientConv1->OpenLink();
  // The outcome of the probe is not looked at; the link in step 5 alone decides whether a browser
  // is running.
  DdeClientConv1->CloseLink();

  // 4. Open the document; a refusal is passed over. The second OpenLink
  // yields the link state (an open link stays as it is; a closed one is
  // tried once more).
  DdeClientItem1->DdeItem = kActivateItem;
  DdeClientConv1->DdeTopic = kTopicOpenUrl;
  DdeClientConv1->OpenLink();
  if (DdeClientConv1->OpenLink()) {
    DdeClientConv1->RequestData(open_url_item(request));
    DdeClientConv1->CloseLink();
  }

  // 5. Bring the browser to the front, or learn that it does not run.
  DdeClientItem1->DdeItem = kActivateItemName;
  DdeClientConv1->DdeTopic = kTopicActivate;
  DdeClientItem1->DdeConv = DdeClientConv1;
  DdeClientConv1->OpenLink();
  if (DdeClientConv1->OpenLink()) {
    DdeClientConv1->RequestData(kActivateItem);
    DdeClientConv1->CloseLink();
    std::this_thread::sleep_for(std::chrono::milliseconds(kHandOffWaitMs));
    // Control must not come back from here, or the lines below would show the failure texts and
    // start a browser that already answered.
    forms::halt(0);
  }
  DdeClientConv1->CloseLink();
  Label1->SetCaption(texts::kNotStarted1);
  Label2->SetCaption(texts::kNotStarted2);
  Label3->SetCaption(texts::kNotStarted3);
  Label4->SetCaption(texts::kNotStarted4);
  start_browser();
  Show();
  // Started only after start_browser has returned, so the wait does not use up the interval: the
  // note stays for 10000 ms, ten seconds, unless OK is pressed first.
  Timer1->Start();
}

// Runs the command processor that starts the browser and waits for it,
// handling window events meanwhile. Whether it started is not reported.
void TForm1::start_browser() {
  comproc::run_command_processor(kStartBrowser, [this](int ms) { application_.ProcessMessages(ms); });
}

void TForm1::OnmausClick() { forms::halt(0); }

void TForm1::Timerende() { forms::halt(0); }

}  // namespace hx
