// The device-context back-end of the scene (Windows only): the settings window's
// preview paints with it.
#pragma once

#include <windows.h>

#include <string_view>

#include "render/scene.h"

namespace render {

// Paints scene into area of dc: a white sheet, the drawing fitted to it with a
// margin of a twentieth of its larger side and centred, in the colours of the
// host's print (those WriteSvg uses); line widths, dash patterns and dots in
// pixels as WriteSvg sizes them; texts in their font at their height, angle and
// drawn length. A shape with a number that is not finite is left out. Nothing is
// painted outside area.
void PaintScene(HDC dc, const RECT& area, const Scene& scene);

// Paints a white sheet into area with text in its middle, wrapped to its width, in
// font: a message where a drawing would be.
void PaintMessage(HDC dc, const RECT& area, std::u16string_view text, HFONT font);

}  // namespace render
