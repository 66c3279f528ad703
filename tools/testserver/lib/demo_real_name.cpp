/*
 * Decides which accounts must register a real name and checks the registration message, without
 * keeping any record of it.
 */
#include "demo_real_name.h"

#include <cctype>

namespace testserver {

bool IsRealNameAccount(const std::string& account) {
  if (account.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(account[i])) != "real"[i]) return false;
  return true;
}

DemoRealNameAnswer DemoRealNameRegistration(const std::string& m) {
  // 1, 1, name length (2), name, number length (2), number.
  auto word = [&](size_t at) {
    return static_cast<size_t>(static_cast<unsigned char>(m[at])) |
           (static_cast<size_t>(static_cast<unsigned char>(m[at + 1])) << 8);
  };
  if (m.size() < 4 || m[0] != 1 || m[1] != 1) return {0, "not a registration"};
  // Each length is read only after a size check has covered its two bytes. Lengths count bytes, so
  // the name needs at least 4.
  const size_t n = word(2);
  if (n < 4 || m.size() < 4 + n + 2) return {0, "name length " + std::to_string(n) + " does not fit"};
  const size_t k = word(4 + n);
  // The total must match exactly: a name of 6 bytes and the 18-byte number make 6 + 6 + 18 = 30.
  if (k != 18 || m.size() != 6 + n + k) return {0, "number length " + std::to_string(k) + " does not fit"};
  const std::string number = m.substr(6 + n, k);
  for (char c : number)
    if ((c < '0' || c > '9') && c != 'x') return {0, "number holds a byte other than a digit or a lower-case x"};
  return {number == DemoTakenIdNumber ? 56 : 50, std::string()};
}

}  // namespace testserver
