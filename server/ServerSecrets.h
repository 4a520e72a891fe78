#pragma once

#include <string>

namespace server {

// Password hashes and random tokens, on OpenSSL: PBKDF2-HMAC-SHA256 with a salt of its own for every
// user, and tokens from the system's CSPRNG. Tokens and session ids are stored only as their SHA-256
// digest, so the database holds no secret that would let anyone in.
class ServerSecrets {
public:
    static constexpr int kIterations = 100000;
    // For accounts in a throwaway data folder, which only tests make: it keeps their logins fast.
    static constexpr int kThrowawayIterations = 1000;

    // 16 random bytes, as hexadecimal text.
    static std::string newSalt();
    // 32 random bytes, as hexadecimal text.
    static std::string newToken();
    // 16 random bytes, as hexadecimal text: a name no one can guess.
    static std::string newKey();
    // The PBKDF2 hash of the password, as hexadecimal text.
    static std::string hashPassword(const std::string& password, const std::string& salt, int iterations);
    // Compares in constant time.
    static bool sameHash(const std::string& a, const std::string& b);
    static std::string digest(const std::string& secret);
};

}  // namespace server
