#pragma once
// How an error line shows a value or a key read from a content file: escaped, so that one error stays one
// line whatever the file holds, and bounded, so that a huge value does not bury the message.
#include <string>
#include <string_view>

namespace engine {

// `value` in double quotes: its first hundred bytes, cut between characters, with quotes and backslashes
// escaped, newlines, tabs and carriage returns as \n, \t and \r, other control or stray bytes as \xNN and
// invisible line breaks as \uNNNN; a longer value is followed by "... (<size> bytes)".
std::string quotedValue(std::string_view value);

// `text` with the same escapes bar those of quotes and backslashes, for a message that quotes the file in
// its own way (a TOML parser's "saw '<character>'") and may carry any character of it.
std::string oneLine(std::string_view text);

// A key as the file would spell it: bare when it is made of letters, digits, '_' and '-', else quoted.
std::string shownKey(std::string_view key);

}  // namespace engine
