/*
 * Decides what form a handed-over name takes on the browser's command line. browser_argument tests
 * for a scheme first, then for a leading slash, then for a leading dash, and sends the last two
 * through file_url's percent-encoding.
 */
#include "handoff/bridge/file_url.h"

namespace hx::bridge {

static bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_url_scheme(std::string_view text) {
  if (text.empty() || !is_alpha(text[0])) return false;
  std::size_t i = 1;
  while (i < text.size() && (is_alpha(text[i]) || is_digit(text[i]) || text[i] == '+' || text[i] == '-' ||
                             text[i] == '.'))
    ++i;
  // For "c:/a" the scan stops at i = 1, so the drive letter fails i >= 2; "http:" stops at 4 and
  // passes.
  return i >= 2 && i < text.size() && text[i] == ':';
}

// A byte a URL path holds as it is.
static bool stays_in_path(char c) {
  return is_alpha(c) || is_digit(c) || std::string_view("-._~/!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

std::string file_url(std::string_view absolute_path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char c : absolute_path) {
    if (stays_in_path(c)) {
      url += c;
    } else {
      // Unsigned, so the shift gives an index from 0 to 15 even for bytes above 0x7F: 0xE4 becomes
      // "%E4".
      auto b = static_cast<unsigned char>(c);
      url += '%';
      url += kHex[b >> 4];
      url += kHex[b & 0x0F];
    }
  }
  return url;
}

std::string browser_argument(std::string_view handed, const std::string& working_dir) {
  if (has_url_scheme(handed)) return std::string(handed);
  if (!handed.empty() && handed[0] == '/') return file_url(handed);
  if (!handed.empty() && handed[0] == '-') {
    std::string path = working_dir;
    if (path.empty() || path.back() != '/') path += '/';
    return file_url(path + std::string(handed));
  }
  return std::string(handed);
}

}  // namespace hx::bridge
