// Number text against the standard library on 100,000 coordinate values, as they
// occur in exchange files: half typed by a user (up to three decimals), half computed
// by geometry (full binary precision).
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "myfunc/MyFunc.h"

namespace {

const std::vector<double>& Coordinates() {
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(482);
    std::uniform_real_distribution<double> coord(-50000.0, 50000.0);
    std::vector<double> v;
    v.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
      const double x = coord(rng);
      v.push_back(i % 2 == 0 ? static_cast<double>(static_cast<long long>(x * 1000)) / 1000 : x);
    }
    return v;
  }();
  return values;
}

const std::vector<std::u16string>& Texts16() {
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> t;
    for (double x : Coordinates()) t.push_back(myfunc::FloatToText(x));
    return t;
  }();
  return texts;
}

const std::vector<std::string>& Texts8() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const auto& s : Texts16()) t.emplace_back(s.begin(), s.end());
    return t;
  }();
  return texts;
}

void BM_FloatToText(benchmark::State& state) {
  const auto& values = Coordinates();
  for (auto _ : state) {
    for (double x : values) {
      std::u16string s = myfunc::FloatToText(x);
      benchmark::DoNotOptimize(s.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}

void BM_ToCharsShortest(benchmark::State& state) {
  const auto& values = Coordinates();
  char buf[64];
  for (auto _ : state) {
    for (double x : values) {
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      benchmark::DoNotOptimize(r.ptr);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}

void BM_StrToFloatZero(benchmark::State& state) {
  const auto& texts = Texts16();
  for (auto _ : state) {
    for (const auto& s : texts) benchmark::DoNotOptimize(myfunc::StrToFloatZero(s));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(texts.size()));
}

void BM_FromChars(benchmark::State& state) {
  const auto& texts = Texts8();
  for (auto _ : state) {
    for (const auto& s : texts) {
      double d = 0;
      std::from_chars(s.data(), s.data() + s.size(), d);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(texts.size()));
}

BENCHMARK(BM_FloatToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCharsShortest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrToFloatZero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
