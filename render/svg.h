// The SVG back-end of the scene.
#pragma once

#include <string>
#include <string_view>

#include "gaibu/JwwGaibu.h"
#include "render/scene.h"

namespace render {

// The pictures are this many pixels along their larger side.
inline constexpr int kSvgPixels = 800;

// scene as one SVG document in UTF-8, on a white sheet fitted to the drawing with a
// margin of a twentieth of its larger side, at most kSvgPixels wide or high; shapes
// of one paint in a row share a group. Numbers are the project's number text
// (FloatToText); texts are escaped for XML (the characters XML cannot hold left
// out), their font named with a CJK font after it. A shape with a number that is
// not finite is left out.
std::string WriteSvg(const Scene& scene);

// The entities of g as the host shows them (BuildScene), written by WriteSvg.
std::string DrawSvg(const gaibu::TJGdata& g);

// A sheet of kSvgPixels by a sixth of that, white, with text in black in its
// middle, escaped as WriteSvg escapes texts: a message where a drawing would be.
std::string MessageSvg(std::u16string_view text);

}  // namespace render
