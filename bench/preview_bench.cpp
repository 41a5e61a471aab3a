// One update of the settings window's preview, as it runs at every change of a
// control: the settings checked, the construction into a scratch buffer, the
// commands read back as the host's answer, the scene, and the picture: SVG
// everywhere, and on Windows the device-context back-end painting into a bitmap of
// the preview's size, fitted and zoomed, and the repaint a wheel or a drag asks
// for. Goals: a single dimension within 2 ms, a chain of 98
// measured points (the most the chain launcher can receive) within 20 ms, medians.
//
//   preview-bench SINGLE_HOST CHAIN_HOST [RUNS]
//
// SINGLE_HOST: a host file with four points (the bundled sample); CHAIN_HOST: one
// for the chain launcher (bench/chain_host.sh writes one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialog_design.h"
#include "app/headless/scripted_dialog.h"
#include "app/preview.h"
#include "app/style_list.h"
#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"
#include "platform/command_line.h"
#include "render/svg.h"

#ifdef _WIN32
#include "render/gdi_win32.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// Milliseconds of each of runs calls of f, after one that is not counted.
template <class F>
std::vector<double> Times(int runs, F&& f) {
  f();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return times;
}

void Report(const char* what, const std::vector<double>& times, double goal) {
  std::printf("%-50s median %7.3f ms, min %7.3f ms, max %7.3f ms (goal %.0f ms)\n", what,
              Median(times), *std::min_element(times.begin(), times.end()),
              *std::max_element(times.begin(), times.end()), goal);
}

void Bench(const char* name, const std::string& hostFile, app::RunKind kind, int runs, double goal) {
  gaibu::TJGdata host;
  if (host.LoadTempFile(platform::Utf8ToUtf16(hostFile)) != gaibu::TempFileStatus::Read) {
    std::fprintf(stderr, "preview-bench: cannot read %s\n", hostFile.c_str());
    std::exit(1);
  }
  std::ostringstream seen;
  app::headless::ScriptedDialog dialog(seen);
  for (const std::u16string& item : app::TextStyleItems(host)) dialog.AddStyleItem(item);
  dialog.SetItemIndex(app::ControlId::ComboBox3, 1);
  if (kind == app::RunKind::Chain) dialog.SetChecked(app::ControlId::CheckBox5, true);

  std::size_t bytes = 0;
  const std::vector<double> svg = Times(runs, [&] {
    bytes = app::PreviewSvg(app::BuildPreview(dialog, kind, host)).size();
  });
  std::printf("%s: preview SVG of %zu bytes\n", name, bytes);
  Report((std::string(name) + ", to SVG").c_str(), svg, goal);
#ifdef _WIN32
  const app::Bounds b = app::Window().preview;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, b.width, b.height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT area{0, 0, b.width, b.height};
  // As the window updates: the preview built into the one it keeps, copied into the
  // window's scene and its points marked, the frame fitted, painted.
  app::Preview kept;
  render::Scene scene;
  render::Frame fit;
  auto update = [&](const render::View& view) {
    app::BuildPreview(dialog, kind, host, kept);
    scene = kept.scene;
    render::MarkPoints(scene, kept.points, app::kPointMarkPixels, std::max(b.width, b.height));
    fit = render::FitFrame(scene);
    if (view.zoom != 1) {  // the crosses again, of the same pixels at this zoom
      scene = kept.scene;
      render::MarkPoints(scene, kept.points, app::kPointMarkPixels / view.zoom,
                         std::max(b.width, b.height));
    }
    render::PaintScene(memory, area, scene, fit, view);
    GdiFlush();
  };
  const std::vector<double> gdi = Times(runs, [&] { update({}); });
  // A drafter reading values: magnified six times about the middle.
  const render::View zoomed =
      render::ZoomedAbout({}, area, 6, b.width / 2.0, b.height / 2.0);
  const std::vector<double> zoomedGdi = Times(runs, [&] { update(zoomed); });
  // The wheel or a drag alone: the same drawing painted through another view.
  const std::vector<double> repaint = Times(runs, [&] {
    render::PaintScene(memory, area, scene, fit, zoomed);
    GdiFlush();
  });
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  Report((std::string(name) + ", painted").c_str(), gdi, goal);
  Report((std::string(name) + ", painted zoomed x6").c_str(), zoomedGdi, goal);
  Report((std::string(name) + ", zoomed repaint alone").c_str(), repaint, goal);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseUtf8StandardStreams();
  const std::vector<std::string> args = platform::ProgramArguments(argc, argv);
  if (args.size() < 2 || args.size() > 3) {
    std::fputs("usage: preview-bench SINGLE_HOST CHAIN_HOST [RUNS]\n", stderr);
    return 2;
  }
  const int runs = args.size() == 3 ? std::max(1, std::atoi(args[2].c_str())) : 51;
  Bench("single dimension", args[0], app::RunKind::Single, runs, 2);
  Bench("chain of 98 measured points", args[1], app::RunKind::Chain, runs, 20);
  return 0;
}
