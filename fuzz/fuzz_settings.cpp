// The settings file: any bytes load without harm, and what is saved after loading
// reads back to the same file. The one allowed difference: a drop-down given an
// index beyond its items selects nothing and is saved as -1, which reads back as
// item 0 (the OK check never lets a run save with nothing selected).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_values.h"
#include "app/settings_file.h"
#include "app/style_list.h"
#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

class QuietDialog final : public app::DialogValues {
 public:
  void SetStatus(const std::u16string&) override {}
  void Focus(app::ControlId) override {}
  void ShowMessage(const std::u16string&) override {}
  void ShowConfirm(const std::u16string&) override {}
  void Close() override {}
  void ShowChainRun() override {}
  void ShowPreview(const app::Preview&) override {}
};

// The loader reads files only: one scratch folder for the whole run.
class Scratch {
 public:
  // In memory where the system offers it: the file is rewritten for every input.
  Scratch() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "k482-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
    file_ = folder_ / "k479.dat";
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& File() const { return file_; }

 private:
  fs::path folder_, file_;
};

// Loads bytes as the run flow does (the style list filled first) and saves again.
std::string Reload(std::string_view bytes) {
  static const Scratch scratch;
  static const gaibu::TJGdata state;
  {
    // A new file each time: truncating one on disk can force a synchronous flush.
    std::error_code ec;
    fs::remove(scratch.File(), ec);
    std::ofstream out(scratch.File(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }
  QuietDialog d;
  for (const std::u16string& item : app::TextStyleItems(state)) d.AddStyleItem(item);
  app::WindowPosition pos;
  app::LoadSettings(platform::Utf8ToUtf16(scratch.File().string()), d, pos);
  return app::SettingsFileBytes(d, pos, state);
}

std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = bytes.find("\r\n")) != std::string_view::npos;) {
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  lines.push_back(bytes);
  return lines;
}

// Lines 3 to 7 and 34 hold the drop-downs' selections: a number out of a
// drop-down's range leaves it with nothing selected, saved as -1, which reads
// back as the first item.
bool SameButUnselected(std::string_view first, std::string_view second) {
  const auto a = Lines(first), b = Lines(second);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool dropDown = (i >= 2 && i <= 6) || i == 33;
    if (a[i] != b[i] && !(dropDown && a[i] == "-1" && b[i] == "0")) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string first = Reload(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string second = Reload(first);
  if (!SameButUnselected(first, second)) std::abort();
  if (Reload(second) != second) std::abort();
  return 0;
}
