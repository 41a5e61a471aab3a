#include "render/gdi_win32.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace render {

namespace {

// The frame fitted into the area, centred: pixels per drawing unit, and where the
// frame's left and top edges fall.
struct Fit {
  double scale = 1, left = 0, top = 0;
};

Fit FitOf(const RECT& area, const Frame& f) {
  const double w = area.right - area.left, h = area.bottom - area.top;
  Fit fit;
  fit.scale = std::min(w / f.Width(), h / f.Height());
  if (!(fit.scale > 0) || !std::isfinite(fit.scale)) fit.scale = 1;
  fit.left = area.left + (w - f.Width() * fit.scale) / 2;
  fit.top = area.top + (h - f.Height() * fit.scale) / 2;
  return fit;
}

// Drawing units to the device's pixels: the fit, seen through the view. The
// default view leaves the fit's numbers exactly as they are.
class Mapping {
 public:
  Mapping(const RECT& area, const Frame& f, const View& v) : f_(f) {
    const Fit fit = FitOf(area, f);
    scale_ = fit.scale * v.zoom;
    left_ = fit.left + (fit.left - area.left) * (v.zoom - 1) + v.dx;
    top_ = fit.top + (fit.top - area.top) * (v.zoom - 1) + v.dy;
  }
  POINT At(Point p) const {
    return {Pixel(left_ + (p.x - f_.Left()) * scale_), Pixel(top_ + (f_.Top() - p.y) * scale_)};
  }
  double Scale() const { return scale_; }

 private:
  // Far outside any area, but within what GDI takes. A view keeps the whole
  // drawing within a few million pixels of the area at the largest zoom.
  static LONG Pixel(double v) { return static_cast<LONG>(std::lround(std::clamp(v, -1e7, 1e7))); }

  Frame f_;
  double scale_ = 1, left_ = 0, top_ = 0;
};

// The view's zoom within its limits, and its move such that the area's middle
// shows part of the fitted area: the middle's place in the fitted picture,
// (middle - move) / zoom, lies within the area.
View Kept(View v, const RECT& area) {
  if (!std::isfinite(v.zoom)) v.zoom = 1;
  v.zoom = std::clamp(v.zoom, kMinZoom, kMaxZoom);
  const double w = area.right - area.left, h = area.bottom - area.top;
  auto keep = [](double d, double middle, double side, double zoom) {
    if (!std::isfinite(d)) return 0.0;
    return std::clamp(d, middle - zoom * side, middle);
  };
  v.dx = keep(v.dx, w / 2, w, v.zoom);
  v.dy = keep(v.dy, h / 2, h, v.zoom);
  return v;
}

// The mask keeps the top byte zero, since GDI reads flags there; the low byte is red.
COLORREF Colour(int rgb) { return static_cast<COLORREF>(rgb & 0xFFFFFF); }

// A pen of the paint: round ends and joins like the SVG's strokes, the host's dash
// pattern in pixels.
HPEN MakePen(const Paint& paint) {
  LOGBRUSH brush{BS_SOLID, Colour(paint.rgb), 0};
  const std::vector<double> dashes = Dashes(paint.ltp);
  if (dashes.empty()) {
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                        static_cast<DWORD>(paint.width), &brush, 0, nullptr);
  }
  std::vector<DWORD> style;
  // A dash or gap that rounds to 0 pixels still gets 1: 0.3 becomes 1, 2.5 becomes 3.
  for (double d : dashes) style.push_back(static_cast<DWORD>(std::max(1.0, std::round(d))));
  // Flat ends, unlike the solid pen: round ones would reach into the gaps.
  return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                      static_cast<DWORD>(paint.width), &brush, static_cast<DWORD>(style.size()),
                      style.data());
}

// Arcs go as short straight pieces, at most five degrees each.
void AddArc(HDC dc, const Mapping& m, const Step& s) {
  // A sweep of 90 degrees, either way round, gives 18 pieces; one of 3 degrees still gives 2.
  const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(s.sweep) / 5)), 2, 400);
  std::vector<POINT> points;
  // The arc's own start is left out: PolylineTo draws from the current position, which the step
  // before must have left there.
  for (int i = 1; i <= pieces; ++i) points.push_back(m.At(s.e.At(s.from + s.sweep * i / pieces)));
  PolylineTo(dc, points.data(), static_cast<DWORD>(points.size()));
}

