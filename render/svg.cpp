// The SVG back-end: a scene as one SVG document, in the project's number text.
#include "render/svg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "myfunc/float_text.h"
#include "platform/codepage.h"

namespace render {

namespace {

// ---- The writing pass ------------------------------------------------------------

// The project's number text, which reads back as written and knows no locale.
void AppendNumber(std::string& out, double v) {
  myfunc::detail::FloatText text;
  myfunc::detail::WriteFloatText(v, text);
  for (std::size_t i = 0; i < text.size; ++i) out += static_cast<char>(text.data[i]);
}

// x and y of a drawing point in the picture, whose y runs downwards.
void AppendPoint(std::string& out, Point p) {
  AppendNumber(out, p.x);
  out += ' ';
  AppendNumber(out, -p.y);
}

void AppendColour(std::string& out, int rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '#';
  for (int shift : {0, 8, 16}) {  // red is the lowest byte
    const int c = (rgb >> shift) & 0xFF;
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
}

// Text as XML character data or attribute value: the characters XML cannot hold
// (controls, U+FFFE, U+FFFF) left out, lone surrogates as U+FFFD, markup escaped.
void AppendEscaped(std::string& out, std::u16string_view text) {
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\t') c = u' ';
    if (c >= u' ' && c != 0xFFFE && c != 0xFFFF) kept += c;
  }
  for (char c : platform::Utf16ToUtf8(kept)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// The font family of a text: the font the host names (without the angle brackets
// of its default, "<ＭＳ ゴシック>"), then a CJK font for systems without it.
std::u16string FontFamily(std::u16string_view font) {
  if (font.size() >= 2 && font.front() == u'<' && font.back() == u'>') {
    font = font.substr(1, font.size() - 2);
  }
  std::u16string family;
  if (!font.empty()) {
    family += u'\'';
    for (char16_t c : font) {
      if (c == u'\'' || c == u'\\') family += u'\\';
      family += c;
    }
    family += u"', ";
  }
  return family + u"'Noto Sans CJK JP', sans-serif";
}

class SvgWriter : public Canvas {
 public:
  // pixel: the size of one pixel of the picture in drawing units.
  SvgWriter(std::string& out, double pixel) : out_(out), pixel_(pixel) {}

  void Shape(const Paint& paint, const Path& path) override {
    if (!path.AllFinite()) return;
    Use(paint);
    out_ += "<path d=\"";
    for (const Step& s : path) {
      switch (s.kind) {
        case Step::Move:
          out_ += 'M';
          AppendPoint(out_, s.p);
          break;
        case Step::Line:
          out_ += 'L';
          AppendPoint(out_, s.p);
          break;
        case Step::Arc:
          // An arc of a whole turn ends where it starts: it goes as two halves.
          if (Whole(s.sweep)) {
            ArcTo(s, s.sweep / 2, s.e.At(s.from + s.sweep / 2));
            ArcTo(s, s.sweep / 2, s.p);
          } else {
            ArcTo(s, s.sweep, s.p);
          }
          break;
        case Step::Close:
          out_ += 'Z';
          break;
      }
    }
    out_ += "\"/>\n";
  }

  void Circle(const Paint& paint, Point c, double r) override {
    if (!Finite(c) || !std::isfinite(r) || r <= 0) return;
    Use(paint);
    out_ += "<circle cx=\"";
    AppendNumber(out_, c.x);
    out_ += "\" cy=\"";
    AppendNumber(out_, -c.y);
    out_ += "\" r=\"";
    AppendNumber(out_, r);
    out_ += "\"/>\n";
  }

  void Dot(int rgb, Point p) override {
    if (!Finite(p)) return;
    Use(Paint{Paint::Fill, rgb});
    out_ += "<circle cx=\"";
    AppendNumber(out_, p.x);
    out_ += "\" cy=\"";
    AppendNumber(out_, -p.y);
    out_ += "\" r=\"";
    AppendNumber(out_, kDotRadius * pixel_);
    out_ += "\"/>\n";
  }

  // The baseline starts at the text's start point; a drawn length stretches or
  // narrows the characters and their spacing to it.
  void Text(const TextRun& run) override {
    if (!Drawable(run)) return;
    UseText(run.rgb, run.font);
    out_ += "<text x=\"";
    AppendNumber(out_, run.start.x);
    out_ += "\" y=\"";
    AppendNumber(out_, -run.start.y);
    out_ += "\" font-size=\"";
    AppendNumber(out_, run.height);
    if (run.length > 0) {
      out_ += "\" textLength=\"";
      AppendNumber(out_, run.length);
      out_ += "\" lengthAdjust=\"spacingAndGlyphs";
    }
    if (run.angle != 0) {
      out_ += "\" transform=\"rotate(";
      AppendNumber(out_, -run.angle);
      out_ += ' ';
      AppendPoint(out_, run.start);
      out_ += ')';
    }
    out_ += "\">";
    AppendEscaped(out_, run.text);
    out_ += "</text>\n";
  }

  // Closes the last group.
  void Finish() {
    if (open_) out_ += "</g>\n";
    open_ = false;
  }

 private:
  static constexpr double kDotRadius = kDotPixels / 2.0;

  // From the point before s by sweep degrees of s's ellipse to end. In the picture
  // y runs downwards, so the tilt turns the other way, and a turn the drawing
  // makes counter-clockwise is the picture's negative sweep.
  void ArcTo(const Step& s, double sweep, Point end) {
    out_ += 'A';
    AppendNumber(out_, std::fabs(s.e.r));
    out_ += ' ';
    AppendNumber(out_, std::fabs(s.e.r * s.e.he));
    out_ += ' ';
    AppendNumber(out_, -s.e.ka);
    const bool counterClockwise = (sweep > 0) == (s.e.he > 0);
    out_ += std::fabs(sweep) > 180 ? " 1 " : " 0 ";
    out_ += counterClockwise ? "0 " : "1 ";
    AppendPoint(out_, end);
  }

  // Shapes of one paint in a row share one group, so that a drawing whose
  // attributes change now and then names each paint once per run.
  void Use(const Paint& paint) {
    if (open_ && !text_ && paint == paint_) return;
    Finish();
    out_ += "<g";
    if (paint.kind == Paint::Fill) {
      out_ += " fill=\"";
      AppendColour(out_, paint.rgb);
      out_ += '"';
    } else {
      out_ += " fill=\"none\" stroke=\"";
      AppendColour(out_, paint.rgb);
      out_ += "\" stroke-width=\"";
      AppendNumber(out_, paint.width * pixel_);
      out_ += '"';
      const std::vector<double> dashes = Dashes(paint.ltp);
      if (!dashes.empty()) {
        out_ += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < dashes.size(); ++i) {
          if (i > 0) out_ += ' ';
          AppendNumber(out_, dashes[i] * pixel_);
        }
        out_ += '"';
      }
    }
    out_ += ">\n";
    open_ = true;
    text_ = false;
    paint_ = paint;
  }

  void UseText(int rgb, std::u16string_view font) {
    if (open_ && text_ && rgb == paint_.rgb && font == font_) return;
    Finish();
    out_ += "<g fill=\"";
    AppendColour(out_, rgb);
    out_ += "\" font-family=\"";
    AppendEscaped(out_, FontFamily(font));
    out_ += "\">\n";
    open_ = true;
    text_ = true;
    paint_ = Paint{Paint::Fill, rgb};
    font_ = font;
  }

  std::string& out_;
  double pixel_;
  bool open_ = false, text_ = false;
  Paint paint_;
  std::u16string font_;
};

// The picture's frame: the drawing's rectangle with a margin of a twentieth of its
// larger side on every side, shown at most 800 pixels wide or high.
struct View {
  double x = 0, y = 0, width = 0, height = 0;  // in the picture's coordinates
  int widthPixels = 0, heightPixels = 0;
  double pixel = 0;  // one pixel in drawing units
};

View Fit(const Measure& m) {
  constexpr int kPixels = kSvgPixels;
  const Frame f = FrameOf(m);
  View v;
  v.x = f.Left();
  v.y = -f.maxY - f.margin;  // the picture's y runs downwards
  v.width = f.Width();
  v.height = f.Height();
  const double larger = std::max(v.width, v.height);
  v.pixel = larger / kPixels;
  v.widthPixels = std::max(1, static_cast<int>(std::lround(kPixels * v.width / larger)));
  v.heightPixels = std::max(1, static_cast<int>(std::lround(kPixels * v.height / larger)));
  return v;
}

}  // namespace

std::string WriteSvg(const Scene& scene) {
  Measure measure;
  scene.Replay(measure);
  const View v = Fit(measure);

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" xml:space=\"preserve\"";
  out += " width=\"";
  out += std::to_string(v.widthPixels) + "\" height=\"" + std::to_string(v.heightPixels);
  out += "\" viewBox=\"";
  const char* separator = "";
  for (double n : {v.x, v.y, v.width, v.height}) {
    out += separator;
    AppendNumber(out, n);
    separator = " ";
  }
  out += "\">\n<rect x=\"";
  AppendNumber(out, v.x);
  out += "\" y=\"";
  AppendNumber(out, v.y);
  out += "\" width=\"";
  AppendNumber(out, v.width);
  out += "\" height=\"";
  AppendNumber(out, v.height);
  out += "\" fill=\"#ffffff\"/>\n<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  SvgWriter writer(out, v.pixel);
  scene.Replay(writer);
  writer.Finish();
  out += "</g>\n</svg>\n";
  return out;
}

std::string DrawSvg(const gaibu::TJGdata& g) { return WriteSvg(BuildScene(g)); }

std::string MessageSvg(std::u16string_view text) {
  constexpr int kHeight = kSvgPixels / 6;
  const std::string w = std::to_string(kSvgPixels), h = std::to_string(kHeight);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" xml:space=\"preserve\"";
  out += " width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  out += "<text x=\"" + std::to_string(kSvgPixels / 2) + "\" y=\"" + std::to_string(kHeight / 2) +
         "\" font-size=\"20\" text-anchor=\"middle\" dominant-baseline=\"middle\" "
         "fill=\"#000000\" font-family=\"";
  AppendEscaped(out, FontFamily(u""));
  out += "\">";
  AppendEscaped(out, text);
  out += "</text>\n</svg>\n";
  return out;
}

}  // namespace render
