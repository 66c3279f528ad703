// Stand-ins for the shared text helpers until they land; removed then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The n-th field (from 1) of text split at sep; the end of the text counts as
// a final separator; empty when the text has fewer than n fields.
std::string GetDelimitedField(std::string_view text, int n, char sep);

// The decimal integer the text holds (leading blanks and a sign allowed,
// nothing may follow); 0 when it is no such number or does not fit 32 bits.
int32_t StrToIntOrZero(std::string_view text);
