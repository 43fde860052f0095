// Unit2: the hand-off form. Formcreate hands the file named by the first
// command-line parameter to the browser over DDE; when the browser does not
// answer it starts the browser and asks the user to repeat the hand-off.
#pragma once

#include <string>
#include <vector>

#include "handoff/forms/components.h"

namespace hx {

using forms::TButton;
using forms::TDdeClientConv;
using forms::TDdeClientItem;
using forms::TLabel;
using forms::TTimer;

// The browser's DDE names.
constexpr const char* kBrowserService = "NETSCAPE";
constexpr const char* kTopicVersion = "WWW_Version";
constexpr const char* kTopicOpenUrl = "WWW_OpenURL";
constexpr const char* kTopicActivate = "WWW_Activate";
// Appended to the file to make the open request: no window name, window -1
// (a new one), flags 1, no form data, MIME type or progress server.
constexpr const char* kOpenUrlSuffix = ",,-1,1,,,";
// Window 0xFFFFFFFF (the last active one), flags 1.
constexpr const char* kActivateItem = "0xFFFFFFFF,0x1";
constexpr const char* kActivateItemName = "0xFFFFFFFF,0x0";
// The command processor's parameters that start the browser.
constexpr const char* kStartBrowser = "/Q /C Start Netscape.exe";
// The pause after a hand-off, so the browser has the document before the
// caller goes on.
constexpr int kHandOffWaitMs = 1000;
// A short string holds at most this many characters.
constexpr std::size_t kShortStringMax = 255;

// The texts of the form, in code page 850.
namespace texts {
constexpr const char* kCaption = "HX-WB-DDE \x9A" "bergabe";
constexpr const char* kUsage1 = "Die Parameter-Eingabe zur DDE-  ";
constexpr const char* kUsage2 = "\x9A" "bergabe ist nicht richtig !";
constexpr const char* kUsage4 = "(HX-WBDDE Drive:\\Path\\Filename.htm(l))";
constexpr const char* kNotStarted1 = "Netscape wurde noch nicht gestartet !";
constexpr const char* kNotStarted2 = "Dies wird nun nachgeholt.";
constexpr const char* kNotStarted3 = "(Netscape.Exe mu\xE1 sich im Path befinden)";
constexpr const char* kNotStarted4 = "Bitte wiederholen Sie die DDE \x9A" "bergabe.";
constexpr const char* kMaker = "HX-WBDDE (C) The QTAV Authors 2026";
constexpr const char* kWebAddress = "www.example.org/hx-wbdde";
constexpr const char* kSupport = "Support: hx-wbdde@example.org";
constexpr const char* kOk = "OK";
}  // namespace texts

// The stored description of Form1's components.
const std::vector<forms::StoredComponent>& form1_components();

// A Pascal short string: the text cut to its first 255 characters.
std::string short_string(const std::string& text);

// The request item that opens `file` in the browser.
std::string open_url_item(const std::string& file);

class TForm1 : public forms::TForm {
 public:
  // Creates the form from its stored description, hands it to the
  // application and runs OnCreate. `parameters` are the command-line
  // parameters, the program name not among them.
  TForm1(forms::TApplication& application, std::vector<std::string> parameters);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TDdeClientConv* DdeClientConv1 = nullptr;
  TDdeClientItem* DdeClientItem1 = nullptr;
  TTimer* Timer1 = nullptr;

  void Formcreate();
  void OnmausClick();
  void Timerende();

 private:
  void start_browser();

  forms::TApplication& application_;
  std::vector<std::string> parameters_;
};

extern TForm1* Form1;

}  // namespace hx
