// Generates the constant tables of myfunc/ext_math.cpp and the reference values of
// tests/myfunc/ext_math_test.cpp with MPFR, whose sin, cos and atan2 are correctly
// rounded at any precision. Neither the build nor the tests need this program or MPFR;
// rerun it only to change the tables or the test's arguments, and paste its output:
//
//   apt-get install libmpfr-dev
//   g++ -std=c++20 -O2 -o /tmp/ext_math_gen scripts/ext_math_gen.cpp -lmpfr -lgmp
//   /tmp/ext_math_gen tables        # constants for myfunc/ext_math.cpp
//   /tmp/ext_math_gen references    # rows for tests/myfunc/ext_math_test.cpp
//
// It must run on x86-64 Linux, where long double is the 80-bit format of both builds.
#include <gmp.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The Num(64) holders below take in a long double without rounding only while its significand is
// no wider than 64 bits; with a wider one the printed results would belong to a slightly different
// argument than the one printed.
static_assert(std::numeric_limits<long double>::digits == 64, "80-bit long double needed");

// Words of 2/pi after the binary point; must match kTwoOverPi in ext_math.cpp.
constexpr int kTwoOverPiWords = 262;

// Holds an MPFR number of the given precision for one scope.
struct Num {
  mpfr_t v;
  // mpfr_init2 leaves the value as NaN, so a Num has to be assigned before it is read.
  explicit Num(mpfr_prec_t prec) { mpfr_init2(v, prec); }
  ~Num() { mpfr_clear(v); }
  // The limbs behind v belong to this object; a member-wise copy would make two destructors clear
  // the same memory.
  Num(const Num&) = delete;
  Num& operator=(const Num&) = delete;
};

