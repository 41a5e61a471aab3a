#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <limits>

#include "myfunc/ext_math.h"

using myfunc::Atan2Ext;
using myfunc::CosExt;
using myfunc::SinExt;

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// The x87 control word as the C runtime left it, read before any test runs.
std::uint16_t ReadControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
const std::uint16_t kStartControlWord = ReadControlWord();

// Every long double rule of the tool assumes the 64-bit significand in the x87 unit:
// precision control 11, round to nearest, all exceptions masked.
TEST(ExtMath, ProgramStartsWithExtendedPrecision) {
  EXPECT_EQ(kStartControlWord, 0x037F);
}

// Position of x among the long doubles: neighbours differ by 1 (both zeros give 0).
__int128 Rank(long double x) {
  unsigned char bytes[10];
  std::memcpy(bytes, &x, sizeof bytes);
  std::uint64_t m;
  std::uint16_t se;
  std::memcpy(&m, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  const int biased = se & 0x7FFF;
  const __int128 r = biased == 0 ? __int128{m} : (__int128{biased - 1} << 63) + m;
  return (se & 0x8000) ? -r : r;
}

// Units in the last place between got and want, want being correctly rounded; a NaN
// matches only a NaN, and a zero of the other sign counts as one unit off.
long long UlpsOff(long double got, long double want) {
  constexpr long long kFar = 1LL << 62;
  if (std::isnan(want) || std::isnan(got)) return std::isnan(want) && std::isnan(got) ? 0 : kFar;
  if (std::isinf(want) || std::isinf(got)) return got == want ? 0 : kFar;
  const __int128 d = Rank(got) - Rank(want);
  if (d == 0) return std::signbit(got) == std::signbit(want) ? 0 : 1;
  const __int128 a = d < 0 ? -d : d;
  return a > kFar ? kFar : static_cast<long long>(a);
}

struct SinCosCase {
  long double x, sin, cos;
};

// Correctly rounded values from MPFR (scripts/ext_math_gen.cpp "references"). The hard
// cases lie so close to a multiple of pi/2 that a pi of 66 bits leaves few or no
// correct digits.
const SinCosCase kSinCosCases[] = {
    {0x0p+0L, 0x0p+0L, 0x8p-3L},  // zero
    {-0x0p+0L, -0x0p+0L, 0x8p-3L},  // negative zero
    {0x1p-16445L, 0x1p-16445L, 0x8p-3L},  // smallest subnormal
    {0x1p-16400L, 0x1p-16400L, 0x8p-3L},  // subnormal
    {0x9.c3d73864f3805cp-13291L, 0x9.c3d73864f3805cp-13291L, 0x8p-3L},  // tiny
    {0xa.2425ff75e14fc32p-103L, 0xa.2425ff75e14fc32p-103L, 0x8p-3L},  // tiny
    {0x8p-36L, 0x8p-36L, 0x8p-3L},  // sin x rounds to x from here down
    {0x8p-33L, 0xf.ffffffffffffffdp-34L, 0xf.ffffffffffffff8p-4L},  // sin x below x
    {0x8p-4L, 0xf.57743a2582f7f44p-5L, 0xe.0a94032dbea7ceep-4L},  // reduced range
    {0xc.90fdaa22168c235p-4L, 0xb.504f333f9de6485p-4L, 0xb.504f333f9de6484p-4L},  // pi/4, the edge of the reduced range
    {0x8p-3L, 0xd.76aa47848677021p-4L, 0x8.a51407da8345c92p-4L},  // first quadrant
    {0xc.90fdaa22168c235p-3L, 0x8p-3L, -0xe.ce675d1fc8f8cbbp-69L},  // pi/2
    {-0xc.90fdaa22168c235p-3L, -0x8p-3L, -0xe.ce675d1fc8f8cbbp-69L},  // -pi/2
    {0xc.90fdaa22168c235p-2L, -0xe.ce675d1fc8f8cbbp-68L, -0x8p-3L},  // pi
    {-0xc.90fdaa22168c235p-2L, 0xe.ce675d1fc8f8cbbp-68L, -0x8p-3L},  // -pi
    {0x9.6cbe3f9990e91a8p-1L, -0x8p-3L, 0xd.8d66c2ebeb5d4c6p-66L},  // 3pi/2
    {0xc.90fdaa22168c235p-1L, 0xe.ce675d1fc8f8cbbp-67L, 0x8p-3L},  // 2pi
    {0xc.90fdaa22168f7d3p-3L, 0x8p-3L, -0xd.678ece675d1fc9p-53L},  // the extension line's direction, 90.00000000000009 degrees
    {-0x8.60a91c16b9b2c24p-4L, -0x8.000000000000001p-4L, 0xd.db3d742c265539dp-4L},  // -30 degrees
    {0xc.4597b8254a04da8p+7L, 0xe.fac8787885217b7p-58L, 0x8p-3L},  // nearest to 1000 pi/2
    {0xb.fbf629d46a48bd6p+17L, 0xc.a0e7c5a5b202b29p-48L, 0x8p-3L},  // nearest to 10^6 pi/2
    {0x8p+17L, 0xa.9366597e432ad9ep-5L, 0xf.19d6d497f156f5fp-4L},  // 2^20
    {0xf.fffffffffffffffp+16L, 0xa.9366597e41479fp-5L, 0xf.19d6d497f1ab912p-4L},  // just below 2^20
    {0x8.cfa9dccae6cf42cp+10L, 0xd.cbce5e4b5396af8p-67L, 0x8p-3L},  // hard case in [2^13, 2^14)
    {0xb.0171b0e337b83eap+15L, -0xf.16b9a379a513391p-69L, -0x8p-3L},  // hard case in [2^18, 2^19)
    {0xb.0171b0e337b83eap+16L, 0xf.16b9a379a513391p-68L, 0x8p-3L},  // hard case in [2^19, 2^20)
    {0xb.0171b0e337b83eap+17L, 0xf.16b9a379a513391p-67L, 0x8p-3L},  // hard case in [2^20, 2^21)
    {0xf.424p+16L, -0xb.332592b46c33a4dp-5L, 0xe.fcefcc836996357p-4L},  // large
    {-0xf.424p+16L, 0xb.332592b46c33a4dp-5L, 0xe.fcefcc836996357p-4L},  // large negative
    {0x8.83eaf5adadd26bep+64L, -0x9.a64652c0c3a0279p-10L, -0xf.ffd17143b70d756p-4L},  // nearest to 10^20 pi/2
    {0x8.78678326eac9p+70L, -0xd.a29d5bb5f9cb87dp-4L, 0x8.5f167780e479c9ap-4L},  // large
    {0x8p+60L, 0xf.ffb6fea16e2a218p-4L, 0xc.1551bad9e19f383p-10L},  // 2^63
    {0x9.a09018f04f2c2d4p+30L, -0xd.6cbe4558032b85bp-66L, 0x8p-3L},  // hard case in [2^33, 2^34)
    {0x9.2ebc57f85963e64p+60L, -0xe.07fc7fd31b3447ap-68L, 0x8p-3L},  // hard case in [2^63, 2^64)
    {0xc.9a2e9435fbf833ap+160L, 0xa.0aeec66d28360b4p-72L, 0x8p-3L},  // hard case in [2^163, 2^164)
    {0xb.f21e44003acdd2dp+993L, 0xb.5412e861ddef8ecp-4L, -0xb.4c8a3d095a93267p-4L},  // huge
    {0xb.0ac293b72884e68p+1060L, -0xb.275e8112c35fffdp-67L, -0x8p-3L},  // hard case near 2^1063
    {0xd.1ba8323fe558c61p+13284L, 0x9.0de0837a745738ap-4L, 0xd.31143593ff9dec5p-4L},  // beyond double
    {-0xd.1ba8323fe558c61p+13284L, -0x9.0de0837a745738ap-4L, 0xd.31143593ff9dec5p-4L},  // beyond double, negative
    {0x8.27cf492c47e3d97p+16380L, 0x8p-3L, -0x9.9619c116bc750e4p-64L},  // hard case in the top binade
    {0xf.fffffffffffffffp+16380L, 0xf.dfd9d4b6d0e5f7cp-4L, -0x8.00bbd0061d4f543p-6L},  // largest
    {-0xf.fffffffffffffffp+16380L, -0xf.dfd9d4b6d0e5f7cp-4L, -0x8.00bbd0061d4f543p-6L},  // largest negative
    {kInf, kNaN, kNaN},  // infinity
    {-kInf, kNaN, kNaN},  // negative infinity
    {kNaN, kNaN, kNaN},  // NaN
};

TEST(ExtMath, SinAndCosAreCorrectlyRounded) {
  for (const auto& c : kSinCosCases) {
    const long double s = SinExt(c.x), co = CosExt(c.x);
    EXPECT_EQ(UlpsOff(s, c.sin), 0) << "sin " << std::hexfloat << c.x << " = " << s;
    EXPECT_EQ(UlpsOff(co, c.cos), 0) << "cos " << std::hexfloat << c.x << " = " << co;
  }
}

// Answers kept for arguments asked again are those of the argument and the
// function asked: the table asked again backwards, cosine first, each twice, and
// the signed zeros after each other.
TEST(ExtMath, AnswersAskedAgainAreTheSame) {
  for (int round = 0; round < 2; ++round) {
    for (auto c = std::rbegin(kSinCosCases); c != std::rend(kSinCosCases); ++c) {
      for (int twice = 0; twice < 2; ++twice) {
        const long double co = CosExt(c->x), s = SinExt(c->x);
        EXPECT_EQ(UlpsOff(s, c->sin), 0) << "sin " << std::hexfloat << c->x << " = " << s;
        EXPECT_EQ(UlpsOff(co, c->cos), 0) << "cos " << std::hexfloat << c->x << " = " << co;
      }
    }
  }
  EXPECT_FALSE(std::signbit(SinExt(0.0L)));
  EXPECT_TRUE(std::signbit(SinExt(-0.0L)));
  EXPECT_FALSE(std::signbit(SinExt(0.0L)));
}

struct Atan2Case {
  long double y, x, angle;
};

// Correctly rounded values from MPFR, whose atan2 follows the C library for signed
// zeros, infinities and NaN.
const Atan2Case kAtan2Cases[] = {
    {0x8p-3L, 0x8p-3L, 0xc.90fdaa22168c235p-4L},  // pi/4
    {0x8p-3L, -0x8p-3L, 0x9.6cbe3f9990e91a8p-2L},  // 3pi/4
    {-0x8p-3L, -0x8p-3L, -0x9.6cbe3f9990e91a8p-2L},  // -3pi/4
    {-0x8p-3L, 0x8p-3L, -0xc.90fdaa22168c235p-4L},  // -pi/4
    {0x8p-1L, 0xcp-2L, 0xe.d63382b0dda7b45p-4L},  // steep
    {0xcp-2L, 0x8p-1L, 0xa.4bc7d1934f70924p-4L},  // flat
    {-0xcp-2L, -0x8p-1L, -0x9.fe0bb5bd42affecp-2L},  // third quadrant
    {0xcp-2L, -0x8p-1L, 0x9.fe0bb5bd42affecp-2L},  // second quadrant
    {0x8p-3L, 0x8p+4L, 0xf.ffeaaadddd4b968p-11L},  // between two table points
    {0xf.cp+2L, 0x8p+3L, 0xc.70bd54ce602ee14p-4L},  // a table point
    {0x9.99999999999999ap-5L, 0xb.333333333333333p-4L, 0xc.f4df9e906e386aap-5L},  // plain
    {0xc.0e6b645a1cac083p+10L, -0x8.3126e978d4fdf3bp-13L, 0xc.90fdb5013a2400cp-3L},  // just past pi/2
    {0x8p-84L, 0x8p-3L, 0x8p-84L},  // tiny ratio, just below the series
    {0xcp-83L, 0x8p-3L, 0xcp-83L},  // small ratio
    {0xf.79687aed3eec551p-87L, -0x8p-3L, 0xc.90fdaa22168c235p-2L},  // pi less a tiny angle
    {-0xf.79687aed3eec551p-87L, -0x8p-3L, -0xc.90fdaa22168c235p-2L},  // -pi plus a tiny angle
    {0x8p-3L, 0xf.79687aed3eec551p-87L, 0xc.90fdaa22168c235p-3L},  // pi/2 less a tiny angle
    {0x8p-3L, -0xf.79687aed3eec551p-87L, 0xc.90fdaa22168c235p-3L},  // pi/2 plus a tiny angle
    {0x1p-16445L, 0x8p-3L, 0x1p-16445L},  // subnormal angle
    {0x1p-16400L, 0xcp-2L, 0xaaaaaaaaaabp-16445L},  // subnormal angle, inexact
    {0x1p-16445L, 0x1p-16444L, 0xe.d63382b0dda7b45p-5L},  // two subnormals
    {0x3p-16440L, 0x5p-16441L, 0xe.0455724b77d307ep-4L},  // two subnormals, inexact
    {0x8p-3L, 0x1p-16445L, 0xc.90fdaa22168c235p-3L},  // subnormal x
    {0xf.fffffffffffffffp+16380L, 0xf.fffffffffffffffp+16380L, 0xc.90fdaa22168c235p-4L},  // largest
    {0xf.fffffffffffffffp+16380L, 0x1p-16445L, 0xc.90fdaa22168c235p-3L},  // largest over smallest
    {0x1p-16445L, 0xf.fffffffffffffffp+16380L, 0x0p+0L},  // smallest over largest underflows
    {-0x9.c3d73864f3805cp-13291L, -0xd.1ba8323fe558c61p+13284L, -0xc.90fdaa22168c235p-2L},  // -pi
    {0xd.1ba8323fe558c61p+13284L, -0x9.c3d73864f3805cp-13291L, 0xc.90fdaa22168c235p-3L},  // pi/2
    {0x0p+0L, 0x0p+0L, 0x0p+0L},  // +0, +0
    {-0x0p+0L, 0x0p+0L, -0x0p+0L},  // -0, +0
    {0x0p+0L, -0x0p+0L, 0xc.90fdaa22168c235p-2L},  // +0, -0
    {-0x0p+0L, -0x0p+0L, -0xc.90fdaa22168c235p-2L},  // -0, -0
    {0x0p+0L, 0xap-1L, 0x0p+0L},  // +0, x > 0
    {-0x0p+0L, 0xap-1L, -0x0p+0L},  // -0, x > 0
    {0x0p+0L, -0xap-1L, 0xc.90fdaa22168c235p-2L},  // +0, x < 0
    {-0x0p+0L, -0xap-1L, -0xc.90fdaa22168c235p-2L},  // -0, x < 0
    {0xap-1L, 0x0p+0L, 0xc.90fdaa22168c235p-3L},  // y > 0, +0
    {0xap-1L, -0x0p+0L, 0xc.90fdaa22168c235p-3L},  // y > 0, -0
    {-0xap-1L, 0x0p+0L, -0xc.90fdaa22168c235p-3L},  // y < 0, +0
    {-0xap-1L, -0x0p+0L, -0xc.90fdaa22168c235p-3L},  // y < 0, -0
    {0xap-1L, -kInf, 0xc.90fdaa22168c235p-2L},  // y > 0, -inf
    {-0xap-1L, -kInf, -0xc.90fdaa22168c235p-2L},  // y < 0, -inf
    {0xap-1L, kInf, 0x0p+0L},  // y > 0, +inf
    {-0xap-1L, kInf, -0x0p+0L},  // y < 0, +inf
    {kInf, 0xap-1L, 0xc.90fdaa22168c235p-3L},  // +inf, finite
    {-kInf, -0xap-1L, -0xc.90fdaa22168c235p-3L},  // -inf, finite
    {kInf, -kInf, 0x9.6cbe3f9990e91a8p-2L},  // +inf, -inf
    {-kInf, -kInf, -0x9.6cbe3f9990e91a8p-2L},  // -inf, -inf
    {kInf, kInf, 0xc.90fdaa22168c235p-4L},  // +inf, +inf
    {-kInf, kInf, -0xc.90fdaa22168c235p-4L},  // -inf, +inf
    {kNaN, 0x8p-3L, kNaN},  // NaN y
    {0x8p-3L, kNaN, kNaN},  // NaN x
    {kNaN, kInf, kNaN},  // NaN y, infinite x
};

TEST(ExtMath, Atan2IsCorrectlyRoundedWithTheCLibrarySpecialCases) {
  for (const auto& c : kAtan2Cases) {
    const long double got = Atan2Ext(c.y, c.x);
    EXPECT_EQ(UlpsOff(got, c.angle), 0)
        << "atan2(" << std::hexfloat << c.y << ", " << c.x << ") = " << got;
  }
}

}  // namespace
