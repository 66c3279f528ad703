// The demo server's real-name registration: an account whose name starts
// with "real" (any case) is refused with code 7 until it registers; the
// registration (1/1) is checked against its layout and answered 50 (then
// the login goes on), or 56 for the one number the demo takes as already
// registered. The name and number are never printed.
#pragma once

#include <string>

namespace testserver {

inline constexpr const char* DemoTakenIdNumber = "110105200001010024";

bool IsRealNameAccount(const std::string& account);

// The registration's verdict: the code 50 or 56, or 0 with the error when
// the message does not fit its layout.
struct DemoRealNameAnswer {
  int code = 0;
  std::string error;
};
DemoRealNameAnswer DemoRealNameRegistration(const std::string& request);

}  // namespace testserver
