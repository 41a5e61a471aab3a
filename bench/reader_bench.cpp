// The reader on a large host file: a million mixed entities with attribute lines
// between them (about 48 MB, UTF-8 with a mark, CR LF), against a baseline that
// only cuts the same bytes into lines and fields and converts every numeric field
// with std::from_chars. Goals: time within 2.5 times the baseline's; peak resident
// memory while reading below 3 times the file's size.
//
// The memory figure comes from a child process that does nothing but read the file
// (getrusage ru_maxrss, the whole process included); it is reported as counters.
#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "gaibu/JwwGaibu.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntities = 1'000'000;

class HostFileWriter {
 public:
  explicit HostFileWriter(std::uint32_t seed) : rng_(seed) {}

  std::string Build() {
    out_ = "\xEF\xBB\xBF";
    Header();
    for (int i = 0; i < kEntities;) i += Step();
    return std::move(out_);
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  void Line(std::string_view s) {
    out_ += s;
    out_ += "\r\n";
  }
  // A coordinate as a user or the host's geometry leaves it: up to four decimals.
  void Num(double lo, double hi) {
    double v = std::uniform_real_distribution<double>(lo, hi)(rng_);
    v = static_cast<double>(static_cast<long long>(v * 10000)) / 10000;
    char buf[32];
    out_ += ' ';
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  }
  void Coords(int n) {
    for (int k = 0; k < n; ++k) Num(-50000, 50000);
  }
  void Header() {
    Line("file=C:\\jww\\bench drawing.jww");
    Line("hk 0");
    Line("hs 100 100 50 50 1 1 1 1 1 1 1 1 1 1 1 1");
    Line("hzs 594 420");
    Line("hcw 2 2.5 3 4 5 6 7 8 10 12");
    Line("hch 2 2.5 3 4 5 6 7 8 10 12");
    Line("hcd 0 0 0.5 0.5 0.5 1 1 1 1 1");
    Line("hcc 1 1 2 2 2 3 3 3 4 4");
    Line("lg0 2");
    Line("ly0 2");
    Line("lc1");
    Line("lt1");
    Line("lw1");
    Line("cn3");
    Line("cn\"$ＭＳ ゴシック");
    Line("hp1 0 0");
    Line("hp2 3640 0");
    Line("hp3ln 3640 910");
    Line("hp4 1820 910");
  }
  // Attribute lines that the host writes before a change, then one entity (or a
  // dimension, a polyline of several lines). Returns the entities written.
  void Attributes() {
    static const char* const kAttr[] = {"lc2", "lc3", "lt1", "lt2", "ly1", "ly8", "lgA",
                                        "lw2", "cn5", "pn2", "lc10 12632256", "z3", "hhp2"};
    int k = Pick(10) < 3 ? 1 + Pick(2) : 0;
    for (int i = 0; i < k; ++i) Line(kAttr[Pick(std::size(kAttr))]);
  }
  int Step() {
    Attributes();
    int kind = Pick(100);
    if (kind < 55) {
      Coords(4);
      Line("");
    } else if (kind < 60) {
      Line("pl");
      for (int i = 0; i < 4; ++i) {
        Coords(4);
        Line("");
      }
      Line("#");
      return 4;
    } else if (kind < 68) {
      out_ += "ci";
      Coords(2);
      Num(1, 1000);
      Line("");
    } else if (kind < 73) {
      out_ += "ci";
      Coords(2);
      Num(1, 1000);
      Num(0, 360);
      Num(0, 360);
      Line(" 1 0");
    } else if (kind < 81) {
      out_ += "ch";
      Coords(2);
      Line(Pick(2) ? " 1 0 \"洋室 6帖" : " 1 0 \"W=1820 H=2000");
    } else if (kind < 85) {
      out_ += "pt";
      Coords(2);
      Line("");
    } else if (kind < 88) {
      out_ += "pt";
      Coords(2);
      Line(" 1 0 3");
    } else if (kind < 94) {
      out_ += "sl";
      Coords(8);
      Line("");
    } else if (kind < 96) {
      out_ += "sc";
      Coords(2);
      Line(" 455 1 0 0 180 0");
    } else if (kind < 98) {
      out_ += "BL";
      Coords(2);
      Line(" \"扉 W800");
    } else {
      Line("msg");
      Coords(4);
      Line("");
      out_ += "cs";
      Coords(2);
      Line(" 1 0 \"3,640");
    }
    return 1;
  }

  std::mt19937 rng_;
  std::string out_;
};

// The generated file lives in its own temporary folder, removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() / ("k482_reader_bench_" + std::to_string(stamp));
    fs::create_directories(dir_);
    file_ = dir_ / "JWC_TEMP.TXT";
    std::string bytes = HostFileWriter(482).Build();
    std::ofstream(file_, std::ios::binary) << bytes;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  const fs::path& File() const { return file_; }

