// A host state with the four indicated points, a recording window and the written
// command lines as UTF-8, for the construction's tests.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "dimension/Dimension.h"
#include "dimension/stages.h"
#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"
#include "support/test_support.h"

namespace dim_test {

using dimension::DimSettings;

using test_support::U;

struct RecordingHost : dimension::ConstructionHost {
  std::vector<std::string> progress;
  std::vector<std::string> confirms;
  void ShowProgress(const std::u16string& text) override {
    progress.push_back(platform::Utf16ToUtf8(text));
  }
  void Confirm(const std::u16string& text) override {
    confirms.push_back(platform::Utf16ToUtf8(text));
  }
};

// The blank-separated numbers of a line, from its first field that reads as one.
inline std::vector<double> Numbers(const std::string& line) {
  std::vector<double> out;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    double v = 0;
    auto r = std::from_chars(line.data() + pos, line.data() + end, v);
    if (r.ec == std::errc() && r.ptr == line.data() + end) out.push_back(v);
    pos = end + 1;
  }
  return out;
}

// Expects the numbers of line to be want, each within tol (by default the four
// places to which hand-worked figures are given).
inline void ExpectNumbers(const std::string& line, const std::vector<double>& want,
                          double tol = 1e-4) {
  const std::vector<double> got = Numbers(line);
  ASSERT_EQ(got.size(), want.size()) << line;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << line;
}

class DimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.CurFont = U("ＭＳ ゴシック");
    g.CurMjs = 3;
    SetPoints({0, 0}, {100, 0}, {100, 20}, {50, 30});
    g.S_Init();
  }
  void SetPoints(dimension::Point p1, dimension::Point p2, dimension::Point p3,
                 dimension::Point p4) {
    const dimension::Point pts[] = {p1, p2, p3, p4};
    for (int n = 1; n <= 4; ++n) {
      g.IPoints[n].flg = true;
      g.IPoints[n].x = pts[n - 1].x;
      g.IPoints[n].y = pts[n - 1].y;
    }
  }

  // The designed defaults with style 1 (3 × 3, spacing 0, colour 2) and line arrows.
  static DimSettings Defaults() {
    DimSettings s;
    s.styleChoice = 1;
    return s;
  }

  std::u16string ExchangeFile() const { return (dir_ / "JWC_TEMP.TXT").u16string(); }

  bool Run(const DimSettings& s) { return dimension::RunGaibuProc(s, g, host, ExchangeFile()); }

  // Every buffered command line, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < g.t_MemN; ++i) out.push_back(platform::Utf16ToUtf8(g.t_Mem[i]));
    return out;
  }

  // The lines after the seven attribute commands of a fresh S_Init.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> all = Lines();
    const size_t skip = all.size() >= kAttributeLines ? kAttributeLines : all.size();
    return std::vector<std::string>(all.begin() + static_cast<long>(skip), all.end());
  }

  static constexpr size_t kAttributeLines = 6;  // lg ly lc pn lt font; no width line

  gaibu::TJGdata g;
  RecordingHost host;
  test_support::TempFolder folder_;
  const std::filesystem::path& dir_ = folder_.Path();
};

}  // namespace dim_test
