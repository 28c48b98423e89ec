/*
 * Makes the random codes, tokens and ids of a table, and brings a typed code or a secret into the
 * form it is compared in. newJoinCode returns its code with dashes and normalisedCode returns
 * twenty bare characters, so the two agree only once the made code is normalised as well. No state
 * is kept between calls.
 */
#include "codes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>
#include <cctype>

namespace ardovance::server {

namespace {

constexpr std::string_view codeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int codeLength = 20;  // 5 bits each
constexpr int codeGroup = 4;

QByteArray secureBytes(int count) {
  QByteArray bytes(count, '\0');
  QRandomGenerator* source = QRandomGenerator::system();
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(source->bounded(256));
  return bytes;
}

}  // namespace

std::string newJoinCode() {
  QRandomGenerator* source = QRandomGenerator::system();
  std::string code;
  for (int i = 0; i < codeLength; ++i) {
    if (i > 0 && i % codeGroup == 0) code += '-';
    // bounded leaves out its upper limit, so the index runs from 0 to 31: five even bits a
    // character.
    code += codeAlphabet[source->bounded(static_cast<int>(codeAlphabet.size()))];
  }
  return code;
}

std::optional<std::string> normalisedCode(std::string_view typed) {
  // Refused before the loop, so a long text costs no work. A code with its four dashes has 24
  // characters.
  if (typed.size() > 64) return std::nullopt;
  std::string code;
  for (const char raw : typed) {
    if (raw == '-' || raw == ' ') continue;
    char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    if (ch == 'O') ch = '0';
    if (ch == 'I' || ch == 'L') ch = '1';
    if (codeAlphabet.find(ch) == std::string_view::npos) return std::nullopt;
    code += ch;
  }
  if (code.size() != codeLength) return std::nullopt;
  return code;
}

std::string newSeatToken() {
  // 32 bytes make 43 characters once the one padding sign is dropped.
  return secureBytes(32)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
      .toStdString();
}

std::string newTableId() { return secureBytes(8).toHex().toStdString(); }

std::string secretHash(std::string_view secret) {
  return QCryptographicHash::hash(QByteArray(secret.data(), static_cast<qsizetype>(secret.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

bool sameHash(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Gathers the differing bits of the whole text, so the loop has no early way out.
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return differ == 0;
}

}  // namespace ardovance::server
