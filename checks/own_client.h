// The display name by which the product's own volume encryption shows among the installed
// programs; both the hard disk check and the installed software check look for it.
#ifndef ORX_CHECKS_OWN_CLIENT_H
#define ORX_CHECKS_OWN_CLIENT_H

#include <string_view>

namespace orx {

inline constexpr std::u16string_view kOwnClientName = u"Corvane Volume Encryption 1";

}  // namespace orx

#endif  // ORX_CHECKS_OWN_CLIENT_H
