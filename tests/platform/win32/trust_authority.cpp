// Adds a certificate authority to the machine's trusted roots, or takes it out again,
// in a process of its own: Wine's WinINet sees a root only when it was in the store
// before the requesting process started (docs/windows.md), so the https test cannot
// trust its authority itself.
//
// Usage: orx_trust_authority.exe add|remove CA.pem   exit code 0 when done
#include <windows.h>
// after windows.h, which it needs
#include <wincrypt.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> DerFromPem(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  const std::string pem{std::istreambuf_iterator<char>(in), {}};
  DWORD size = 0;
  if (pem.empty() || CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size,
                                          nullptr, nullptr) == 0) {
    return {};
  }
  std::vector<BYTE> der(size);
  if (CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                           nullptr) == 0) {
    return {};
  }
  der.resize(size);
  return der;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: orx_trust_authority.exe add|remove CA.pem\n", stderr);
    return 2;
  }
  const std::wstring action = argv[1];
  const std::vector<BYTE> der = DerFromPem(argv[2]);
  if (der.empty() || (action != L"add" && action != L"remove")) {
    std::fputs("no certificate, or an unknown action\n", stderr);
    return 2;
  }
  HCERTSTORE store =
      CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  if (store == nullptr) {
    std::fprintf(stderr, "the machine's Root store does not open: %lu\n", GetLastError());
    return 1;
  }
  PCCERT_CONTEXT certificate = nullptr;
  bool done = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(),
                                               static_cast<DWORD>(der.size()),
                                               CERT_STORE_ADD_REPLACE_EXISTING, &certificate) != 0;
  if (done && action == L"remove") {
    done = CertDeleteCertificateFromStore(certificate) != 0;  // frees the context too
    certificate = nullptr;
  }
  if (certificate != nullptr) {
    CertFreeCertificateContext(certificate);
  }
  CertCloseStore(store, 0);
  if (!done) {
    std::fprintf(stderr, "the store refused the certificate: %lu\n", GetLastError());
    return 1;
  }
  return 0;
}
