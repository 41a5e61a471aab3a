// The items of the text-style drop-down, built from the exchange state.
#pragma once

#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"

namespace app {

// Item 0 names the host's current style ("現在の文字種(No3)", or "(Free)" for
// CurMjs 0); items 1..10 show each style's width, height and spacing.
std::vector<std::u16string> TextStyleItems(const gaibu::TJGdata& g);

}  // namespace app
