// gaibu-tool svg: the entities of an exchange state drawn as the host shows them.
#pragma once

#include <string>

#include "gaibu/JwwGaibu.h"

namespace gaibu_tool {

// The entities of g in the order the host draws them (its order list), as one SVG
// document in UTF-8, on a white sheet and fitted to the drawing with a margin:
// colours from the host's colour numbers as printed (GetColorDisp) and the solids'
// own RGB values; lines with their line types; arcs flattened and tilted; texts at
// their angle, height and drawn length (the font named, a CJK font after it); point
// markers by their code; solids filled; blocks by their insertion point and name.
// Sizes given in paper millimetres (texts, markers) are multiplied by the scale of
// the entity's layer group, unless the file's coordinates are at paper size ("bz").
// Numbers are the project's number text (FloatToText); texts are escaped for XML.
// An entity with a number that is not finite is left out.
std::string DrawSvg(const gaibu::TJGdata& g);

}  // namespace gaibu_tool
