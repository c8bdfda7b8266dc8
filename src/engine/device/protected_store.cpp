#include "engine/device/protected_store.h"

#include <optional>

#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/crypto/aes.h"
#include "engine/crypto/hash.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"

namespace Engine {
namespace {

// Stored: the prefix, then Base64 of signature, IV and ciphertext.
constexpr std::string_view PREFIX = "protected:";
constexpr size_t KEY_BYTES = 32;
constexpr size_t SIGNATURE_BYTES = 32;

/// Read at each use, so that it is made again after the data folder is wiped.
Bytes installation_key() {
    static const Bytes s_fresh_key = secure_random_bytes(KEY_BYTES);
    if (!Folders::IsOpen()) return s_fresh_key;

    const Path file = Folders::Data() / "device.key";
    if (auto stored = Files::read_bytes(file); stored && stored->size() == KEY_BYTES) return *stored;
    if (Files::exists(file)) Files::move(file, Path(file) += ".damaged").or_log();
    Files::write_atomic(file, s_fresh_key, Files::Access::OwnerOnly).or_log();
    return s_fresh_key;
}

/// Keys of its own for each entry, so that a value cannot be moved under another name.
struct EntryKeys {
    explicit EntryKeys(std::string_view name) {
        const Bytes entry_key = Crypto::hmac_sha256(installation_key(), as_bytes(name));
        cipher = Crypto::hmac_sha256(entry_key, as_bytes("cipher"));
        signature = Crypto::hmac_sha256(entry_key, as_bytes("signature"));
    }

    Bytes cipher;
    Bytes signature;
};

Bytes joined(Bytes head, ByteView tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes seal(const EntryKeys& keys, ByteView plain) {
    const Bytes iv = secure_random_bytes(Crypto::AES_BLOCK_BYTES);
    const Bytes body = joined(iv, Crypto::aes_cbc_encrypt(keys.cipher, iv, plain));
    return joined(Crypto::hmac_sha256(keys.signature, body), body);
}

std::optional<Bytes> unseal(const EntryKeys& keys, ByteView sealed) {
    if (sealed.size() < SIGNATURE_BYTES + Crypto::AES_BLOCK_BYTES) return std::nullopt;
    const ByteView body = sealed.subspan(SIGNATURE_BYTES);
    if (!Crypto::equal_in_constant_time(sealed.first(SIGNATURE_BYTES), Crypto::hmac_sha256(keys.signature, body))) {
        return std::nullopt;
    }
    return Crypto::aes_cbc_decrypt(keys.cipher, body.first(Crypto::AES_BLOCK_BYTES),
                                   body.subspan(Crypto::AES_BLOCK_BYTES));
}

}  // namespace

std::string ProtectedStore::get_string(std::string_view key, std::string_view fallback) {
    const std::string stored = Preferences::get_string(key, fallback);
    if (!stored.starts_with(PREFIX)) return stored;

    const Bytes sealed = from_base64(stored.substr(PREFIX.size())).value_or(Bytes());
    if (const auto plain = unseal(EntryKeys(key), sealed)) return std::string(as_text(*plain));
    Console::warning(fmt::format("ProtectedStore: the value of {} cannot be read", key));
    return std::string(fallback);
}

void ProtectedStore::set_string(std::string_view key, std::string_view value) {
    Preferences::set_string(key, fmt::format("{}{}", PREFIX, to_base64(seal(EntryKeys(key), as_bytes(value)))));
}

}  // namespace Engine
