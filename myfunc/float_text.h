// FloatToText without a heap string per number, for writers that put many numbers
// into one line.
#pragma once

#include <cstddef>

namespace myfunc::detail {

// Room for the longest FloatToText text ("-1.79769313486232E-308" and the like).
struct FloatText {
  char16_t data[32];
  std::size_t size = 0;
  void push_back(char16_t c) { data[size++] = c; }
  void append(std::size_t n, char16_t c) {
    while (n-- > 0) data[size++] = c;
  }
};

// The FloatToText text of x.
void WriteFloatText(double x, FloatText& out);

}  // namespace myfunc::detail