class GdiPainter final : public Canvas {
 public:
  GdiPainter(HDC dc, const Mapping& m) : dc_(dc), m_(m) {}

  void Shape(const Paint& paint, const Path& path) override {
    if (!path.AllFinite()) return;
    // Until EndPath the calls only record an outline; FillPath or StrokePath then draws and
    // discards it.
    BeginPath(dc_);
    for (const Step& s : path) {
      switch (s.kind) {
        case Step::Move: {
          const POINT p = m_.At(s.p);
          MoveToEx(dc_, p.x, p.y, nullptr);
          break;
        }
        case Step::Line: {
          const POINT p = m_.At(s.p);
          LineTo(dc_, p.x, p.y);
          break;
        }
        case Step::Arc:
          AddArc(dc_, m_, s);
          break;
        case Step::Close:
          // Joins the figure's end to its start with the pen's join instead of leaving two line
          // ends.
          CloseFigure(dc_);
          break;
      }
    }
    EndPath(dc_);
    if (paint.kind == Paint::Fill) {
      HBRUSH brush = CreateSolidBrush(Colour(paint.rgb));
      HGDIOBJ old = SelectObject(dc_, brush);
      FillPath(dc_);
      // The old object goes back first, because GDI does not delete one that is still selected.
      SelectObject(dc_, old);
      DeleteObject(brush);
      return;
    }
    HPEN pen = MakePen(paint);
    HGDIOBJ old = SelectObject(dc_, pen);
    StrokePath(dc_);
    SelectObject(dc_, old);
    DeleteObject(pen);
  }

  void Circle(const Paint& paint, Point c, double r) override {
    if (!Finite(c) || !std::isfinite(r) || r <= 0) return;
    // The upper left and lower right corners of the bounding box, in pixels.
    const POINT a = m_.At({c.x - r, c.y + r}), b = m_.At({c.x + r, c.y - r});
    if (paint.kind == Paint::Fill) {
      HBRUSH brush = CreateSolidBrush(Colour(paint.rgb));
      HGDIOBJ oldBrush = SelectObject(dc_, brush);
      // With a null pen GDI draws the figure a pixel smaller, hence the + 1 on the right and
      // bottom.
      HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
      ::Ellipse(dc_, a.x, a.y, b.x + 1, b.y + 1);
      SelectObject(dc_, oldPen);
      SelectObject(dc_, oldBrush);
      DeleteObject(brush);
      return;
    }
    HPEN pen = MakePen(paint);
    HGDIOBJ oldPen = SelectObject(dc_, pen);
    HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    ::Ellipse(dc_, a.x, a.y, b.x, b.y);
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldPen);
    DeleteObject(pen);
  }

  void Dot(int rgb, Point p) override {
    if (!Finite(p)) return;
    const POINT c = m_.At(p);
    HBRUSH brush = CreateSolidBrush(Colour(rgb));
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    // kDotPixels across about the point's pixel: with no pen, the ellipse fills
    // its rectangle short of the right and bottom edges.
    constexpr int kBefore = kDotPixels / 2, kAfter = kDotPixels - kBefore;
    ::Ellipse(dc_, c.x - kBefore, c.y - kBefore, c.x + kAfter, c.y + kAfter);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(brush);
  }

  void Text(const TextRun& run) override {
    if (!Drawable(run) || run.text.empty()) return;
    const double height = run.height * m_.Scale();
    if (!(height >= 1)) return;  // less than a pixel: nothing to read
    std::u16string_view face = run.font;
    if (face.size() >= 2 && face.front() == u'<' && face.back() == u'>')
      face = face.substr(1, face.size() - 2);
    const int tenths = static_cast<int>(std::lround(std::fmod(run.angle, 360.0) * 10));
    const std::wstring faceName(face.begin(), face.begin() + std::min<std::size_t>(face.size(), 31));
    HFONT font = CreateFontW(-static_cast<int>(std::lround(std::min(height, kMaxTextPixels))), 0,
                             tenths,
                             tenths, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, faceName.c_str());
    HGDIOBJ old = SelectObject(dc_, font);
    SetTextColor(dc_, Colour(run.rgb));
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const std::wstring text(run.text.begin(), run.text.end());
    const int n = static_cast<int>(text.size());
    std::vector<INT> advances;
    if (run.length > 0) {
      // The characters spread, or pressed, to the drawn length, as the host does.
      std::vector<INT> ends(text.size());
      SIZE natural{};
      if (GetTextExtentExPointW(dc_, text.c_str(), n, 0, nullptr, ends.data(), &natural) &&
          natural.cx > 0) {
        const double k = run.length * m_.Scale() / natural.cx;
        double before = 0;
        for (int i = 0; i < n; ++i) {
          const double end = ends[static_cast<std::size_t>(i)] * k;
          advances.push_back(static_cast<INT>(std::lround(end) - std::lround(before)));
          before = end;
        }
      }
    }
    const POINT start = m_.At(run.start);
    ExtTextOutW(dc_, start.x, start.y, 0, nullptr, text.c_str(), static_cast<UINT>(n),
                advances.empty() ? nullptr : advances.data());
    SelectObject(dc_, old);
    DeleteObject(font);
  }

 private:
  HDC dc_;
  // Only a reference: the mapping must outlive the painter.
  const Mapping& m_;
};

