/*
 * Checks the hashing, encryption, key handling and message signing that server calls build on.
 * Most tests go both ways, encoding and then decoding, and add inputs that must be turned down;
 * fixed digests are used where the result is known in advance. DataEncryptor keeps its keys in
 * static state shared by the tests, so its tests begin by setting up or clearing the keys.
 */
#include "framework/services/server/crypto_utilities.h"

#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

using namespace Engine;

TEST(CryptoUtilities, HexTextBothWays) {
    // Each byte gives two digits, so 0x0A keeps its leading zero; the flag chooses upper case.
    EXPECT_EQ(CryptoUtilities::hexify_bytes(Bytes{0x0A, 0xFF}, false), "0aff");
    EXPECT_EQ(CryptoUtilities::hexify_bytes(Bytes{0x0A, 0xFF}, true), "0AFF");
    EXPECT_EQ(CryptoUtilities::dehexify_string("0aff"), (Bytes{0x0A, 0xFF}));
    // "0af" has an odd number of digits and "0G" has a character that is not a hex digit. Both
    // give no value instead of a partial result.
    for (const char* bad : {"", "0af", "0G"}) EXPECT_FALSE(CryptoUtilities::dehexify_string(bad)) << bad;
    EXPECT_EQ(CryptoUtilities::hash_sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CryptoUtilities::md5_hash(std::nullopt), std::nullopt);
    EXPECT_EQ(CryptoUtilities::qv_md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THROW(CryptoUtilities::get_random_bytes(-1), ArgumentError);
}

TEST(CryptoUtilities, SaltsDrawFromTheFirstFifteenCharacters) {
    const std::string alphabet = CryptoUtilities::QV_HASH_CRYPT_KEY_CODES();
    ASSERT_EQ(alphabet.size(), 16u);
    // Each round draws two characters, 1000 in all. If the sixteenth were as likely as the others,
    // missing it every time would have a chance of about (15/16)^1000, which is next to nothing.
    for (int round = 0; round < 500; ++round) {
        const std::string salt = CryptoUtilities::generate_crypt_salt();
        ASSERT_EQ(salt.size(), 3u);
        // The salt ends in a NUL that counts towards its size of 3, so it must be handled as a
        // sized string; going through a C string would shorten it to 2.
        EXPECT_EQ(salt[2], '\0');
        // A character outside the alphabet fails here too, since find() then returns npos, far
        // above 15.
        EXPECT_LT(alphabet.find(salt[0]), 15u);
        EXPECT_LT(alphabet.find(salt[1]), 15u);
    }
}

TEST(CryptoUtilities, KeyedHashReproducesItselfAndDependsOnEveryItem) {
    const std::vector<std::string> items = {"action", "device_time", "0123"};
    const std::string hash = CryptoUtilities::qv_hash_crypt(CryptoUtilities::generate_crypt_salt(), items);
    EXPECT_EQ(hash.size(), CryptoUtilities::HASH_LENGTH);
    // The finished hash serves as the salt and gives itself again, so it carries its own salt.
    // Checking a hash needs just the hash and the items.
    EXPECT_EQ(CryptoUtilities::qv_hash_crypt(hash, items), hash);
    const std::vector<std::string> changed = {"action", "device_time", "0124"};
    // Run together, these items give the same text as the originals. The hash must differ all the
    // same, or characters could move from one item to the next unnoticed.
    const std::vector<std::string> joined = {"actiondevice_time", "", "0123"};
    EXPECT_NE(CryptoUtilities::qv_hash_crypt(hash, changed), hash);
    EXPECT_NE(CryptoUtilities::qv_hash_crypt(hash, joined), hash) << "items stay apart";
}

TEST(CryptoUtilities, Arc4TextsAndBytesGoBack) {
    EXPECT_EQ(CryptoUtilities::qv_rc4_encrypt("", "text"), "");
    const std::string encrypted = CryptoUtilities::qv_rc4_encrypt("key", "save data \"quoted\"");
    EXPECT_TRUE(CryptoUtilities::dehexify_string(encrypted)) << "printable";
    EXPECT_EQ(CryptoUtilities::qv_rc4_decrypt("key", encrypted), "save data \"quoted\"");
    Bytes data = {1, 2, 3};
    // The byte versions work in place: the caller's buffer is overwritten, and the return value
    // only tells whether it worked.
    EXPECT_TRUE(CryptoUtilities::qv_rc4_byte_encrypt(data, "key"));
    EXPECT_NE(data, (Bytes{1, 2, 3}));
    EXPECT_TRUE(CryptoUtilities::qv_rc4_byte_decrypt(data, "key"));
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
}

TEST(CryptoUtilities, PublicKeyPemReadsBack) {
    const auto key = CryptoUtilities::create_rsa_keypair(1024);
    const std::string pem = CryptoUtilities::export_rsa_public_key_to_pem(key);
    const auto read = Crypto::RsaKey::from_public_pem(pem);
    ASSERT_TRUE(read);
    // The argument false leaves the private part out. The key read from the PEM text has none, so
    // only the public numbers can be compared.
    EXPECT_EQ(read->to_parameters(false), key.to_parameters(false));
    for (const std::string& line : split_lines(pem)) EXPECT_LE(line.size(), 64u);
    const auto numbers = key.to_parameters(false);
    EXPECT_TRUE(CryptoUtilities::create_rsa_from_public_key(to_base64(numbers.modulus), to_base64(numbers.exponent)));
    EXPECT_FALSE(CryptoUtilities::create_rsa_from_public_key("not base64!", "AQAB"));
}

TEST(DataEncryptor, PayloadsAreFramedWithAFreshIV) {
    DataEncryptor::init_crypto_keys(true);
    const auto empty = DataEncryptor::encrypt_data(std::nullopt, {});
    ASSERT_TRUE(empty);
    // 38 bytes for an empty text: 6 of header, 16 of IV and 16 for one AES block that is all
    // padding. The last four header bytes hold the IV's length, 16, with the high byte first.
    ASSERT_EQ(empty->size(), 38u);
    EXPECT_EQ(Bytes(empty->begin(), empty->begin() + 6), (Bytes{0, 1, 0, 0, 0, 16}));

    const auto first = *DataEncryptor::encrypt_data(std::nullopt, as_bytes("same text"));
    // Decrypting in between makes this IV the last one received, so the next payload is checked
    // against that state as well.
    DataEncryptor::decrypt_data(std::nullopt, first);
    const auto second = *DataEncryptor::encrypt_data(std::nullopt, as_bytes("same text"));
    EXPECT_NE(Bytes(first.begin() + 6, first.begin() + 22), Bytes(second.begin() + 6, second.begin() + 22))
        << "no IV is used twice, not even the one last received";
    EXPECT_EQ(DataEncryptor::decrypt_data(std::nullopt, second), to_bytes("same text"));

    const Bytes other_key = secure_random_bytes(32);
    // A wrong key may by chance leave padding that looks valid and so yield garbage. The test
    // therefore does not demand a failure, only that the original text does not come out.
    EXPECT_FALSE(DataEncryptor::decrypt_with(other_key, second).has_value() &&
                 *DataEncryptor::decrypt_with(other_key, second) == to_bytes("same text"));
    Bytes bad_length = second;
    // Byte 5 is the low byte of the IV length, so the header now claims 15 instead of 16 and the
    // payload is refused.
    bad_length[5] = 15;
    EXPECT_FALSE(DataEncryptor::decrypt_data(std::nullopt, bad_length));
    // The length reads as 0xFFFFFFF0, -16 if taken as signed, while the payload ends after its six
    // header bytes. It has to be refused before the length is used to read on.
    EXPECT_FALSE(DataEncryptor::decrypt_data(std::nullopt, Bytes{0, 1, 0xFF, 0xFF, 0xFF, 0xF0}));
}

TEST(DataEncryptor, KeyTexts) {
    DataEncryptor::uninit_crypto_keys();
    EXPECT_EQ(DataEncryptor::get_aes_key_as_string(), "");
    EXPECT_FALSE(DataEncryptor::set_aes_key_from_string(""));
    EXPECT_NE(DataEncryptor::get_aes_key_as_string(), "") << "a stored text that does not read leaves a new key";
    const std::string text = DataEncryptor::get_aes_key_as_string();
    // With a key already in place, a text that does not read changes nothing; a new key is made
    // only when there was none, as above.
    EXPECT_FALSE(DataEncryptor::set_aes_key_from_string("a:b:c"));
    EXPECT_EQ(DataEncryptor::get_aes_key_as_string(), text);
    DataEncryptor::init_crypto_keys(true);
    EXPECT_TRUE(DataEncryptor::set_aes_key_from_string(text));
    EXPECT_EQ(DataEncryptor::get_aes_key_as_string(), text);

    DataEncryptor::generate_new_client_rsa_keys();
    const std::string xml = DataEncryptor::get_client_key_as_xml();
    DataEncryptor::set_server_key_from_xml(xml);
    // <D> is the private exponent. The XML passed in has it, as it comes from the client's full
    // pair, but the server key is exported with its public part only.
    EXPECT_THAT(DataEncryptor::get_server_key_as_xml(), testing::Not(testing::HasSubstr("<D>")));
    EXPECT_TRUE(DataEncryptor::set_server_public_key(DataEncryptor::get_client_public_key()));
    EXPECT_FALSE(DataEncryptor::set_server_public_key("only-one-part"));
    DataEncryptor::set_client_key_from_xml(xml);
    EXPECT_EQ(DataEncryptor::get_client_key_as_xml(), xml);

    // A saved pair is kept; one that does not read back gives way to a new one.
    DataEncryptor::generate_new_client_rsa_keys(xml);
    EXPECT_EQ(DataEncryptor::get_client_key_as_xml(), xml);
    DataEncryptor::generate_new_client_rsa_keys("<RSAKeyValue><Modulus>broken");
    // The new pair has to be complete, with its private part, and must differ from the saved one.
    EXPECT_THAT(DataEncryptor::get_client_key_as_xml(), testing::AllOf(testing::HasSubstr("<D>"), testing::Ne(xml)));
}

TEST(MessageAuth, MatchesThePublishedVectors) {
    const Testing::LogCapture log;
    EXPECT_TRUE(MessageAuth::verify_hmac_rfc_4231());
    EXPECT_TRUE(MessageAuth::verify_hmac());
    EXPECT_TRUE(log.Errors().empty());
    // 131 bytes is longer than the 64-byte block of SHA-256, so HMAC hashes the key before using
    // it. This covers the path that a shorter key would not take.
    const Bytes key = secure_random_bytes(131);
    EXPECT_EQ(MessageAuth::sign(as_bytes("data"), key, true), MessageAuth::hmac_sha256(as_bytes("data"), key));
    EXPECT_EQ(MessageAuth::SigningKey().size(), 64u);
}

}  // namespace
}  // namespace Ostrik
