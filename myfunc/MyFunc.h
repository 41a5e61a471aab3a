// Text, number, geometry and dimension-text helpers shared by the whole tool.
//
// Every function is total: any text, any integer and any double (NaN and the
// infinities included) gives a defined result, never an exception. Text is UTF-16
// as one char16_t per code unit; indexes are 0-based code-unit positions.
#pragma once

#include <string>

namespace myfunc {

// ---- Text and numbers --------------------------------------------------------

// "1" for true, "0" for false.
std::u16string BoolToStr01(bool b);

// Leading spaces, one optional sign, then decimal digits or a hexadecimal number
// ("$", "x", "X", "0x", "0X" prefix). 0 for an empty, malformed or out-of-range text.
int StrToIntZero(const std::u16string& s);

// Plain decimal: optional "-", digits, no grouping.
std::u16string IntToText(int n);

// Leading spaces, sign, digits with an optional "." and exponent; "." is the only
// decimal separator. 0 for an empty or malformed text and for one whose value does
// not fit a double. Digits are accumulated in extended precision, so the result is
// the one the host and earlier runs of the tool expect, not always the nearest double.
double StrToFloatZero(const std::u16string& s);

// The general number form with 15 significant digits: "0.333333333333333", "1E-5",
// "1E15", "-2.5", "NAN", "INF", "-INF". Negative zero gives "0".
std::u16string FloatToText(double x);

// Number of UTF-16 code units (saturated at the largest int).
int TextLength(const std::u16string& s);

// The one-character text at index i; the empty text when i is outside s.
std::u16string CharAt(const std::u16string& s, int i);

// Index of the first occurrence of sub in s (note the order: sought text first);
// -1 when sub is empty or does not occur.
int FindText(const std::u16string& sub, const std::u16string& s);

// The tail of s from index i: all of s when i < 0, empty when i is past the end.
std::u16string CopyFrom(const std::u16string& s, int i);

// Up to n characters of s from index i; a negative i starts at 0 without shortening n.
std::u16string CopyRange(const std::u16string& s, int i, int n);

// True for " ".."~" and for the half-width katakana block U+FF61..U+FF9F,
// compared as text (so a text of two or more characters is usually false).
bool IsHalfWidth(const std::u16string& c);

// 1 when the first code unit is a high surrogate, 2 a low one, 0 otherwise
// (0 for the empty text too).
int SurrogateKind(const std::u16string& c);

// s without U+0020, U+3000 and the characters below U+0020.
std::u16string StripBlanks(const std::u16string& s);

// True when a regular file (links followed) exists at path. Never throws.
bool FileExistsSafe(const std::u16string& path);

// Deletes the file at path; false when it could not be deleted. Never throws.
bool DeleteFileSafe(const std::u16string& path);

// True while the Escape key is held down (see platform/escape.h off Windows).
bool EscapePressed();

// r + g*256 + b*65536 in 32-bit arithmetic, components neither masked nor clamped
// (wrapping like the 32-bit integer arithmetic of the host, never overflowing).
int MakeRGB(int r, int g, int b);

// ---- Plane geometry and rounding ----------------------------------------------
// Angles in degrees counter-clockwise from +x. RotatePoint and LineAngleDeg take pi
// as 3.14159265358979, not at full precision: the host's coordinates depend on it.

// (px, py) rotated about (cx, cy) by ang degrees; results in rx, ry.
void RotatePoint(double px, double py, double cx, double cy, double ang, double& rx,
                 double& ry);

// One rotation about (cx, cy) by ang degrees, its cosine and sine taken once, for
// many points: Apply gives exactly what RotatePoint gives for each.
class Rotation {
 public:
  Rotation(double cx, double cy, double ang);
  void Apply(double px, double py, double& rx, double& ry) const;

 private:
  double cx_, cy_;
  long double c_, s_;
};

// Direction of (dx, dy) in radians, in [0, 6.28318530717958); 0 for a zero vector.
double LineAngleRad(double dx, double dy);

// LineAngleRad divided by the shortened degree factor: (0, 1) gives 90.00000000000009.
double LineAngleDeg(double dx, double dy);

// a brought into [0, 360), values within 1e-10 of 0 or 360 made 0. NaN and the
// infinities give NaN.
double NormalizeDeg(double a);

// Euclidean distance, computed in extended precision.
double PointDistance(double x1, double y1, double x2, double y2);

// |a - b| <= 1e-10 (the extended-precision bound).
bool SameValueEps(double a, double b);

// x rounded to code fraction digits (code 1..14, else 0 digits) on its magnitude:
// mode 0 truncates, mode 1 adds 0.9 of a unit, any other mode adds 0.5.
double RoundDigits(int code, int mode, double x);

// ---- Dimension text formatting -------------------------------------------------

// x with exactly n fraction digits ("%.nf"), "." separator; 10^18 and above in
// scientific form. n is used within 0..18.
std::u16string FormatFixed(int n, double x);

// As FormatFixed with "," between groups of three integer digits ("%.nn").
std::u16string FormatGrouped(int n, double x);

// Trailing zeros of the fraction removed (and a bare "." after them); an "E..."
// exponent part is kept.
std::u16string TrimFractionZeros(const std::u16string& s);

// Half-width ASCII and katakana replaced by their full-width forms.
std::u16string ToFullWidth(const std::u16string& s);

// Drawn length of s: W + D per full-width character, half that per half-width one;
// a surrogate pair counts once.
double TextExtent(const std::u16string& s, double W, double D);

}  // namespace myfunc
