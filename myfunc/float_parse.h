// StrToFloatZero on a view, for callers that hold the text inside a larger buffer
// (the exchange-file reader) and need not copy it out. Internal to the project.
#pragma once

#include <string_view>

namespace myfunc::detail {

// The same rules as StrToFloatZero and bit for bit the same result.
double ParseFloatZero(std::u16string_view s);
// The same for text of ASCII bytes, each byte one character.
double ParseFloatZero(std::string_view ascii);
// Whether ParseFloatZero reads s as a number: false when its 0 stands for a text that
// is none (empty, malformed, or beyond the range of a double). A number too small
// for a double reads as the 0 it rounds to.
bool ReadsAsNumber(std::u16string_view s);

// The same number read only by the careful path that ParseFloatZero keeps for texts
// of more than 19 digits; the two must agree on every text (tests and fuzzing).
double ParseFloatZeroCarefully(std::u16string_view s);

}  // namespace myfunc::detail
