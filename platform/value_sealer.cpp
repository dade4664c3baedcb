/*
 * Encrypts stored values so that each one opens only under the key name, type and secrets it was
 * sealed with. FromSecretStrings hashes the secrets into the one key that an object holds; Seal
 * and Open then rebuild identical additional data from their arguments, so it is never stored in
 * the blob. Both sides share the offsets of version, nonce and ciphertext and must change
 * together.
 */
#include "platform/value_sealer.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace sv {

namespace {
constexpr char kContext[] = "sugarvolley.record.value.v1";

std::string AdditionalData(std::string_view key, StoreType type) {
  std::string ad(kContext);
  // The type takes exactly one byte ahead of the key name, so no two pairs of type and name give
  // the same data.
  ad.push_back(static_cast<char>(type));
  ad.append(key);
  return ad;
}
}  // namespace

ValueSealer ValueSealer::FromSecretStrings(const std::vector<std::string>& secrets) {
  if (sodium_init() < 0) std::abort();  // libsodium unusable: nothing can be stored safely
  // Length-prefix every string so that {"ab","c"} and {"a","bc"} give different keys.
  crypto_generichash_state st;
  crypto_generichash_init(&st, nullptr, 0, crypto_generichash_BYTES);
  for (const auto& s : secrets) {
    // A fixed 64-bit length written low byte first keeps the derived key the same across
    // platforms.
    uint64_t len = s.size();
    unsigned char lenBytes[8];
    for (int i = 0; i < 8; ++i) lenBytes[i] = static_cast<unsigned char>(len >> (8 * i));
    crypto_generichash_update(&st, lenBytes, sizeof lenBytes);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(s.data()), s.size());
  }
  unsigned char material[crypto_generichash_BYTES];
  crypto_generichash_final(&st, material, sizeof material);

  ValueSealer sealer;
  // The first hash serves as the key of a second one over the context string, without its
  // terminating zero, which ties the result to this use.
  crypto_generichash(sealer.key_.data(), sealer.key_.size(), reinterpret_cast<const unsigned char*>(kContext),
                     sizeof kContext - 1, material, sizeof material);
  sodium_memzero(material, sizeof material);
  return sealer;
}

ValueSealer::~ValueSealer() {
  // Each copy holds its own key bytes, so each wipes its own.
  sodium_memzero(key_.data(), key_.size());
}
ValueSealer::ValueSealer(const ValueSealer&) = default;
ValueSealer& ValueSealer::operator=(const ValueSealer&) = default;

std::string ValueSealer::Seal(std::string_view key, StoreType type, std::string_view plain) const {
  constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  std::string ad = AdditionalData(key, type);
  std::string blob(1 + kNonce + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  auto* out = reinterpret_cast<unsigned char*>(blob.data());
  out[0] = kVersion;
  randombytes_buf(out + 1, kNonce);
  unsigned long long clen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      out + 1 + kNonce, &clen, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
      reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nullptr, out + 1, key_.data());
  blob.resize(1 + kNonce + clen);
  return blob;
}

std::optional<std::string> ValueSealer::Open(std::string_view key, StoreType type,
                                             std::string_view blob) const {
  constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
  // The shortest blob, for an empty value, is 1 + 24 + 16 = 41 bytes. Anything less must stop
  // here, since the subtraction for the plain size below would wrap around.
  if (blob.size() < 1 + kNonce + kTag) return std::nullopt;
  const auto* in = reinterpret_cast<const unsigned char*>(blob.data());
  if (in[0] != kVersion) return std::nullopt;
  std::string ad = AdditionalData(key, type);
  std::string plain(blob.size() - 1 - kNonce - kTag, '\0');
  unsigned long long plen = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plen,
                                                 nullptr, in + 1 + kNonce, blob.size() - 1 - kNonce,
                                                 reinterpret_cast<const unsigned char*>(ad.data()), ad.size(),
                                                 in + 1, key_.data()) != 0) {
    return std::nullopt;
  }
  plain.resize(plen);
  return plain;
}

}  // namespace sv
