// The message that explains a failing code, the same on the terminal, in the JSON result
// and in the window: for too little memory it states the minimum the requirements file
// demands instead of the fixed one of the string table.
#ifndef ORX_APP_RESULT_MESSAGE_H
#define ORX_APP_RESULT_MESSAGE_H

#include <string>

#include "base/result_codes.h"
#include "config/precheck_config.h"
#include "platform/string_table.h"

namespace orx {

[[nodiscard]] std::u16string ResultMessage(const StringTable& strings, ResultCode code,
                                           const PrecheckConfig& config);

}  // namespace orx

#endif  // ORX_APP_RESULT_MESSAGE_H
