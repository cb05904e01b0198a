/*
 * Checks Md5 against two known digests, checks that the Rc4 keystream continues from one Crypt
 * call to the next, and checks that DeriveExportableRc4Key yields a 16-byte key with five leading
 * bytes followed by zeros.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Writes each byte as two lowercase digits, high nibble first, so 0x3A becomes "3a".
std::string Hex(const uint8_t* data, size_t length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

TEST(CryptoTest, Md5MatchesKnownDigests) {
  EXPECT_EQ(Hex(Md5("", 0).data(), 16), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(Md5("abc", 3).data(), 16), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(CryptoTest, Rc4MatchesKnownStreamAndContinuesAcrossCalls) {
  const uint8_t key[] = {'K', 'e', 'y'};
  uint8_t text[] = {'P', 'l', 'a', 'i', 'n', 't', 'e', 'x', 't'};
  Rc4 rc4(key, sizeof key);
  // Splitting the nine bytes into 4 and 5 gives the one-pass result only if the keystream position
  // carries over between calls.
  rc4.Crypt(text, 4);
  rc4.Crypt(text + 4, 5);
  EXPECT_EQ(Hex(text, sizeof text), "bbf316e8d940af0ad3");
}

TEST(CryptoTest, ExportableKeyKeepsFiveDigestBytesThenZeros) {
  auto key = DeriveExportableRc4Key("Wmxpxsb lvwzvfsk httaun qpuobq fGh");
  EXPECT_EQ(Hex(key.data(), key.size()), "8c9d05ab570000000000000000000000");
  uint8_t zeros[8] = {};
  Rc4 rc4(key.data(), key.size());
  rc4.Crypt(zeros, sizeof zeros);
  EXPECT_EQ(Hex(zeros, sizeof zeros), "0d241d55dd36aa60");
}

} // namespace
} // namespace platform
