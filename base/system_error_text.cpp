/*
 * Turns errno values into text through the standard library's generic error category.
 */
#include "base/system_error_text.h"

#include <system_error>

namespace orx {

std::string SystemErrorText(int error_number) {
  if (error_number == 0) {
    return {};
  }
  return std::generic_category().message(error_number);
}

}  // namespace orx