 private:
  fs::path dir_, file_;
};

const fs::path& BenchFile() {
  static const BenchFolder folder;
  return folder.File();
}

std::u16string BenchFile16() {
  std::string s = BenchFile().string();
  return {s.begin(), s.end()};
}

// The least any reader must do: read the bytes, cut lines and fields, and convert
// every field that holds a number.
double Baseline(const std::u16string& path) {
  std::string bytes;
  platform::ReadWholeFile(path, bytes);
  double sum = 0;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const char* eol = p;
    while (eol < end && *eol != '\n' && *eol != '\r') ++eol;
    const char* f = p;
    while (f < eol) {
      while (f < eol && *f == ' ') ++f;
      const char* fe = f;
      while (fe < eol && *fe != ' ') ++fe;
      double v = 0;
      if (std::from_chars(f, fe, v).ec == std::errc()) sum += v;
      f = fe;
    }
    p = eol;
    while (p < end && (*p == '\n' || *p == '\r')) ++p;
  }
  return sum;
}

long MaxRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Peak resident memory of a fresh child that only reads the file, against the
// file's size. Registered first, so that the child is forked before the other
// benchmarks have allocated anything large.
void BM_PeakRssWhileReading(benchmark::State& state) {
  std::u16string path = BenchFile16();
  long peak[2] = {0, 0};
  int fds[2];
  if (pipe(fds) != 0) return state.SkipWithError("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    long result[2];
    result[0] = MaxRssKiB();
    {
      gaibu::TJGdata g;
      g.OpenTempFile(path);
      result[1] = MaxRssKiB();
    }
    ssize_t ignored = write(fds[1], result, sizeof result);
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  ssize_t got = read(fds[0], peak, sizeof peak);
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  if (got != static_cast<ssize_t>(sizeof peak)) return state.SkipWithError("child failed");
  for (auto _ : state) {
  }
  double fileMiB = fs::file_size(BenchFile()) / 1048576.0;
  state.counters["file_MiB"] = fileMiB;
  state.counters["rss_before_MiB"] = peak[0] / 1024.0;
  state.counters["rss_peak_MiB"] = peak[1] / 1024.0;
  state.counters["peak_per_file"] = peak[1] / 1024.0 / fileMiB;
}
BENCHMARK(BM_PeakRssWhileReading)->Iterations(1);

// OpenTempFile alone: creating the empty state and releasing the million records
// afterwards happen outside the timing, as they are no part of reading.
void BM_OpenTempFile(benchmark::State& state) {
  std::u16string path = BenchFile16();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<gaibu::TJGdata>();
    state.ResumeTiming();
    g->OpenTempFile(path);
    benchmark::DoNotOptimize(g->EntN);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(BenchFile()));
}
BENCHMARK(BM_OpenTempFile)->Unit(benchmark::kMillisecond)->MinTime(3);

// The whole life of the state around the read, for comparison.
void BM_CreateReadDestroy(benchmark::State& state) {
  std::u16string path = BenchFile16();
  for (auto _ : state) {
    gaibu::TJGdata g;
    g.OpenTempFile(path);
    benchmark::DoNotOptimize(g.EntN);
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(BenchFile()));
}
BENCHMARK(BM_CreateReadDestroy)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BaselineSplitFromChars(benchmark::State& state) {
  std::u16string path = BenchFile16();
  for (auto _ : state) benchmark::DoNotOptimize(Baseline(path));
  state.SetBytesProcessed(state.iterations() * fs::file_size(BenchFile()));
}
BENCHMARK(BM_BaselineSplitFromChars)->Unit(benchmark::kMillisecond)->MinTime(3);


}  // namespace

BENCHMARK_MAIN();
