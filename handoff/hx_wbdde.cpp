// hx-wbdde: hands an HTML file to the running web browser over DDE.
//
//   hx-wbdde [--] file
//   hx-wbdde --help | --version
//
// The exit code of a hand-off is 0 in every case.
#include <csignal>
#include <string>
#include <vector>

#include "handoff/Unit2.h"
#include "handoff/host/command_line.h"
#include "handoff/window/surface.h"

namespace {

constexpr const char* kHelp =
    "usage: hx-wbdde [--] FILE\n"
    "       hx-wbdde --help | --version\n"
    "\n"
    "Hands FILE to the web browser serving the DDE name NETSCAPE (hxdde-browser\n"
    "on this system) and brings the browser to the front. A relative FILE that\n"
    "exists here is handed over as its absolute path. When no browser answers,\n"
    "starts one and shows a note; without FILE, shows a usage note.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "  --         the next word is FILE, even when it begins with --\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace hx::forms;
  hx::host::HostCommandLine line = hx::host::read_host_command_line(argc, argv);
  if (line.action == hx::host::HostCommandLine::Action::Help) return hx::host::answer("hx-wbdde", kHelp);
  if (line.action == hx::host::HostCommandLine::Action::Version)
    return hx::host::answer("hx-wbdde", std::string("hx-wbdde (qtav) ") + HX_VERSION + "\n");
  // An empty word names no file: the usage note, as without one.
  if (!line.parameters.empty() && line.parameters[0].empty()) line.parameters.clear();
  // The browser runs elsewhere: a name relative to this directory would be
  // looked for in the browser's.
  if (!line.parameters.empty()) line.parameters[0] = hx::host::absolute_if_local_file(line.parameters[0]);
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
    hx::TForm1 form(application, line.parameters);
    application.Run();
  } catch (...) {
    // Nothing is reported; the program ends as it always does.
  }
  halt(0);
}
