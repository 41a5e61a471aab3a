#include "app/headless/options.h"

#include <string_view>

#include "platform/codepage.h"
#include "platform/unicode.h"

namespace app::headless {

namespace {

// A decimal integer with an optional sign and nothing else, within int.
bool ParseInt(std::string_view s, int& value) {
  bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  long long magnitude = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    magnitude = magnitude * 10 + (ch - '0');
    if (magnitude > 2147483648LL) return false;
  }
  long long v = negative ? -magnitude : magnitude;
  if (v > 2147483647LL) return false;
  value = static_cast<int>(v);
  return true;
}

// A value as an error line quotes it: control characters (a line break among
// them) shown as \xNN, so that the message stays one line.
std::string Quoted(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "'";
  for (char ch : value) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  return out + "'";
}

std::string ParseNumber(std::string_view name, std::string_view value, SetOption& set) {
  if (!ParseInt(value, set.number))
    return std::string(name) + " takes a decimal integer within the int range, not " + Quoted(value);
  return {};
}

// A single-line edit box cannot hold a line break; one would also split the
// settings file's lines and shift every value after it.
std::string ParseText(std::string_view name, std::string_view value, SetOption& set) {
  if (!platform::IsValidUtf8(value))
    return std::string(name) + " takes UTF-8 text; the value is not";
  if (value.find_first_of("\r\n") != std::string_view::npos)
    return std::string(name) + " is a single-line box; the value holds a line break";
  set.text = platform::Utf8ToUtf16(value);
  return {};
}

std::string ParseCheck(std::string_view name, std::string_view value, SetOption& set) {
  if (value != "0" && value != "1")
    return std::string(name) + " takes 0 or 1, not " + Quoted(value);
  set.number = value == "1" ? 1 : 0;
  return {};
}

std::string ParseSet(std::string_view arg, SetOption& set) {
  std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos) return "--set needs NAME=VALUE, not " + Quoted(arg);
  std::string_view name = arg.substr(0, eq);
  std::string_view value = arg.substr(eq + 1);
  if (name == "Left" || name == "Top") {
    set.target = name == "Left" ? SetOption::Target::Left : SetOption::Target::Top;
    return ParseNumber(name, value, set);
  }
  const ControlDesign* c = FindControl(name);
  if (!c) return "unknown control " + Quoted(name) + " in --set";
  set.target = SetOption::Target::Control;
  set.control = c->id;
  switch (c->kind) {
    case ControlKind::DropDown:
    case ControlKind::RadioGroup:
      return ParseNumber(name, value, set);
    case ControlKind::Edit:
      return ParseText(name, value, set);
    case ControlKind::CheckBox:
      return ParseCheck(name, value, set);
  }
  return {};
}

std::string ParsePreview(const std::string& arg, HeadlessOptions& options) {
  if (!options.preview.empty()) return "more than one --preview: " + Quoted(arg);
  if (arg.empty()) return "--preview needs OUT.svg, not an empty name";
  if (!platform::IsValidUtf8(arg)) return "--preview's OUT.svg is not valid UTF-8";
  options.preview = arg;
  return {};
}

std::string ParseFolder(const std::string& arg, HeadlessOptions& options) {
  if (!options.folder.empty()) return "more than one FOLDER: " + Quoted(arg);
  if (arg.empty()) return "FOLDER is empty";
  if (!platform::IsValidUtf8(arg)) return "FOLDER is not valid UTF-8";
  options.folder = arg;
  return {};
}

}  // namespace

std::string ParseOptions(std::span<const std::string> args, HeadlessOptions& options) {
  options = HeadlessOptions{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string error;
    if (arg == "--cancel") {
      options.cancel = true;
    } else if (arg == "--quick") {
      options.quick = true;
    } else if (arg == "--shift") {
      options.shift = true;
    } else if (arg == "--chain") {
      options.chain = true;
    } else if (arg == "--preview") {
      if (++i == args.size()) return "--preview needs OUT.svg";
      error = ParsePreview(args[i], options);
    } else if (arg == "--set") {
      if (++i == args.size()) return "--set needs NAME=VALUE";
      options.sets.emplace_back();
      error = ParseSet(args[i], options.sets.back());
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + Quoted(arg);
    } else {
      error = ParseFolder(arg, options);
    }
    if (!error.empty()) return error;
  }
  if (options.folder.empty())
    return "missing FOLDER (usage: k482-headless FOLDER [--set NAME=VALUE]... [--cancel] "
           "[--quick [--shift]] [--chain] [--preview OUT.svg])";
  for (const SetOption& set : options.sets) {
    if (set.target != SetOption::Target::Control || options.chain) continue;
    const ControlDesign& c = DesignOf(set.control);
    if (c.chainOnly)
      return std::string(c.name) + " is a chain setting, which only a chain run (--chain) can change";
  }
  return {};
}

}  // namespace app::headless
