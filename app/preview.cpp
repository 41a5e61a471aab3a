#include "app/preview.h"

#include <new>

#include "app/dim_settings.h"
#include "dimension/Dimension.h"
#include "dimension/chain.h"
#include "render/svg.h"

namespace app {

namespace {

// The construction's view of a window that shows nothing: a refusal's text is kept
// for the preview instead of a box.
class PreviewHost final : public dimension::ConstructionHost {
 public:
  void ShowProgress(const std::u16string&) override {}
  void Confirm(const std::u16string& text) override { refusal = text; }
  std::u16string refusal;
};

}  // namespace

std::vector<render::Point> PreviewPoints(const gaibu::TJGdata& host, RunKind kind) {
  std::vector<render::Point> points;
  const std::size_t last = kind == RunKind::Single ? 4 : host.IPoints.size() - 1;
  for (std::size_t n = 1; n <= last; ++n) {
    const gaibu::TJwwIndPoint& p = host.IPoints[n];
    if (!p.flg) {
      if (n >= 3) break;  // a chain's row ends at the first point not announced
      continue;
    }
    points.push_back({p.x, p.y});
  }
  return points;
}

std::string PreviewSvg(const Preview& preview) {
  if (!preview.message.empty()) return render::MessageSvg(preview.message);
  render::Scene scene = preview.scene;
  render::MarkPoints(scene, preview.points, kPointMarkPixels, render::kSvgPixels);
  return render::WriteSvg(scene);
}

Preview BuildPreview(const DialogModel& d, RunKind kind, const gaibu::TJGdata& host) {
  Preview preview;
  BuildPreview(d, kind, host, preview);
  return preview;
}

void BuildPreview(const DialogModel& d, RunKind kind, const gaibu::TJGdata& host,
                  Preview& into) {
  into.message.clear();
  into.scene.Clear();
  into.points.clear();
  if (const auto failure = FirstFailedCheck(d, kind)) {
    into.message = failure->message;
    return;
  }
  try {
    // What the construction reads of the host's state, and the writer's change
    // tracking as the run flow leaves it before OK.
    gaibu::TJGdata scratch;
    scratch.BeginAnswer(host);
    scratch.S_Init();
    PreviewHost refusals;
    const bool drawn =
        kind == RunKind::Chain
            ? dimension::WriteChain(ReadDimSettings(d), ReadChainSettings(d), scratch, refusals)
            : dimension::WriteDimension(ReadDimSettings(d), scratch, refusals);
    if (!drawn) {
      into.message = refusals.refusal;
      return;
    }
    std::string bytes;
    if (!scratch.TempFileBytes(bytes)) return;
    scratch.BeginAnswer(scratch);
    if (!scratch.ReadTempText(bytes)) return;
    render::DrawEntities(scratch, into.scene);
    into.points = PreviewPoints(host, kind);
  } catch (const std::bad_alloc&) {
    into.message.clear();
    into.scene.Clear();
    into.points.clear();
  }
}

}  // namespace app
