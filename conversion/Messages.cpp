#include "conversion/Messages.h"

namespace merrowin {

std::string FailureDisplayText(std::string_view message) {
  std::string text(message);
  // Compared by code unit: every byte of a non-ASCII UTF-8 character sorts after ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace merrowin
