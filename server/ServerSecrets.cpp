/*
 * Makes random secrets and hashes with OpenSSL and returns each as lowercase hexadecimal text, two
 * characters for a byte. A failing OpenSSL call ends the process, so callers have no error to
 * check.
 */
#include "server/ServerSecrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <vector>

namespace server {

namespace {

// The high half of a byte comes first: 0xAF becomes "af".
std::string toHex(const unsigned char* bytes, size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
    return out;
}

std::string randomHex(size_t size) {
    std::vector<unsigned char> bytes(size);
    // Without entropy no account could be safe: stop rather than hand out guessable secrets.
    if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) std::abort();
    return toHex(bytes.data(), size);
}

}  // namespace

std::string ServerSecrets::newSalt() {
    return randomHex(16);
}

std::string ServerSecrets::newToken() {
    return randomHex(32);
}

std::string ServerSecrets::newKey() {
    return randomHex(16);
}

// The salt enters as the characters of its text, not decoded from hexadecimal. A stored hash can
// be matched only with the same salt and iteration count. The result has 64 characters.
std::string ServerSecrets::hashPassword(const std::string& password, const std::string& salt,
                                        int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1)
        std::abort();
    return toHex(out, sizeof out);
}

// The sizes are compared first because CRYPTO_memcmp reads a.size() bytes of both texts.
bool ServerSecrets::sameHash(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// There is no salt here: the same secret gives the same 64 characters each time, so a stored
// digest can be found again from the secret.
std::string ServerSecrets::digest(const std::string& secret) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), out, &size, EVP_sha256(), nullptr) != 1) std::abort();
    return toHex(out, size);
}

}  // namespace server
