// What the bridge gives the browser for the file of a WWW_OpenURL request:
// a URL for a local path, and never a word the browser could take for one
// of its options.
#pragma once

#include <string>
#include <string_view>

namespace hx::bridge {

// True when `text` begins with a URL scheme and its colon ("http:",
// "file:"). A single letter before the colon is no scheme here: it is how
// drive letters were written.
bool has_url_scheme(std::string_view text);

// The file URL of an absolute path: "file://" and the path, every byte
// outside the unreserved characters, "/" and the other characters a URL
// path may hold as they are ("!$&'()*+,;=:@") written as %XX.
std::string file_url(std::string_view absolute_path);

// The browser's argument for what was handed over: a URL with a scheme as
// it is; an absolute path as its file URL; a name beginning with "-" as the
// file URL of that name in `working_dir`, so it cannot be read as an
// option; anything else (such as "www.example.org/a.html") as it is.
std::string browser_argument(std::string_view handed, const std::string& working_dir);

}  // namespace hx::bridge
