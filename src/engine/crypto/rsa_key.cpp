/*
 * Creates, imports, exports and uses RSA keys. Each row of the NUMBERS table ties a field of
 * RsaParameters to its XML element and to the library's name for it, and the conversions loop over
 * those rows. XML is first read into parameters and then takes the same way as from_parameters. An
 * imported key must pass is_usable before an RsaKey is made from it. An unusable key gives
 * nothing, while failures of the library's own steps throw through require.
 */
#include "engine/crypto/rsa_key.h"

#include <vector>

#include <fmt/format.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

#include "engine/crypto/openssl_support.h"

namespace Engine::Crypto {
namespace {

using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Context = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using BigNumber = Owned<BIGNUM, BN_clear_free>;
using Stream = Owned<BIO, BIO_free>;

constexpr int SMALLEST_BITS = 512;

// Import, export and both XML directions walk these rows, so their order is also that of the XML
// elements written.
struct Number {
    Bytes RsaParameters::* member;
    const char* element;
    const char* library_name;
    /// Written padded to the modulus' length over this; 0 for no padding.
    int length_divisor;
    bool is_private;
};

// For a 2048-bit key the modulus and D take 256 bytes and the numbers with divisor 2 take 128; an
// exponent of 65537 takes just its own 3.
constexpr Number NUMBERS[] = {
    {&RsaParameters::modulus, "Modulus", OSSL_PKEY_PARAM_RSA_N, 1, false},
    {&RsaParameters::exponent, "Exponent", OSSL_PKEY_PARAM_RSA_E, 0, false},
    {&RsaParameters::p, "P", OSSL_PKEY_PARAM_RSA_FACTOR1, 2, true},
    {&RsaParameters::q, "Q", OSSL_PKEY_PARAM_RSA_FACTOR2, 2, true},
    {&RsaParameters::dp, "DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, 2, true},
    {&RsaParameters::dq, "DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, 2, true},
    {&RsaParameters::inverse_q, "InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, 2, true},
    {&RsaParameters::d, "D", OSSL_PKEY_PARAM_RSA_D, 1, true},
};

/// Drops the library's complaints, which would otherwise be blamed on the next call.
std::nullopt_t refuse() {
    ERR_clear_error();
    return std::nullopt;
}

Context context_for(const Key& key) {
    Context context(EVP_PKEY_CTX_new(key.get(), nullptr));
    require(context != nullptr, "use an RSA key");
    return context;
}

bool is_usable(const Key& key, bool is_pair) {
    // A failed import arrives here as null, and a PEM block can hold a key of another kind.
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return false;
    const int bits = EVP_PKEY_get_bits(key.get());
    // The size is bounded first, because the checks below calculate with numbers of that size.
    if (bits < SMALLEST_BITS || bits > OPENSSL_RSA_MAX_MODULUS_BITS) return false;
    const Context context = context_for(key);
    return (is_pair ? EVP_PKEY_pairwise_check(context.get()) : EVP_PKEY_public_check(context.get())) > 0;
}

Key import_numbers(const RsaParameters& parameters, bool is_pair) {
    const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
    // The builder keeps only pointers to the numbers until OSSL_PARAM_BLD_to_param copies them, so
    // `values` must own them until then.
    std::vector<BigNumber> values;
    for (const Number& number : NUMBERS) {
        if (number.is_private && !is_pair) continue;
        const Bytes& bytes = parameters.*number.member;
        // Once D is given, the other private numbers are needed too; a missing one ends the import
        // with a null key.
        if (bytes.empty()) return nullptr;
        const BigNumber& value = values.emplace_back(BN_bin2bn(bytes.data(), length_of(bytes), nullptr));
        require(builder && value && OSSL_PARAM_BLD_push_BN(builder.get(), number.library_name, value.get()),
                "read an RSA key");
    }

    const Owned<OSSL_PARAM, OSSL_PARAM_free> list(OSSL_PARAM_BLD_to_param(builder.get()));
    const Context context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    require(list && context && EVP_PKEY_fromdata_init(context.get()) > 0, "read an RSA key");
    EVP_PKEY* key = nullptr;
    // A failure leaves `key` null, which is_usable turns down.
    EVP_PKEY_fromdata(context.get(), &key, is_pair ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, list.get());
    return Key(key);
}

Bytes export_number(const Key& key, const Number& number) {
    BIGNUM* found = nullptr;
    require(EVP_PKEY_get_bn_param(key.get(), number.library_name, &found) > 0, "write an RSA key");
    // The library allocated this number for the caller; BN_clear_free wipes it on release.
    const BigNumber value(found);

    const int divisor = number.length_divisor;
    // Rounds up: a 1032-bit modulus has 129 bytes, so its primes are padded to 65. The max below
    // keeps a longer number from being cut.
    const int padded = divisor == 0 ? 0 : (EVP_PKEY_get_size(key.get()) + divisor - 1) / divisor;
    Bytes bytes(std::max(padded, BN_num_bytes(value.get())));
    BN_bn2binpad(value.get(), bytes.data(), length_of(bytes));
    return bytes;
}

}  // namespace

// Holds the library's key together with whether it has a private half, which is settled when the
// key is made and not asked of the library later.
struct RsaKey::Native {
    Native(Key key, bool is_pair) : key(std::move(key)), is_pair(is_pair) {}

    Key key;
    bool is_pair;
};

RsaKey RsaKey::generate(int bits) {
    // A negative size becomes 0 rather than a huge unsigned number, and the library then refuses
    // it.
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(std::max(bits, 0))));
    require(key != nullptr, "generate an RSA key");
    return RsaKey(std::make_shared<Native>(std::move(key), true));
}

std::optional<RsaKey> RsaKey::from_parameters(const RsaParameters& parameters) {
    const bool is_pair = !parameters.d.empty();
    Key key = import_numbers(parameters, is_pair);
    if (!is_usable(key, is_pair)) return refuse();
    return RsaKey(std::make_shared<Native>(std::move(key), is_pair));
}

std::optional<RsaKey> RsaKey::from_xml(std::string_view xml) {
    pugi::xml_document document;
    // Trimming lets the base64 stand on a line of its own between its tags.
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_trim_pcdata)) {
        return std::nullopt;
    }
    RsaParameters parameters;
    for (const Number& number : NUMBERS) {
        // child_value gives an empty text, not null, for an absent element.
        auto bytes = from_base64(document.child("RSAKeyValue").child_value(number.element));
        if (!bytes) return std::nullopt;
        parameters.*number.member = std::move(*bytes);
    }
    return from_parameters(parameters);
}

