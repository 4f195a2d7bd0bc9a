// The address of the requirements file on the product's download server, fixed when the
// program is built.
#ifndef ORX_CONFIG_CONFIG_FILE_URL_H
#define ORX_CONFIG_CONFIG_FILE_URL_H

#include <string_view>

namespace orx {

[[nodiscard]] std::string_view ConfigFileUrl();

}  // namespace orx

#endif  // ORX_CONFIG_CONFIG_FILE_URL_H
