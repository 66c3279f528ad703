// ASCII case folding for names the platform compares without regard to case
// (data paths, INI sections and keys); bytes outside A..Z pass unchanged, so
// GBK text is never touched.
#pragma once

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
