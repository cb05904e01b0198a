// Stands in for the system's CryptoAPI hashing and RC4 cipher, over nettle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

using Md5Digest = std::array<uint8_t, 16>;

// The MD5 digest of length bytes at data.
Md5Digest Md5(const void* data, size_t length);

// The 16-byte RC4 key that the base provider derives from an MD5 hash when asked for
// its default (40-bit, exportable) key: the first 5 digest bytes, then 11 zero bytes.
std::array<uint8_t, 16> DeriveExportableRc4Key(std::string_view passPhrase);

// An RC4 key stream. Enciphering and deciphering are the same operation; each call
// continues the stream, so a block that must start afresh needs a new object.
class Rc4 {
public:
  Rc4(const uint8_t* key, size_t keyLength);
  ~Rc4();
  Rc4(const Rc4&) = delete;
  Rc4& operator=(const Rc4&) = delete;

  // XORs length bytes at data with the next bytes of the key stream, in place.
  void Crypt(uint8_t* data, size_t length);

private:
  struct State;
  State* mState;
};

} // namespace platform
