#pragma once

#include <string>
#include <string_view>

namespace merrowin {

// `text` made safe to print to a terminal: control characters (C0, DEL and C1) and bytes that
// are not UTF-8 are shown as "\x" and two lowercase hex digits (ESC as "\x1b", U+009B as
// "\x9b"), so a workbook's texts cannot move the cursor, retitle or clear the terminal. Every
// other character is kept as it is.
std::string TerminalText(std::string_view text);

}  // namespace merrowin
