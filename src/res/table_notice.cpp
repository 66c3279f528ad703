/*
 * Prints the notice to stderr; the explicit length is needed because a view may lack a closing
 * zero.
 */
#include "res/table_notice.h"

#include <cstdio>

void ShowTableNotice(std::string_view gbkText) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(gbkText.size()), gbkText.data());
}