// Runs one MPFR operation at 64 bits with the 80-bit format's exponent range, so the
// result is the correctly rounded long double, subnormals included.
template <class F>
long double Extended(F op) {
  Num r(64);
  // The exponent range is MPFR's global state, so it is saved here and put back before returning;
  // otherwise the wider intermediate numbers elsewhere would be cut to the narrow range.
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  // MPFR keeps significands in [1/2, 1), so its exponents are one above the usual ones: the
  // smallest subnormal, 2^-16445, is 1/2 * 2^-16444, and the largest finite value lies just below
  // 2^16384.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  int t = op(r.v);
  t = mpfr_check_range(r.v, t, MPFR_RNDN);
  // Subnormals have fewer than 64 bits, so they need a second rounding; t tells which way the
  // first one went, which keeps the two from adding up to a wrong last bit. A value near 2^-16400
  // keeps 46 bits, down to 2^-16445.
  mpfr_subnormalize(r.v, t, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return mpfr_get_ld(r.v, MPFR_RNDN);
}

// Brings a number of any precision to the nearest long double; mpfr_set returns the direction of
// its rounding, which Extended needs for subnormals.
long double Round(mpfr_srcptr x) {
  return Extended([&](mpfr_ptr r) { return mpfr_set(r, x, MPFR_RNDN); });
}

std::string Hex(long double x) {
  // printf would write nan and inf, which are no literals, so the pasted rows need constants named
  // kNaN and kInf where they land.
  if (std::isnan(x)) return "kNaN";
  if (std::isinf(x)) return x < 0 ? "-kInf" : "kInf";
  char buf[64];
  // Zero must not enter this branch, since the loop that strips factors of two would never end on
  // m = 0. Below LDBL_MIN = 2^-16382 the scaled value is an integer under 2^63, so the cast is
  // exact.
  if (x != 0 && std::fabs(x) < LDBL_MIN) {  // subnormal: an integer times a power of two
    auto m = static_cast<unsigned long long>(std::ldexp(std::fabs(x), 16445));
    int e = -16445;
    // Each halving of m is balanced by e: 2^-16400 starts as m = 2^45 with e = -16445 and ends as
    // 0x1p-16400L.
    for (; m % 2 == 0; m /= 2) ++e;
    std::snprintf(buf, sizeof buf, "%s0x%llxp%dL", x < 0 ? "-" : "", m, e);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%LaL", x);
  return buf;
}

// Splits a number into its nearest long double and the nearest long double to what remains, about
// 128 bits together. The rest has the precision of exact, so the subtraction loses nothing; it is
// negative when the first part was rounded up and zero when that part is already exact.
void PrintPair(mpfr_srcptr exact) {
  Num rest(mpfr_get_prec(exact));
  const long double hi = Round(exact);
  mpfr_set_ld(rest.v, hi, MPFR_RNDN);
  mpfr_sub(rest.v, exact, rest.v, MPFR_RNDN);
  std::printf("    {%s, %s},\n", Hex(hi).c_str(), Hex(Round(rest.v)).c_str());
}

// A pair keeps about 128 bits, so this leaves hundreds of spare bits for the roundings inside a
// term.
constexpr mpfr_prec_t kHigh = 512;

// Prints count pairs, calling term for j from 0 with a fresh number that term must fill. It is a
// plain function pointer, so the lambdas passed in cannot capture anything.
void PrintSeries(const char* comment, const char* name, int count, void (*term)(mpfr_ptr, int)) {
  std::printf("// %s\nconstexpr Pair %s[] = {\n", comment, name);
  for (int j = 0; j < count; ++j) {
    Num c(kHigh);
    term(c.v, j);
    PrintPair(c.v);
  }
  std::printf("};\n\n");
}

// (-1)^j / n! with n = 2j + odd.
void FactorialTerm(mpfr_ptr c, int j, int odd) {
  // With odd = 1, j = 1 gives -1/3! = -1/6 and j = 2 gives 1/5! = 1/120; with odd = 0, j = 0 gives
  // 1/0! = 1.
  mpfr_fac_ui(c, static_cast<unsigned long>(2 * j + odd), MPFR_RNDN);
  mpfr_ui_div(c, 1, c, MPFR_RNDN);
  if (j % 2) mpfr_neg(c, c, MPFR_RNDN);
}

void PrintTables() {
  {
    // 262 words make 16768 bits; the 128 extra bits of v keep the errors of pi and of the division
    // well below the last word.
    const long bits = 64L * kTwoOverPiWords;
    Num v(bits + 128);
    mpfr_const_pi(v.v, MPFR_RNDN);
    mpfr_ui_div(v.v, 2, v.v, MPFR_RNDN);
    mpfr_mul_2si(v.v, v.v, bits, MPFR_RNDN);
    mpz_t z, w;
    mpz_init(z);
    mpz_init(w);
    // Rounding down cuts the bits off after the last word. Rounding to nearest could carry into
    // the words printed, which would then no longer be a prefix of 2/pi.
    mpfr_get_z(z, v.v, MPFR_RNDD);
    std::printf("// The bits of 2/pi after the binary point, 64 to a word.\n");
    std::printf("constexpr std::uint64_t kTwoOverPi[%d] = {\n", kTwoOverPiWords);
    for (int i = 0; i < kTwoOverPiWords; ++i) {
      // The first word is the most significant: for i = 0 the shift is 64 * 261 = 16704 bits, for
      // the last word it is 0. The remainder on the next line drops the words above.
      mpz_tdiv_q_2exp(w, z, 64UL * static_cast<unsigned long>(kTwoOverPiWords - 1 - i));
      mpz_fdiv_r_2exp(w, w, 64);
      // unsigned long has 64 bits on the required platform, so mpz_get_ui returns the whole word.
      // Three words go on a line, and the 262nd stands alone on the last one.
      std::printf("%s0x%016lxULL,%s", i % 3 == 0 ? "    " : " ", mpz_get_ui(w),
                  i % 3 == 2 || i + 1 == kTwoOverPiWords ? "\n" : "");
    }
    std::printf("};\n\n");
    mpz_clear(z);
    mpz_clear(w);
  }
  Num halfPi(kHigh), rest(kHigh), part(kHigh);
  mpfr_const_pi(halfPi.v, MPFR_RNDN);
  mpfr_div_2ui(halfPi.v, halfPi.v, 1, MPFR_RNDN);

  std::printf("// pi/2 in three parts of 64 bits.\n");
  mpfr_set(rest.v, halfPi.v, MPFR_RNDN);
  // Each part is the nearest long double to what the earlier parts left over, so a later part may
  // be negative; the parts have to be summed with their signs.
  for (int i = 1; i <= 3; ++i) {
    const long double p = Round(rest.v);
    std::printf("constexpr long double kHalfPi%d = %s;\n", i, Hex(p).c_str());
    mpfr_set_ld(part.v, p, MPFR_RNDN);
    mpfr_sub(rest.v, rest.v, part.v, MPFR_RNDN);
  }
  std::printf("\n// pi/2 in three parts of 44 bits and a fourth of 64.\n");
  mpfr_set(rest.v, halfPi.v, MPFR_RNDN);
  for (int i = 1; i <= 4; ++i) {
    // The product of a 44-bit part and an integer below 2^20 fits in 64 bits and is therefore
    // exact. The fourth part takes the full 64 bits, as nothing follows it.
    Num p(i < 4 ? 44 : 64);
    mpfr_set(p.v, rest.v, MPFR_RNDN);
    std::printf("constexpr long double kReduce%d = %s;\n", i, Hex(mpfr_get_ld(p.v, MPFR_RNDN)).c_str());
    mpfr_sub(rest.v, rest.v, p.v, MPFR_RNDN);
  }
  Num v(kHigh);
  mpfr_ui_div(v.v, 1, halfPi.v, MPFR_RNDN);
  std::printf("\n// 2/pi and 3pi/4, rounded.\nconstexpr long double kTwoOverPiExt = %s;\n", Hex(Round(v.v)).c_str());
  // Three times pi/2, halved on the next line, is 3pi/4; v is reused, so 2/pi must have been
  // printed before this.
  mpfr_mul_ui(v.v, halfPi.v, 3, MPFR_RNDN);
  mpfr_div_2ui(v.v, v.v, 1, MPFR_RNDN);
  std::printf("constexpr long double kThreeQuarterPi = %s;\n\n", Hex(Round(v.v)).c_str());

  PrintSeries("(-1)^j / (2j+1)!", "kSinSeries", 15, [](mpfr_ptr c, int j) { FactorialTerm(c, j, 1); });
  PrintSeries("(-1)^j / (2j)!", "kCosSeries", 16, [](mpfr_ptr c, int j) { FactorialTerm(c, j, 0); });
  PrintSeries("(-1)^j / (2j+1)", "kAtanSeries", 9, [](mpfr_ptr c, int j) {
    mpfr_set_si(c, j % 2 ? -1 : 1, MPFR_RNDN);
    mpfr_div_ui(c, c, static_cast<unsigned long>(2 * j + 1), MPFR_RNDN);
  });
  // Both ends are included, which makes 65 entries for 64 steps: i = 0 gives 0 and i = 64 gives
  // atan(1) = pi/4.
  PrintSeries("atan(i/64)", "kAtanTable", 65, [](mpfr_ptr c, int i) {
    mpfr_set_ui(c, static_cast<unsigned long>(i), MPFR_RNDN);
    mpfr_div_2ui(c, c, 6, MPFR_RNDN);
    mpfr_atan(c, c, MPFR_RNDN);
  });
}

// A long double m * 2^e with m in [2^63, 2^64) as close as a convergent of the
// continued fraction of 2^(e+1)/pi gets to a multiple of pi/2.
long double NearQuarterTurn(long e) {
  // m * 2^e is m * alpha quarter turns, with alpha = 2^(e+1)/pi, so m * alpha must come close to
  // an integer. A positive e puts about e bits of alpha before the point, and the precision grows
  // with it: for e = 16320 it is 16784 bits, which leaves 464 after the point.
  const long prec = 400 + (e > 0 ? e : 0);
  Num alpha(prec + 64);
  mpfr_const_pi(alpha.v, MPFR_RNDN);
  mpfr_ui_div(alpha.v, 2, alpha.v, MPFR_RNDN);
  mpfr_mul_2si(alpha.v, alpha.v, e + prec, MPFR_RNDN);
  mpz_t a, b, q, t, h1, h2, k1, k2, best, limit, low;
  for (mpz_ptr p : {a, b, q, t, h1, h2, k1, k2, best, limit, low}) mpz_init(p);
  mpfr_get_z(a, alpha.v, MPFR_RNDN);
  mpz_ui_pow_ui(b, 2, static_cast<unsigned long>(prec));
  mpz_mod(a, a, b);  // only the fractional part of alpha matters
  // k1 and k2 are the last two denominators of the convergents. As a < b after the reduction, the
  // first quotient is 0 and the first denominator 0 * 0 + 1 = 1.
  mpz_set_ui(k1, 0);
  mpz_set_ui(k2, 1);
  mpz_set_ui(h1, 1);
  mpz_set_ui(h2, 0);
  mpz_ui_pow_ui(limit, 2, 64);
  mpz_ui_pow_ui(low, 2, 63);
  mpz_set_ui(best, 1);
  // Euclid's algorithm on a/b yields the quotients of the continued fraction; b reaches 0 if the
  // fraction ends before the denominators grow too large.
  while (mpz_sgn(b) != 0) {
    mpz_fdiv_q(q, a, b);
    mpz_mul(t, q, k1);
    mpz_add(t, t, k2);
    // Leaving before best is updated keeps the last denominator that still fits the 64 bits of m.
    if (mpz_cmp(t, limit) >= 0) break;
    mpz_set(k2, k1);
    mpz_set(k1, t);
    mpz_set(best, t);
    mpz_mul(t, q, b);
    mpz_sub(t, a, t);
    mpz_set(a, b);
    mpz_set(b, t);
  }
  if (mpz_cmp(best, low) < 0) {  // scale the denominator up into [2^63, 2^64)
    // Rounding the quotient up gives the smallest factor that reaches 2^63, and the product stays
    // below 2^63 + best, hence below 2^64. For best = 3 * 2^61 the factor is 2 and the result 3 *
    // 2^62. The distance to the multiple of pi/2 grows by the same factor.
    mpz_cdiv_q(t, low, best);
    mpz_mul(best, best, t);
  }
  // best is below 2^64, so neither this conversion nor the one to long double rounds. The largest
  // usable e is 16320, where the result lies just under 2^16384.
  Num x(64);
  mpfr_set_z(x.v, best, MPFR_RNDN);
  mpfr_mul_2si(x.v, x.v, e, MPFR_RNDN);
  const long double out = mpfr_get_ld(x.v, MPFR_RNDN);
  for (mpz_ptr p : {a, b, q, t, h1, h2, k1, k2, best, limit, low}) mpz_clear(p);
  return out;
}

// The long double nearest to k * pi/2.
long double QuarterTurns(const char* k) {
  // k is decimal text, so 0.5 and 10^20 are both possible, and the product is rounded to a long
  // double only once, at the end.
  Num v(20000);
  mpfr_const_pi(v.v, MPFR_RNDN);
  mpfr_div_2ui(v.v, v.v, 1, MPFR_RNDN);
  Num kk(20000);
  mpfr_set_str(kk.v, k, 10, MPFR_RNDN);
  mpfr_mul(v.v, v.v, kk.v, MPFR_RNDN);
  return Round(v.v);
}

long double Decimal(const char* s) {
  return Extended([&](mpfr_ptr r) { return mpfr_set_str(r, s, 10, MPFR_RNDN); });
}

// deg/180 * pi as the construction computes it in extended precision.
long double DegreesToRadians(double deg) {
  // pi, the quotient and the product are each rounded to 64 bits in turn. Working at high
  // precision and rounding once could differ in the last bit from a calculation done in these
  // steps.
  const long double pi = QuarterTurns("2");
  const long double q = Extended([&](mpfr_ptr r) {
    Num d(64);
    mpfr_set_d(d.v, deg, MPFR_RNDN);
    return mpfr_div_ui(r, d.v, 180, MPFR_RNDN);
  });
  return Extended([&](mpfr_ptr r) {
    Num a(64), b(64);
    mpfr_set_ld(a.v, q, MPFR_RNDN);
    mpfr_set_ld(b.v, pi, MPFR_RNDN);
    return mpfr_mul(r, a.v, b.v, MPFR_RNDN);
  });
}

struct Arg {
  long double x;
  std::string note;
};

void PrintSinCosRow(long double x, const std::string& note) {
  // x enters exactly, so the results belong to the very value printed, not to the decimal or the
  // multiple of pi it came from. For an infinite x MPFR gives NaN.
  Num a(64);
  mpfr_set_ld(a.v, x, MPFR_RNDN);
  const long double s = Extended([&](mpfr_ptr r) { return mpfr_sin(r, a.v, MPFR_RNDN); });
  const long double c = Extended([&](mpfr_ptr r) { return mpfr_cos(r, a.v, MPFR_RNDN); });
  std::printf("    {%s, %s, %s},  // %s\n", Hex(x).c_str(), Hex(s).c_str(), Hex(c).c_str(),
              note.c_str());
}

// y comes before x, both in the row and in the call. The signs of zeros count: (+0, -5) gives pi
// and (-0, -5) gives -pi.
void PrintAtan2Row(long double y, long double x, const std::string& note) {
  Num a(64), b(64);
  mpfr_set_ld(a.v, y, MPFR_RNDN);
  mpfr_set_ld(b.v, x, MPFR_RNDN);
  const long double t = Extended([&](mpfr_ptr r) { return mpfr_atan2(r, a.v, b.v, MPFR_RNDN); });
  std::printf("    {%s, %s, %s},  // %s\n", Hex(y).c_str(), Hex(x).c_str(), Hex(t).c_str(),
              note.c_str());
}

void PrintReferences() {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double max = LDBL_MAX;
  const long double minSub = std::numeric_limits<long double>::denorm_min();
  // The ranges in the notes follow from m in [2^63, 2^64): e = -50 gives a value in [2^13, 2^14),
  // and e = -43 the first of these cases at or above 2^20.
  std::vector<Arg> args = {
      {0.0L, "zero"},
      {-0.0L, "negative zero"},
      {minSub, "smallest subnormal"},
      {std::ldexp(1.0L, -16400), "subnormal"},
      {Decimal("1e-4000"), "tiny"},
      {Decimal("1e-30"), "tiny"},
      {std::ldexp(1.0L, -33), "sin x rounds to x from here down"},
      {std::ldexp(1.0L, -30), "sin x below x"},
      {Decimal("0.5"), "reduced range"},
      {QuarterTurns("0.5"), "pi/4, the edge of the reduced range"},
      {Decimal("1"), "first quadrant"},
      {QuarterTurns("1"), "pi/2"},
      {-QuarterTurns("1"), "-pi/2"},
      {QuarterTurns("2"), "pi"},
      {-QuarterTurns("2"), "-pi"},
      {QuarterTurns("3"), "3pi/2"},
      {QuarterTurns("4"), "2pi"},
      {DegreesToRadians(90.00000000000009), "the extension line's direction, 90.00000000000009 degrees"},
      {DegreesToRadians(-30), "-30 degrees"},
      {QuarterTurns("1000"), "nearest to 1000 pi/2"},
      {QuarterTurns("1000000"), "nearest to 10^6 pi/2"},
      {std::ldexp(1.0L, 20), "2^20"},
      {std::nextafter(std::ldexp(1.0L, 20), 0.0L), "just below 2^20"},
      {NearQuarterTurn(-50), "hard case in [2^13, 2^14)"},
      {NearQuarterTurn(-45), "hard case in [2^18, 2^19)"},
      {NearQuarterTurn(-44), "hard case in [2^19, 2^20)"},
      {NearQuarterTurn(-43), "hard case in [2^20, 2^21)"},
      {Decimal("1e6"), "large"},
      {-Decimal("1e6"), "large negative"},
      {QuarterTurns("100000000000000000000"), "nearest to 10^20 pi/2"},
      {Decimal("1e22"), "large"},
      {std::ldexp(1.0L, 63), "2^63"},
      {NearQuarterTurn(-30), "hard case in [2^33, 2^34)"},
      {NearQuarterTurn(0), "hard case in [2^63, 2^64)"},
      {NearQuarterTurn(100), "hard case in [2^163, 2^164)"},
      {Decimal("1e300"), "huge"},
      {NearQuarterTurn(1000), "hard case near 2^1063"},
      {Decimal("1e4000"), "beyond double"},
      {-Decimal("1e4000"), "beyond double, negative"},
      {NearQuarterTurn(16320), "hard case in the top binade"},
      {max, "largest"},
      {-max, "largest negative"},
      {inf, "infinity"},
      {-inf, "negative infinity"},
      {nan, "NaN"},
  };
  std::printf("// x, sin x, cos x\n");
  for (const Arg& a : args) PrintSinCosRow(a.x, a.note);

  struct Args2 {
    long double y, x;
    std::string note;
  };
  const std::vector<Args2> pairs = {
      {1, 1, "pi/4"},
      {1, -1, "3pi/4"},
      {-1, -1, "-3pi/4"},
      {-1, 1, "-pi/4"},
      {4, 3, "steep"},
      {3, 4, "flat"},
      {-3, -4, "third quadrant"},
      {3, -4, "second quadrant"},
      {1, 128, "between two table points"},
      {63, 64, "a table point"},
      {Decimal("0.3"), Decimal("0.7"), "plain"},
      {Decimal("12345.678"), Decimal("-0.001"), "just past pi/2"},
      {std::ldexp(1.0L, -81), 1, "tiny ratio, just below the series"},
      {std::ldexp(3.0L, -81), 1, "small ratio"},
      {Decimal("1e-25"), -1, "pi less a tiny angle"},
      {-Decimal("1e-25"), -1, "-pi plus a tiny angle"},
      {1, Decimal("1e-25"), "pi/2 less a tiny angle"},
      {1, -Decimal("1e-25"), "pi/2 plus a tiny angle"},
      {minSub, 1, "subnormal angle"},
      {std::ldexp(1.0L, -16400), 3, "subnormal angle, inexact"},
      {minSub, std::ldexp(1.0L, -16444), "two subnormals"},
      {std::ldexp(3.0L, -16440), std::ldexp(5.0L, -16441), "two subnormals, inexact"},
      {1, minSub, "subnormal x"},
      {max, max, "largest"},
      {max, minSub, "largest over smallest"},
      {minSub, max, "smallest over largest underflows"},
      {-Decimal("1e-4000"), -Decimal("1e4000"), "-pi"},
      {Decimal("1e4000"), Decimal("-1e-4000"), "pi/2"},
      {0.0L, 0.0L, "+0, +0"},
      {-0.0L, 0.0L, "-0, +0"},
      {0.0L, -0.0L, "+0, -0"},
      {-0.0L, -0.0L, "-0, -0"},
      {0.0L, 5, "+0, x > 0"},
      {-0.0L, 5, "-0, x > 0"},
      {0.0L, -5, "+0, x < 0"},
      {-0.0L, -5, "-0, x < 0"},
      {5, 0.0L, "y > 0, +0"},
      {5, -0.0L, "y > 0, -0"},
      {-5, 0.0L, "y < 0, +0"},
      {-5, -0.0L, "y < 0, -0"},
      {5, -inf, "y > 0, -inf"},
      {-5, -inf, "y < 0, -inf"},
      {5, inf, "y > 0, +inf"},
      {-5, inf, "y < 0, +inf"},
      {inf, 5, "+inf, finite"},
      {-inf, -5, "-inf, finite"},
      {inf, -inf, "+inf, -inf"},
      {-inf, -inf, "-inf, -inf"},
      {inf, inf, "+inf, +inf"},
      {-inf, inf, "-inf, +inf"},
      {nan, 1, "NaN y"},
      {1, nan, "NaN x"},
      {nan, inf, "NaN y, infinite x"},
  };
  std::printf("\n// y, x, atan2(y, x)\n");
  for (const Args2& p : pairs) PrintAtan2Row(p.y, p.x, p.note);
}

}  // namespace

int main(int argc, char** argv) {
  // Any count of arguments other than one leaves mode empty, which ends in the usage message and
  // exit code 2.
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode == "tables") {
    PrintTables();
  } else if (mode == "references") {
    PrintReferences();
  } else {
    // The message goes to stderr, so redirected output never holds text that is not part of a
    // table.
    std::fprintf(stderr, "usage: ext_math_gen tables|references\n");
    return 2;
  }
  return 0;
}
