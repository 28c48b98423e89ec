// The secrets of a table: join codes, read aloud to a friend and used once,
// and seat tokens, kept by a guest's program to come back with. Both come
// from the system's secure random source; the server keeps only their
// hashes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardovance::server {

// 100 random bits as 20 characters of an alphabet with no I, L, O or U, in
// five groups of four: "K7QM-2X9D-...". Nothing in it sounds like another.
std::string newJoinCode();
// The code as typed: any case, dashes and blanks anywhere, O read as 0 and I
// or L as 1. Nothing when it cannot be a code.
std::optional<std::string> normalisedCode(std::string_view typed);

// 256 random bits, base64url without padding.
std::string newSeatToken();
// 64 random bits in hexadecimal.
std::string newTableId();

// SHA-256 of the secret, in hexadecimal.
std::string secretHash(std::string_view secret);
// Compares two hashes in a time that does not depend on where they differ.
bool sameHash(std::string_view a, std::string_view b);

}  // namespace ardovance::server
