// StrToIntZero on a view, for callers that hold the text inside a larger buffer
// (the exchange-file reader) and need not copy it out. Internal to the project.
#pragma once

#include <string_view>

namespace myfunc::detail {

// The same rules and the same result as StrToIntZero.
int ParseIntZero(std::u16string_view s);
// The same for text of ASCII bytes, each byte one character.
int ParseIntZero(std::string_view ascii);
// Whether StrToIntZero reads s as a whole number: false when its 0 stands for a text
// that is none (empty, malformed, or beyond 32 bits).
bool ReadsAsInteger(std::u16string_view s);

}  // namespace myfunc::detail
