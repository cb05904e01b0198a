// Stands in for the system's CryptoAPI hashing and RC4 cipher, over nettle.
#include "platform/crypto/Crypto.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

namespace platform {

Md5Digest Md5(const void* data, size_t length) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, length, static_cast<const uint8_t*>(data));
  Md5Digest digest;
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

// Only the first five digest bytes are kept, and the other eleven stay zero.
std::array<uint8_t, 16> DeriveExportableRc4Key(std::string_view passPhrase) {
  Md5Digest digest = Md5(passPhrase.data(), passPhrase.size());
  std::array<uint8_t, 16> key{};
  for (int i = 0; i < 5; ++i)
    key[i] = digest[i];
  return key;
}

struct Rc4::State {
  arcfour_ctx ctx;
};

// The RC4 state lives in a heap-allocated State that the destructor frees.
Rc4::Rc4(const uint8_t* key, size_t keyLength) : mState(new State) {
  arcfour_set_key(&mState->ctx, keyLength, key);
}

Rc4::~Rc4() { delete mState; }

// The cipher works in place, and the keystream carries over between calls. Data split across
// several calls comes out as if crypted in one.
void Rc4::Crypt(uint8_t* data, size_t length) { arcfour_crypt(&mState->ctx, length, data, data); }

} // namespace platform