std::optional<RsaKey> RsaKey::from_public_pem(std::string_view pem) {
    const Stream stream(BIO_new_mem_buf(pem.data(), length_of(as_bytes(pem))));
    // Without a callback, an encrypted block would ask for its password on the terminal.
    const auto no_password = [](char*, int, int, void*) { return -1; };
    Key key(stream ? PEM_read_bio_PUBKEY(stream.get(), nullptr, no_password, nullptr) : nullptr);
    if (!is_usable(key, false)) return refuse();
    return RsaKey(std::make_shared<Native>(std::move(key), false));
}

RsaParameters RsaKey::to_parameters(bool include_private) const {
    RsaParameters parameters;
    for (const Number& number : NUMBERS) {
        // Asking a public key for its private numbers is no error: those fields stay empty, and
        // to_xml leaves them out.
        if (number.is_private && !(include_private && HasPrivateKey())) continue;
        parameters.*number.member = export_number(m_native->key, number);
    }
    return parameters;
}

std::string RsaKey::to_xml(bool include_private) const {
    const RsaParameters parameters = to_parameters(include_private);
    std::string elements;
    for (const Number& number : NUMBERS) {
        const Bytes& bytes = parameters.*number.member;
        if (!bytes.empty()) elements += fmt::format("<{0}>{1}</{0}>", number.element, to_base64(bytes));
    }
    return fmt::format("<RSAKeyValue>{}</RSAKeyValue>", elements);
}

std::string RsaKey::to_public_pem() const {
    const Stream stream(BIO_new(BIO_s_mem()));
    require(stream && PEM_write_bio_PUBKEY(stream.get(), m_native->key.get()) > 0, "write an RSA key");
    char* text = nullptr;
    // The stream owns this text and need not end it with a zero, so it is copied by length before
    // the stream is freed.
    const long length = BIO_get_mem_data(stream.get(), &text);
    return std::string(text, length);
}

int RsaKey::Bits() const {
    return EVP_PKEY_get_bits(m_native->key.get());
}

bool RsaKey::HasPrivateKey() const {
    return m_native->is_pair;
}

Bytes RsaKey::encrypt(ByteView plain) const {
    const Context context = context_for(m_native->key);
    size_t size = EVP_PKEY_get_size(m_native->key.get());
    // The result is as long as the modulus. PKCS#1 padding needs 11 of those bytes, so a 2048-bit
    // key takes at most 245 bytes of plain text; more throws.
    Bytes cipher(size);
    require(EVP_PKEY_encrypt_init(context.get()) > 0 &&
                EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0 &&
                EVP_PKEY_encrypt(context.get(), cipher.data(), &size, plain.data(), plain.size()) > 0,
            "encrypt with RSA");
    return cipher;
}

std::optional<Bytes> RsaKey::decrypt(ByteView cipher) const {
    size_t size = EVP_PKEY_get_size(m_native->key.get());
    // A cipher text is exactly as long as the modulus, so another length is refused before the
    // library is called.
    if (!HasPrivateKey() || cipher.size() != size) return std::nullopt;

    const Context context = context_for(m_native->key);
    Bytes plain(size);
    if (EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_decrypt(context.get(), plain.data(), &size, cipher.data(), cipher.size()) <= 0) {
        return refuse();
    }
    // EVP_PKEY_decrypt has replaced the buffer's capacity in `size` with the length of the plain
    // text.
    plain.resize(size);
    return plain;
}

}  // namespace Engine::Crypto
