// How the program starts its download helper (download_helper.cpp).
#ifndef ORX_PROGRAMS_LINUX_DOWNLOAD_HELPER_H
#define ORX_PROGRAMS_LINUX_DOWNLOAD_HELPER_H

#include <string_view>

namespace orx {

inline constexpr std::string_view kDownloadHelperFile = "orx-precheck-download";

// Added to the helper's environment. libcurl brings GnuTLS along (through librtmp and
// libldap), which sets itself up as it is loaded unless told not to; the helper speaks
// only http and https, through OpenSSL, so that set-up would only cost memory (0.7 MiB).
// A libcurl built on GnuTLS sets it up itself and is not affected.
inline constexpr std::string_view kDownloadHelperEnvironment = "GNUTLS_NO_IMPLICIT_INIT=1";

}  // namespace orx

#endif  // ORX_PROGRAMS_LINUX_DOWNLOAD_HELPER_H
