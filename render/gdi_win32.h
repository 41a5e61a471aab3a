// The device-context back-end of the scene (Windows only): the settings window's
// preview paints with it.
#pragma once

#include <windows.h>

#include <string_view>

#include "render/scene.h"

namespace render {

// How a drafter looks at a drawing fitted into an area: the fitted picture
// magnified by zoom about the area's top-left corner, then moved by (dx, dy)
// pixels. The default view is the fit itself.
struct View {
  double zoom = 1;
  double dx = 0, dy = 0;

  bool operator==(const View&) const = default;
};

// The zoom a view keeps to: from a quarter of the fit (the whole drawing small in
// the middle) to ten thousand times it (a text of a pixel over the area).
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 10000;

// Every function below returns a view whose zoom lies within [kMinZoom, kMaxZoom]
// and whose area's middle shows part of the fitted area (the drawing cannot be
// pushed out of reach, and pixels stay far within what the device takes); a
// factor or a move that is not finite leaves the view as it was.

// v magnified by factor about the pixel at (x, y) of the device: the drawing
// under that pixel stays under it (unless the zoom reaches its limit).
View ZoomedAbout(const View& v, const RECT& area, double factor, double x, double y);
// v moved by (dx, dy) pixels.
View Panned(const View& v, const RECT& area, double dx, double dy);
// The view that shows a drawing fitted by frame `to` as v showed the one fitted by
// `from`: every point of the drawing at the same pixel, at the same size. It keeps
// a drafter's view where it was when the drawing's extent changes.
View Refitted(const View& v, const RECT& area, const Frame& from, const Frame& to);

// Paints scene into area of dc: a white sheet, the drawing fitted to it with a
// margin of a twentieth of its larger side and centred, in the colours of the
// host's print (those WriteSvg uses); line widths, dash patterns and dots
// (kDotPixels across) in pixels as WriteSvg sizes them; texts in their font at
// their height, angle and drawn length. A shape with a number that is not finite
// is left out. Nothing is painted outside area.
void PaintScene(HDC dc, const RECT& area, const Scene& scene);
// The same, fitted by frame fit (FitFrame of the scene, or of the scene it stands
// for) and seen through view: with fit = FitFrame(scene) and the default view,
// exactly the picture above. Line widths, dashes and dots keep their pixels when
// zoomed; texts grow, up to a height of kMaxTextPixels.
void PaintScene(HDC dc, const RECT& area, const Scene& scene, const Frame& fit, const View& view);

// The tallest text painted at its height; a taller one is painted at this height
// from its place, its characters spread over its drawn length. Glyphs of many
// thousand pixels would cost the device a bitmap of that size each.
inline constexpr double kMaxTextPixels = 1024;

// Paints a white sheet into area with text in its middle, wrapped to its width, in
// font: a message where a drawing would be.
void PaintMessage(HDC dc, const RECT& area, std::u16string_view text, HFONT font);

}  // namespace render
