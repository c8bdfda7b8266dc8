/*
 * Holds the hashes, ARC4 and AES to known answers, and takes RSA keys through their text forms and
 * back. Encrypting with an unusable key or an overlong message throws, while decryption and the
 * reading of keys answer bad input with an empty optional. Callers can thus tell their own
 * mistakes from damaged data.
 */
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "engine/crypto/aes.h"
#include "engine/crypto/arc4.h"
#include "engine/crypto/hash.h"
#include "engine/crypto/rsa_key.h"

using namespace Engine;
using namespace Engine::Crypto;

TEST(Crypto, MatchesThePublishedVectors) {
    EXPECT_EQ(to_hex(md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(to_hex(sha256(as_bytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(to_hex(hmac_sha256(as_bytes("Jefe"), as_bytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(to_hex(hmac_sha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");

    Bytes text = to_bytes("Attack at dawn");
    // The text is encrypted in place, so the check reads the same buffer.
    arc4("Secret", text);
    EXPECT_EQ(to_hex(text), "45a01f645fc35b383552544b9bf5");
    // ARC4 repeats the key's bytes to stir its table, which an empty key can't do.
    EXPECT_THROW(arc4("", text), ArgumentError);
}

TEST(Crypto, AesPadsAndRefusesWhatIsMalformed) {
    const Bytes iv = *from_hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = *from_hex("6bc1bee22e409f96e93d7e117393172a");
    const std::pair<const char*, const char*> cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f58c4c04d6e5f1ba779eabfb5f7bfbd6"}};
    for (const auto& [key_text, first_block] : cases) {
        const Bytes key = *from_hex(key_text);
        const Bytes cipher = aes_cbc_encrypt(key, iv, plain);
        // The plain text fills one block exactly, so padding adds a second. The known answer
        // covers the first 16 bytes, which are 32 hex digits.
        EXPECT_EQ(to_hex(cipher).substr(0, 32), first_block);
        EXPECT_EQ(aes_cbc_decrypt(key, iv, cipher), plain);
        // An empty text becomes one block of padding and comes back as empty bytes, which differ
        // from the empty optional of a failure.
        EXPECT_EQ(aes_cbc_decrypt(key, iv, aes_cbc_encrypt(key, iv, {})), Bytes());
        // No bytes hold no padding and 31 are no whole number of blocks. The first 16 decrypt to
        // the plain text, whose last byte, 0x2a or 42, is no padding length from 1 to 16.
        for (const size_t length : {0, 16, 31}) EXPECT_FALSE(aes_cbc_decrypt(key, iv, ByteView(cipher).first(length)));
    }
    EXPECT_THROW(aes_cbc_encrypt(as_bytes("short"), iv, plain), ArgumentError);
    EXPECT_FALSE(aes_cbc_decrypt(iv, as_bytes("short"), plain));
}

TEST(Crypto, RsaKeysSurviveTheirTextForms) {
    const RsaKey pair = RsaKey::generate(1024);
    const RsaKey restored = RsaKey::from_xml(pair.to_xml(true)).value();
    EXPECT_EQ(restored.to_parameters(true), pair.to_parameters(true));

    // Both forms carry the public half: such a key encrypts for the pair but can't decrypt, and
    // has no private exponent to write even when asked for it.
    for (const auto& key : {RsaKey::from_xml(pair.to_xml(false)), RsaKey::from_public_pem(pair.to_public_pem())}) {
        const Bytes cipher = key.value().encrypt(as_bytes("session keys"));
        EXPECT_EQ(restored.decrypt(cipher), to_bytes("session keys"));
        EXPECT_FALSE(key->decrypt(cipher));
        EXPECT_FALSE(contains(key->to_xml(true), "<D>"));
    }
    // A 1024-bit modulus has 128 bytes. Less the 11 that PKCS #1 v1.5 padding takes at least, 117
    // remain, so 118 can't fit.
    EXPECT_THROW(pair.encrypt(Bytes(118)), Error);
}

TEST(Crypto, RsaRefusesWhatIsNoKey) {
    for (const char* text : {"", "<RSAKeyValue>", "<RSAKeyValue><Modulus>!</Modulus></RSAKeyValue>",
                             "<RSAKeyValue><Modulus>AQAB</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"}) {
        EXPECT_FALSE(RsaKey::from_xml(text)) << text;
        EXPECT_FALSE(RsaKey::from_public_pem(text)) << text;
    }
    RsaParameters damaged = RsaKey::generate(1024).to_parameters(true);
    // With one bit flipped, p no longer divides the modulus. Every field still looks plausible
    // alone, so the parameters must be checked against each other.
    damaged.p[5] ^= 1;
    EXPECT_FALSE(RsaKey::from_parameters(damaged));
}
