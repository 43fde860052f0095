/*
 * Turns a $BROWSER value into argument vectors ready to spawn, in three steps that share no state.
 * The value is cut at colons into commands, a command is split into words, and the URL is then put
 * into those words. A command that cannot be split fails alone, so the caller can go on to the
 * next one.
 */
#include "handoff/bridge/browser_command.h"

namespace hx::bridge {

std::vector<std::string> browser_commands(const char* browser) {
  std::vector<std::string> commands;
  std::string_view rest = browser ? browser : "";
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    // Without a colon, substr takes the whole rest; "a::b" yields "a", an empty entry that is
    // dropped, and "b".
    std::string_view entry = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (entry.find_first_not_of(" \t\n") != std::string_view::npos) commands.emplace_back(entry);
  }
  if (commands.empty()) commands.emplace_back(kDefaultBrowser);
  return commands;
}

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::optional<std::vector<std::string>> split_command(std::string_view command, std::string& error) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    char c = command[i];
    if (is_blank(c)) {
      if (in_word) words.push_back(std::move(word));
      // The moved-from string has no specified value, so it is cleared before the next word.
      word.clear();
      in_word = false;
      continue;
    }
    // Set before the quote cases, so '' standing alone still counts as an empty word.
    in_word = true;
    if (c == '\\') {
      if (++i == command.size()) return error = "a backslash at the end", std::nullopt;
      if (command[i] != '\n') word += command[i];  // backslash-newline joins lines
    } else if (c == '\'') {
      std::size_t end = command.find('\'', i + 1);
      if (end == std::string_view::npos) return error = "an unterminated '", std::nullopt;
      word.append(command.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == command.size()) return error = "an unterminated \"", std::nullopt;
        if (command[i] == '"') break;
        if (command[i] == '\\' && i + 1 < command.size() &&
            std::string_view("$`\"\\\n").find(command[i + 1]) != std::string_view::npos) {
          if (command[++i] != '\n') word += command[i];
        } else {
          word += command[i];
        }
      }
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> command_for(const std::vector<std::string>& words, const std::string& url) {
  std::vector<std::string> argv;
  bool placed = false;
  for (const std::string& w : words) {
    std::string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
      // Text is read once from left to right: "%%s" becomes a literal "%s" and leaves placed
      // false, and a percent sign in the inserted URL is not looked at again.
      if (w[i] == '%' && i + 1 < w.size() && w[i + 1] == 's') {
        out += url;
        placed = true;
        ++i;
      } else if (w[i] == '%' && i + 1 < w.size() && w[i + 1] == '%') {
        out += '%';
        ++i;
      } else {
        out += w[i];
      }
    }
    argv.push_back(std::move(out));
  }
  if (!placed) argv.push_back(url);
  return argv;
}

}  // namespace hx::bridge
