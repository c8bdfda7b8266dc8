#pragma once

#include <cstdint>

/// The studio's native crypto library, which this platform builds into the program. Texts pass as zero-terminated
/// UTF-8; a text result is allocated with `malloc` and released by the caller with `free` after copying. Any thread.
namespace Ostrik::CryptoNative {

/// The keyed hash of the items under the salt that the first two characters of `key` carry: those two and eleven
/// more. Nothing for a missing argument.
char* _qvapi_crypt(const char* key, const char* const* items, int count);
/// ARC4 under the bytes of `key`, as upper-case hexadecimal text.
char* _qvapi_arc4_encrypt(const char* key, const char* plain);
/// Nothing for a text that `_qvapi_arc4_encrypt` did not make.
char* _qvapi_arc4_decrypt(const char* key, const char* encrypted);
/// ARC4 over the buffer in place; the number of bytes transformed, 0 on failure.
int _roduz_uvi4_vuzu_ravaruz(const char* key, std::uint8_t* buffer, int length);
int _qvapi_arc4_byte_decrypt(const char* key, std::uint8_t* buffer, int length);
/// The MD5 digest of the text as 32 lower-case hexadecimal digits.
char* _qvapi_md5_string(const char* text);

}  // namespace Ostrik::CryptoNative
