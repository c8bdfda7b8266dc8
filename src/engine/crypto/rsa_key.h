#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/bytes.h"

namespace Engine::Crypto {

/// The numbers of an RSA key, big-endian. In a public key all but the first two are empty.
struct RsaParameters {
    Bytes modulus, exponent;
    Bytes p, q, dp, dq, inverse_q, d;

    bool operator==(const RsaParameters&) const = default;
};

/// An RSA public key or key pair; encrypts with PKCS#1 v1.5 padding.
class RsaKey {
public:
    static RsaKey generate(int bits);

    /// These three give nothing for what is not a usable key.
    static std::optional<RsaKey> from_parameters(const RsaParameters& parameters);
    /// From an `RSAKeyValue` element.
    static std::optional<RsaKey> from_xml(std::string_view xml);
    static std::optional<RsaKey> from_public_pem(std::string_view pem);

    /// The private numbers are included when asked for and present.
    RsaParameters to_parameters(bool include_private) const;
    std::string to_xml(bool include_private) const;
    std::string to_public_pem() const;

    int Bits() const;
    bool HasPrivateKey() const;

    /// Throws `Error` unless `plain` is at least 11 bytes shorter than the modulus.
    Bytes encrypt(ByteView plain) const;
    /// Nothing without the private key. Damaged input gives nothing or random bytes, so check what comes out.
    std::optional<Bytes> decrypt(ByteView cipher) const;

private:
    struct Native;

    explicit RsaKey(std::shared_ptr<const Native> native) : m_native(std::move(native)) {}

    std::shared_ptr<const Native> m_native;
};

}  // namespace Engine::Crypto
