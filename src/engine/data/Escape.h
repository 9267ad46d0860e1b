#pragma once
// Text from outside (a command-line value, a key or path read from a file) shown in a log or
// error line: control characters become visible escapes, so one message stays one line and
// cannot move the terminal's cursor or change its colours.
#include <string>
#include <string_view>

namespace engine {

// "\n", "\r", "\t" as themselves escaped; other C0 controls, DEL and the UTF-8 forms of the
// C1 controls (U+0080..U+009F, which some terminals obey like ESC) as "\xNN" / "\u00NN".
// Everything else, UTF-8 included, is kept.
std::string EscapeControl(std::string_view text);

}  // namespace engine
