/*
 * Words errno values through a C locale created once and kept, or by the generic error category if
 * none can be created.
 */
#include "source/SystemError.h"

#include <locale.h>
#include <string.h>

#include <system_error>

namespace merrowin {

std::string SystemErrorText(int error) {
  static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (english == locale_t{}) return std::generic_category().message(error);
  return strerror_l(error, english);
}

}  // namespace merrowin
