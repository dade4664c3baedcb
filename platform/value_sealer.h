// ValueSealer: seals record values with XChaCha20-Poly1305 under a key derived from the secret key
// strings. The key name and the value type are bound in as additional data, so a sealed value moved to
// another key or retyped fails to open, as does one sealed under other secrets or altered in any byte.
// Blob layout: version byte, 24-byte random nonce, ciphertext with its 16-byte tag.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings_store.h"

namespace sv {

class ValueSealer {
 public:
  static constexpr size_t kKeyBytes = 32;
  static constexpr uint8_t kVersion = 1;

  // Same strings (same order) give the same key. Calls sodium_init itself.
  static ValueSealer FromSecretStrings(const std::vector<std::string>& secrets);
  ~ValueSealer();
  ValueSealer(const ValueSealer&);
  ValueSealer& operator=(const ValueSealer&);

  // A fresh random nonce per call.
  std::string Seal(std::string_view key, StoreType type, std::string_view plain) const;
  std::optional<std::string> Open(std::string_view key, StoreType type, std::string_view blob) const;

 private:
  ValueSealer() = default;
  std::array<unsigned char, kKeyBytes> key_{};
};

}  // namespace sv