void PaintWhite(HDC dc, const RECT& area) {
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &area, white);
  DeleteObject(white);
}

}  // namespace

View ZoomedAbout(const View& v, const RECT& area, double factor, double x, double y) {
  if (!(factor > 0) || !std::isfinite(factor) || !std::isfinite(x) || !std::isfinite(y))
    return Kept(v, area);
  const View from = Kept(v, area);
  View to = from;
  to.zoom = std::clamp(from.zoom * factor, kMinZoom, kMaxZoom);
  // The pixel (qx, qy) shows the fitted picture's point (q - move) / zoom before
  // and after.
  const double qx = x - area.left, qy = y - area.top, k = to.zoom / from.zoom;
  to.dx = qx - (qx - from.dx) * k;
  to.dy = qy - (qy - from.dy) * k;
  return Kept(to, area);
}

View Panned(const View& v, const RECT& area, double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return Kept(v, area);
  return Kept({v.zoom, v.dx + dx, v.dy + dy}, area);
}

// A drawing point x lies at pixel (left + (x - frame's left) * scale) * zoom + move
// of the area: the same pixel and size under both frames gives the new zoom and
// move.
View Refitted(const View& v, const RECT& area, const Frame& from, const Frame& to) {
  const View kept = Kept(v, area);
  const Fit a = FitOf(area, from), b = FitOf(area, to);
  View r;
  r.zoom = kept.zoom * a.scale / b.scale;
  const double ax = a.left - area.left - from.Left() * a.scale;
  const double bx = b.left - area.left - to.Left() * b.scale;
  const double ay = a.top - area.top + from.Top() * a.scale;
  const double by = b.top - area.top + to.Top() * b.scale;
  r.dx = ax * kept.zoom + kept.dx - bx * r.zoom;
  r.dy = ay * kept.zoom + kept.dy - by * r.zoom;
  return Kept(r, area);
}

void PaintScene(HDC dc, const RECT& area, const Scene& scene) {
  PaintScene(dc, area, scene, FitFrame(scene), View{});
}

void PaintScene(HDC dc, const RECT& area, const Scene& scene, const Frame& fit, const View& view) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  PaintWhite(dc, area);
  const Mapping mapping(area, fit, Kept(view, area));
  SetPolyFillMode(dc, ALTERNATE);
  GdiPainter painter(dc, mapping);
  scene.Replay(painter);
  RestoreDC(dc, saved);
}

void PaintMessage(HDC dc, const RECT& area, std::u16string_view text, HFONT font) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  PaintWhite(dc, area);
  // The font stays the caller's; RestoreDC deselects it.
  SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  const std::wstring wide(text.begin(), text.end());
  RECT box{area.left + 8, area.top, area.right - 8, area.bottom};
  // DT_CALCRECT draws nothing but changes its rectangle, so a copy is measured and box keeps the
  // full width for centring.
  RECT measured = box;
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measured,
            DT_CENTER | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  const LONG height = measured.bottom - measured.top;
  // Text 60 pixels high in an area of 300 starts 120 down; text taller than the area starts at its
  // top and is clipped below.
  box.top = area.top + std::max<LONG>(0, (area.bottom - area.top - height) / 2);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
            DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  RestoreDC(dc, saved);
}

}  // namespace render
