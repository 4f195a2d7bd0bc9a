// SHA-256 of a byte string, as lowercase hexadecimal text: the fingerprint by which the
// results of many PCs tell which requirements file each was judged by.
#ifndef ORX_BASE_SHA256_H
#define ORX_BASE_SHA256_H

#include <string>
#include <string_view>

namespace orx {

// 64 hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(std::string_view bytes);

}  // namespace orx

#endif  // ORX_BASE_SHA256_H
