#include "app/settings_file.h"

#include <array>
#include <string_view>
#include <vector>

#include "myfunc/MyFunc.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/unicode.h"

namespace app {

namespace {

using C = ControlId;
using myfunc::FloatToText;
using myfunc::IntToText;
using myfunc::StrToIntZero;

enum class LineKind { Left, Top, Selection, Text, Check };

struct LineRow {
  LineKind kind;
  C control;  // unused for Left and Top
};

// Lines 1..22 in file order; lines 23..31 record the exchange state and are never read.
constexpr std::array<LineRow, 22> kLines = {{
    {LineKind::Left, C::ComboBox1},        {LineKind::Top, C::ComboBox1},
    {LineKind::Selection, C::ComboBox1},   {LineKind::Selection, C::ComboBox2},
    {LineKind::Selection, C::ComboBox3},   {LineKind::Selection, C::ComboBox4},
    {LineKind::Selection, C::ComboBox5},   {LineKind::Text, C::Edit1},
    {LineKind::Text, C::Edit2},            {LineKind::Text, C::Edit3},
    {LineKind::Text, C::Edit4},            {LineKind::Text, C::Edit5},
    {LineKind::Text, C::Edit6},            {LineKind::Text, C::Edit7},
    {LineKind::Text, C::Edit8},            {LineKind::Text, C::Edit9},
    {LineKind::Selection, C::RadioGroup1}, {LineKind::Selection, C::RadioGroup2},
    {LineKind::Check, C::CheckBox1},       {LineKind::Check, C::CheckBox2},
    {LineKind::Check, C::CheckBox3},       {LineKind::Check, C::CheckBox4},
}};

// Lines 23..31, the exchange state as the host delivered it, are written but never read.
constexpr int kRecordedLines = 9;

// Lines 32 to 34, the chain settings, after the recorded lines: a file of an
// earlier version ends before them (or before line 34) and leaves these controls
// at their defaults.
constexpr std::array<LineRow, 3> kChainLines = {{
    {LineKind::Check, C::CheckBox5},
    {LineKind::Text, C::Edit10},
    {LineKind::Selection, C::ComboBox6},
}};

void ApplyLine(const LineRow& row, const std::u16string& line, DialogModel& d,
               WindowPosition& pos) {
  switch (row.kind) {
    case LineKind::Left:
      pos.Fmx = StrToIntZero(line);
      break;
    case LineKind::Top:
      pos.Fmy = StrToIntZero(line);
      break;
    case LineKind::Selection: {
      int v = StrToIntZero(line);
      d.SetItemIndex(row.control, v < 0 ? 0 : v);
      break;
    }
    case LineKind::Text:
      d.SetText(row.control, line);
      break;
    case LineKind::Check:
      d.SetChecked(row.control, StrToIntZero(line) != 0);
      break;
  }
}

std::u16string SavedLine(const LineRow& row, const DialogModel& d, const WindowPosition& pos) {
  switch (row.kind) {
    case LineKind::Left:
      return IntToText(pos.Fmx);
    case LineKind::Top:
      return IntToText(pos.Fmy);
    case LineKind::Selection:
      return IntToText(d.ItemIndex(row.control));
    case LineKind::Text:
      return d.Text(row.control);
    case LineKind::Check:
      return myfunc::BoolToStr01(d.Checked(row.control));
  }
  return {};
}

double CurrentGroupScale(const gaibu::TJGdata& g) {
  bool known = g.CurLGrp >= 0 && g.CurLGrp < static_cast<int>(g.LGrpScale.size());
  return known ? g.LGrpScale[g.CurLGrp] : 0;
}

std::vector<std::u16string> SavedLines(const DialogModel& d, const WindowPosition& pos,
                                       const gaibu::TJGdata& g) {
  std::vector<std::u16string> lines;
  for (const LineRow& row : kLines) lines.push_back(SavedLine(row, d, pos));
  lines.push_back(IntToText(g.CurLGrp));
  lines.push_back(FloatToText(CurrentGroupScale(g)));
  lines.push_back(FloatToText(g.Jikukaku));
  for (int i = 1; i <= 3; ++i) {
    lines.push_back(FloatToText(g.IPoints[i].x));
    lines.push_back(FloatToText(g.IPoints[i].y));
  }
  for (const LineRow& row : kChainLines) lines.push_back(SavedLine(row, d, pos));
  return lines;
}

// A file that announces UTF-8 but holds bytes that are not UTF-8 cannot be
// decoded: like a locked file it applies nothing, rather than garbled values.
bool Decodable(std::string_view bytes) {
  if (platform::DetectEncoding(bytes) != platform::TextEncoding::Utf8) return true;
  return platform::IsValidUtf8(bytes.substr(platform::kUtf8Mark.size()));
}

}  // namespace

bool LoadSettings(const std::u16string& path, DialogModel& d, WindowPosition& pos) {
  pos = WindowPosition{50, 50};
  if (!platform::FileExists(path)) return false;
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes) || !Decodable(bytes)) return false;
  platform::TextLineReader reader(bytes);
  std::u16string line;
  for (const LineRow& row : kLines) {
    if (!reader.Next(line)) return true;
    ApplyLine(row, line, d, pos);
  }
  for (int i = 0; i < kRecordedLines; ++i)
    if (!reader.Next(line)) return true;
  for (const LineRow& row : kChainLines) {
    if (!reader.Next(line)) return true;
    ApplyLine(row, line, d, pos);
  }
  return true;
}

std::string SettingsFileBytes(const DialogModel& d, const WindowPosition& pos,
                              const gaibu::TJGdata& g) {
  std::u16string text;
  for (const std::u16string& line : SavedLines(d, pos, g)) text += line + u"\r\n";
  std::string bytes(platform::kUtf8Mark);
  return bytes.append(platform::Utf16ToUtf8(text));
}

void SaveSettings(const std::u16string& path, const DialogModel& d, const WindowPosition& pos,
                  const gaibu::TJGdata& g) {
  platform::WriteFileAtomic(path, SettingsFileBytes(d, pos, g));
}

}  // namespace app
