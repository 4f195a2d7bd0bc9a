/*
 * Sorts WinINet error codes into the few outcomes that callers of the HTTP client tell apart, with
 * a catch-all for the rest.
 */
#include "platform/win32/wininet_outcome.h"

#include <wininet.h>

namespace orx {

HttpOutcome OutcomeOfWinInetError(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return HttpOutcome::kNameNotFound;
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_PROXY_SERVER_UNREACHABLE:
      return HttpOutcome::kCouldNotConnect;
    case ERROR_INTERNET_TIMEOUT:
      return HttpOutcome::kTimedOut;
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_ERRORS:
    case ERROR_INTERNET_SEC_CERT_REVOKED:
    // Revocation that could not be checked counts as a rejected certificate, just like one known
    // to be revoked.
    case ERROR_INTERNET_SEC_CERT_NO_REV:
    case ERROR_INTERNET_SEC_CERT_REV_FAILED:
    case ERROR_INTERNET_SEC_INVALID_CERT:
      return HttpOutcome::kCertificateRejected;
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
      return HttpOutcome::kSecureChannelFailed;
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
    case ERROR_INTERNET_INVALID_URL:
      return HttpOutcome::kNotHttp;
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
      return HttpOutcome::kBrokenOff;
    case ERROR_INTERNET_OPERATION_CANCELLED:
      return HttpOutcome::kCancelled;
    // ERROR_MOD_NOT_FOUND, which the wrappers in wininet_library.cpp set when the DLL cannot be
    // loaded, ends up here as well.
    default:
      return HttpOutcome::kOtherFailure;
  }
}

}  // namespace orx
