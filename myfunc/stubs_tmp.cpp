/*
 * Answers calls to the myfunc functions with fixed values or the unchanged argument, apart from a
 * few one-line results that are really computed. Nothing here keeps state or touches files or the
 * keyboard. The signatures repeat those defined in the other myfunc sources, so a program can link
 * only one of the two definitions of each.
 */
#include "myfunc/MyFunc.h"
namespace myfunc {
std::u16string BoolToStr01(bool b) { return b ? u"1" : u"0"; }
int StrToIntZero(const std::u16string&) { return 0; }
std::u16string IntToText(int) { return u"0"; }
double StrToFloatZero(const std::u16string&) { return 0; }
std::u16string FloatToText(double) { return u"0"; }
int TextLength(const std::u16string& s) { return (int)s.size(); }
std::u16string CharAt(const std::u16string&, int) { return u""; }
// -1 is the answer for no match; 0 would mean a match at the start.
int FindText(const std::u16string&, const std::u16string&) { return -1; }
std::u16string CopyFrom(const std::u16string& s, int) { return s; }
std::u16string CopyRange(const std::u16string& s, int, int) { return s; }
bool IsHalfWidth(const std::u16string&) { return false; }
int SurrogateKind(const std::u16string&) { return 0; }
std::u16string StripBlanks(const std::u16string& s) { return s; }
bool FileExistsSafe(const std::u16string&) { return false; }
bool DeleteFileSafe(const std::u16string&) { return false; }
bool EscapePressed() { return false; }
// Red is the lowest byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121.
int MakeRGB(int r, int g, int b) { return r + g * 256 + b * 65536; }
// Centre and angle are ignored, but rx and ry are still set.
void RotatePoint(double px, double py, double, double, double, double& rx, double& ry) { rx = px; ry = py; }
double LineAngleRad(double, double) { return 0; }
double LineAngleDeg(double, double) { return 0; }
double NormalizeDeg(double a) { return a; }
double PointDistance(double, double, double, double) { return 0; }
bool SameValueEps(double, double) { return false; }
double RoundDigits(int, int, double x) { return x; }
std::u16string FormatFixed(int, double) { return u"0"; }
std::u16string FormatGrouped(int, double) { return u"0"; }
std::u16string TrimFractionZeros(const std::u16string& s) { return s; }
std::u16string ToFullWidth(const std::u16string& s) { return s; }
double TextExtent(const std::u16string&, double, double) { return 0; }
}
