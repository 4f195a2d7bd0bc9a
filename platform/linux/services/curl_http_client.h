// The HTTP client of the Linux build, on libcurl.
//
// Every request is a plain HTTP/1.0 GET that accepts any media type and asks caches on
// the way to fetch afresh. http and https only, the server certificate verified against
// the system's trust store, the proxy taken from the environment (http_proxy,
// https_proxy, no_proxy) as every command-line tool does. A proxy that asks for
// credentials (status 407) fails the request: there is no one to ask for them.
#ifndef ORX_PLATFORM_LINUX_SERVICES_CURL_HTTP_CLIENT_H
#define ORX_PLATFORM_LINUX_SERVICES_CURL_HTTP_CLIENT_H

#include "platform/http_client.h"

namespace orx {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_CURL_HTTP_CLIENT_H
