// The reader on a large host file: a million mixed entities with attribute lines
// between them (about 48 MB, UTF-8 with a mark, CR LF), against a baseline that
// only cuts the same bytes into lines and fields and converts every numeric field
// with std::from_chars. Goals: time within 2.5 times the baseline's; peak resident
// memory while reading below 3 times the file's size; with a listener attached (no
// line of this file is ignored) within 1.02 times the time without one.
//
// The memory figure comes from a child process that does nothing but read the file
// (getrusage ru_maxrss, the whole process included); it is reported as counters.
#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/host_file.h"
#include "gaibu/JwwGaibu.h"

namespace {

namespace fs = std::filesystem;

const fs::path& BenchFile() {
  static const bench::BenchFolder folder("k482_reader_bench_",
                                         bench::HostFileWriter(482).Build());
  return folder.File();
}

std::u16string BenchFile16() {
  std::string s = BenchFile().string();
  return {s.begin(), s.end()};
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

// OpenTempFile alone, with listener attached when there is one: creating the empty
// state and releasing the million records afterwards happen outside the timing, as
// they are no part of reading.
void TimeOpenTempFile(benchmark::State& state, gaibu::ReadListener* listener) {
  std::u16string path = BenchFile16();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<gaibu::TJGdata>();
    g->SetReadListener(listener);
    state.ResumeTiming();
    g->OpenTempFile(path);
    benchmark::DoNotOptimize(g->EntN);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(BenchFile()));
}

void BM_OpenTempFile(benchmark::State& state) { TimeOpenTempFile(state, nullptr); }
BENCHMARK(BM_OpenTempFile)->Unit(benchmark::kMillisecond)->MinTime(3);

// A listener as gaibu-tool check attaches one: told of every line, it counts them.
class CountingListener : public gaibu::ReadListener {
 public:
  void LineRead(long long, std::u16string_view key) override { read += key.empty() ? 1 : 2; }
  void LineIgnored(const gaibu::IgnoredLine&) override { ++ignored; }
  long long read = 0, ignored = 0;
};

void BM_OpenTempFileListened(benchmark::State& state) {
  CountingListener listener;
  TimeOpenTempFile(state, &listener);
  if (listener.ignored != 0) state.SkipWithError("a line of the file was ignored");
}
BENCHMARK(BM_OpenTempFileListened)->Unit(benchmark::kMillisecond)->MinTime(3);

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
  for (auto _ : state) benchmark::DoNotOptimize(bench::SplitFromCharsBaseline(path));
  state.SetBytesProcessed(state.iterations() * fs::file_size(BenchFile()));
}
BENCHMARK(BM_BaselineSplitFromChars)->Unit(benchmark::kMillisecond)->MinTime(3);


}  // namespace

BENCHMARK_MAIN();
