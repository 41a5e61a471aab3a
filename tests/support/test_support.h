// Helpers shared by the suites: UTF-8 literals as UTF-16, UTF-16 shown legibly in
// failure messages and written as file bytes, whole files read and written, and a
// fresh temporary folder for each test.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/unicode.h"

namespace test_support {

namespace fs = std::filesystem;

// The UTF-16 form of UTF-8 text (the literals in tests are valid UTF-8).
inline std::u16string U(std::string_view utf8) { return platform::Utf8ToUtf16(utf8); }

// s with every code unit outside printable ASCII as \uXXXX, for failure messages.
inline std::string Show(std::u16string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\u";
      for (int k = 12; k >= 0; k -= 4) out.push_back(kHex[(c >> k) & 0xF]);
    }
  }
  return out;
}

// The bytes of a UTF-16 file holding s: the byte-order mark, then the code units as
// they stand (lone surrogates included).
inline std::string Utf16Bytes(std::u16string_view s, bool bigEndian) {
  std::string out(bigEndian ? platform::kUtf16BEMark : platform::kUtf16LEMark);
  for (char16_t u : s) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// The whole file at p; empty when it cannot be read.
inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes bytes as the whole file at p.
inline void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with everything in it
// at the end of the test (read-only content included). Names are unique across the
// processes that CTest runs side by side.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() / ("k482-test-" + std::to_string(rd()) + "-" +
                                         std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }
  // A path inside the folder; name may be several components, or bytes that are no
  // UTF-8 (off Windows).
  fs::path File(const std::string& name) const { return path_ / fs::path(name); }
  // The folder as the run flow takes it: UTF-16 with a trailing separator.
  std::u16string Folder() const { return (path_ / "").u16string(); }
  // The UTF-16 text of a path inside the folder, as the core would hold it.
  std::u16string Text(const std::string& name) const {
    return platform::Utf8ToUtf16(File(name).string());
  }

  void Write(const std::string& name, std::string_view bytes) const {
    WriteBytes(File(name), bytes);
  }
  std::string Read(const std::string& name) const { return ReadBytes(File(name)); }

  // Names of everything in the folder (or in a folder inside it), sorted.
  std::vector<std::string> Names(const std::string& name = "") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(File(name)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

}  // namespace test_support
