// hx-wbdde: hands an HTML file to the running web browser over DDE.
//
//   hx-wbdde file
//
// The exit code is 0 in every case.
#include <csignal>
#include <string>
#include <vector>

#include "handoff/Unit2.h"
#include "handoff/window/surface.h"

int main(int argc, char** argv) {
  using namespace hx::forms;
  // A reader of the text rendering that goes away must not change the exit
  // code.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    RegisterClasses({{"TLabel", factory_of<TLabel>()},
                     {"TButton", factory_of<TButton>()},
                     {"TDdeClientConv", factory_of<TDdeClientConv>()},
                     {"TDdeClientItem", factory_of<TDdeClientItem>()},
                     {"TTimer", factory_of<TTimer>()}});
    TApplication application(make_surface());
    hx::TForm1 form(application, std::vector<std::string>(argv + 1, argv + argc));
    application.Run();
  } catch (...) {
    // Nothing is reported; the program ends as it always does.
  }
  halt(0);
}
