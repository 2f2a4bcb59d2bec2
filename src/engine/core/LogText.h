#pragma once
// Values from files and the save store, fit for one log line.
//
// A stored string can be anything: 100,000 bytes, NUL bytes, a newline that
// would forge a second log line. Quoted() cuts it to a short prefix and
// escapes what a terminal should not see raw, so every fault stays one
// readable line whatever the value.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// `text` in double quotes: at most `maxBytes` of it (cut at a character
// boundary, then "... (N bytes)"), with quotes, backslashes, control bytes and
// bytes that are not UTF-8 written as escapes (\" \\ \n \t \xNN).
std::string Quoted(std::string_view text, std::size_t maxBytes = 48);

}  // namespace eng
