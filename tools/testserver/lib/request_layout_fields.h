/*
 * Builds FieldSpec values for the layout tables, one small function per field kind. For plain
 * numbers and texts the name given here is the key under which Decode stores the value, so readers
 * must ask for it in the same spelling.
 */
#pragma once
// Shorthands for the fields of the server's request layouts, shared by the
// files that list them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver::layout_fields {

using K = FieldKind;

inline FieldSpec F(const char* name, K kind, int value = 0) { return {name, kind, {}, value}; }
inline FieldSpec U8(const char* n) { return F(n, K::U8); }
inline FieldSpec U16(const char* n) { return F(n, K::U16); }
inline FieldSpec U32(const char* n) { return F(n, K::U32); }
inline FieldSpec T2(const char* n) { return F(n, K::Text2); }
inline FieldSpec T1(const char* n) { return F(n, K::Text1); }
inline FieldSpec Rest(const char* n) { return F(n, K::Rest); }
inline FieldSpec Serial() { return F("serial", K::Serial); }
// Decode casts `value` back to uint32_t, so the trip of extra through an int keeps its bits.
inline FieldSpec Check(std::vector<std::string> over, uint32_t extra = 0) {
  return {"check", K::Check, std::move(over), static_cast<int>(extra)};
}
inline FieldSpec Marker(int value) { return {"marker", K::Marker, {}, value}; }
inline FieldSpec Links() { return F("links", K::Links); }
inline FieldSpec Members(int most) { return {"members", K::Members, {}, most}; }
inline FieldSpec Ids(int most) { return {"ids", K::Ids, {}, most}; }

}  // namespace testserver::layout_fields
