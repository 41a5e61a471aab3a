// The preview of the settings window: what OK would draw with the settings as they
// stand, as the host will draw it, or the message OK would show instead.
#pragma once

#include <string>
#include <vector>

#include "app/dialog_model.h"
#include "app/ok_check.h"
#include "gaibu/JwwGaibu.h"
#include "render/scene.h"

namespace app {

struct Preview {
  // Not empty: the message OK would show (a failed check's, or a refusal's),
  // shown in place of the drawing.
  std::u16string message;
  render::Scene scene;                // the answer, as the host draws it
  std::vector<render::Point> points;  // the indicated points the construction takes
};

// The settings of d read as OK reads them, checked as OK checks them, and the
// construction run on a scratch state that holds what it reads of host (host is
// not touched): the commands it writes are encoded as they would be stored and
// read back as the host carries them out (TJGdata::BeginAnswer), then drawn.
// Nothing is stored and no box is shown. A state too large for memory gives an
// empty preview.
Preview BuildPreview(const DialogModel& d, RunKind kind, const gaibu::TJGdata& host);
// The same preview built into into, in place of what it held: its scene keeps its
// room, so that a window building one preview after another allocates little.
void BuildPreview(const DialogModel& d, RunKind kind, const gaibu::TJGdata& host,
                  Preview& into);

// How long each arm of a point's cross is, in pixels of the picture.
inline constexpr double kPointMarkPixels = 5;

// The preview as one SVG document (render::WriteSvg), the indicated points'
// crosses its last group; a message as render::MessageSvg.
std::string PreviewSvg(const Preview& preview);

// The points marked on a preview: indicated points 1 to 4 of a single run, or a
// chain's first point, its position point and its further points, as the host
// announced them.
std::vector<render::Point> PreviewPoints(const gaibu::TJGdata& host, RunKind kind);

}  // namespace app
