// Sine, cosine and arc tangent in 80-bit extended precision, computed by the tool
// itself with + - * / only, so that the Linux and the Windows builds give the same
// bits (the Windows runtime's x87 instructions reduce large or near-quarter-turn
// arguments with a 66-bit pi and lose digits the host reads).
#pragma once

namespace myfunc {

// sin x for x in radians, within an ulp and nearly always correctly rounded, for every
// finite x (1e4000 included); sin(-0) is -0; NaN and the infinities give NaN.
long double SinExt(long double x);

// cos x for x in radians, with the same accuracy as SinExt; NaN and infinities give NaN.
long double CosExt(long double x);

// The angle of (x, y) in [-pi, pi], as the C library's atan2 defines it for signed
// zeros, infinities and NaN; within an ulp and nearly always correctly rounded.
long double Atan2Ext(long double y, long double x);

}  // namespace myfunc
