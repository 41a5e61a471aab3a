// The large host file of the benchmarks: a million mixed entities with attribute
// lines between them (about 48 MB, UTF-8 with a mark, CR LF), as the host writes
// them, and the reader's baseline on it. Shared by bench_reader and bench_reemit.
#pragma once

#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/unicode.h"

namespace bench {

namespace fs = std::filesystem;

constexpr int kEntities = 1'000'000;

class HostFileWriter {
 public:
  // extraGroupsPerMille: besides the polylines of the usual mix, so many steps in a
  // thousand write a polyline group of four lines. 0 gives the reader's file.
  explicit HostFileWriter(std::uint32_t seed, int extraGroupsPerMille = 0)
      : rng_(seed), extraGroups_(extraGroupsPerMille) {}

  // The file of `entities` entities (a polyline may carry the last one a little past).
  std::string Build(int entities = kEntities) {
    out_ = platform::kUtf8Mark;
    Header();
    for (int i = 0; i < entities;) i += Step();
    return std::move(out_);
  }

  // Polyline groups written by Build.
  int Groups() const { return groups_; }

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
  int Polyline() {
    Line("pl");
    for (int i = 0; i < 4; ++i) {
      Coords(4);
      Line("");
    }
    Line("#");
    ++groups_;
    return 4;
  }
  int Step() {
    Attributes();
    if (extraGroups_ > 0 && Pick(1000) < extraGroups_) return Polyline();
    int kind = Pick(100);
    if (kind < 55) {
      Coords(4);
      Line("");
    } else if (kind < 60) {
      return Polyline();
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
  int extraGroups_ = 0;
  int groups_ = 0;
  std::string out_;
};

// A generated host file in its own temporary folder, removed with the object.
class BenchFolder {
 public:
  BenchFolder(const std::string& prefix, const std::string& bytes) {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() / (prefix + std::to_string(stamp));
    fs::create_directories(dir_);
    file_ = dir_ / "JWC_TEMP.TXT";
    std::ofstream(file_, std::ios::binary) << bytes;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  const fs::path& File() const { return file_; }
  std::u16string File16() const {
    std::string s = file_.string();
    return {s.begin(), s.end()};
  }

 private:
  fs::path dir_, file_;
};

// The least any reader must do: read the bytes, cut lines and fields, and convert
// every field that holds a number.
inline double SplitFromCharsBaseline(const std::u16string& path) {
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

}  // namespace bench
