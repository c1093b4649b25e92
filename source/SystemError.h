#pragma once

#include <string>

namespace merrowin {

// The system's description of an errno value, in English whatever locale the process has
// chosen, as every other message of the program is.
std::string SystemErrorText(int error);

}  // namespace merrowin
