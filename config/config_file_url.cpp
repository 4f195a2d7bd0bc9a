#include "config/config_file_url.h"

#ifndef ORX_CONFIG_FILE_URL
// A reserved example domain, so that no build reaches a real host unless its builder
// chose one.
#define ORX_CONFIG_FILE_URL "http://downloads.example.com/corvane/orx/precheck/OrxConfig.ini"
#endif

namespace orx {

std::string_view ConfigFileUrl() { return ORX_CONFIG_FILE_URL; }

}  // namespace orx
