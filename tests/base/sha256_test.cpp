#include "base/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "base/byte_size_text.h"

namespace orx {
namespace {

// The published test vectors, with lengths on both sides of the padding's block boundary.
TEST(Sha256, PublishedVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // 55 and 64 bytes: the length still fits the last block, and it does not.
  EXPECT_EQ(Sha256Hex(std::string(55, 'a')),
            "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
  EXPECT_EQ(Sha256Hex(std::string(64, 'a')),
            "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(ByteSizeText, TheCountWithBinaryUnitsBesideIt) {
  EXPECT_EQ(ByteSizeText(1), "1 byte");
  EXPECT_EQ(ByteSizeText(1023), "1023 bytes");
  EXPECT_EQ(ByteSizeText(1024), "1024 bytes (1.0 KiB)");
  EXPECT_EQ(ByteSizeText(25275936768), "25275936768 bytes (23.5 GiB)");
  EXPECT_EQ(ByteSizeText(1099511627776), "1099511627776 bytes (1.0 TiB)");
  EXPECT_EQ(ByteSizeWideText(8589934592), u"8589934592 bytes (8.0 GiB)");
}

}  // namespace
}  // namespace orx
