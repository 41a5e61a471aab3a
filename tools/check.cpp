#include "tools/check.h"

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "myfunc/MyFunc.h"
#include "myfunc/float_parse.h"
#include "platform/codepage.h"
#include "platform/text_lines.h"
#include "platform/unicode.h"
#include "tools/tool_files.h"

namespace gaibu_tool {

namespace {

constexpr std::string_view kCheckUsage = "usage: gaibu-tool check FILE [--answer]";

// The keys of the lines that set what the entities after them take: layer group,
// layer, colour, line type, width, font, text style and code, flags, point colour,
// indicated point.
constexpr std::u16string_view kAttributeKeys[] = {
    u"lg", u"ly", u"lc", u"lt", u"lw", u"cn$", u"cn", u"cc", u"z1",
    u"z2", u"z3", u"z4", u"z5", u"pn", u"hhp"};

bool IsAttributeKey(std::u16string_view key) {
  for (std::u16string_view k : kAttributeKeys) {
    if (k == key) return true;
  }
  return false;
}

// Text in double quotes, as UTF-8.
std::string Quoted(std::u16string_view text) {
  std::string quoted = "\"";
  quoted += platform::Utf16ToUtf8(text);
  quoted += '"';
  return quoted;
}

std::string Number(long long n) { return std::to_string(n); }

// Enough of a line to know it again: its first 40 characters (a surrogate pair is
// one), control characters shown as blanks, "..." when there is more.
std::string FirstCharacters(std::u16string_view text) {
  constexpr int kShown = 40;
  std::u16string shown;
  std::size_t i = 0;
  for (int characters = 0; i < text.size() && characters < kShown; ++i, ++characters) {
    shown += text[i] < u' ' ? u' ' : text[i];
    if (platform::SurrogatePairAt(text, i)) shown += text[++i];
  }
  if (i < text.size()) shown += u"...";
  return Quoted(shown);
}

// "4", "at least 8", "5 to 7", joined by "or".
std::string FormsText(std::span<const gaibu::FieldCountRange> forms) {
  std::string text;
  for (const gaibu::FieldCountRange& r : forms) {
    if (!text.empty()) text += " or ";
    if (r.max == r.min) {
      text += Number(r.min);
    } else if (r.max == std::numeric_limits<int>::max()) {
      text += "at least " + Number(r.min);
    } else {
      text += Number(r.min) + " to " + Number(r.max);
    }
  }
  return text;
}

// Why the reader ignored the line, in its own terms.
std::string Reason(const gaibu::IgnoredLine& line) {
  const std::string key = Quoted(line.key);
  std::string has = "this line has " + Number(line.fields);
  if (line.emptyLastField) has += ", the blanks at its end adding an empty one";
  switch (line.reason) {
    case gaibu::IgnoredBecause::UnknownKey:
      // A line of numbers is a line drawn whose count is wrong, not a key misspelt.
      if (myfunc::detail::ReadsAsNumber(line.key)) {
        return "a line needs " + FormsText(line.forms) + " numbers, " + has;
      }
      return "unknown key " + key + ", and not the " + FormsText(line.forms) +
             " fields of a line: " + has;
    case gaibu::IgnoredBecause::TooFewFields:
      return "too few fields for " + key + ": it takes " + FormsText(line.forms) + ", " + has;
    case gaibu::IgnoredBecause::FieldCount:
      break;
  }
  return "no form of " + key + " has this many fields: it takes " + FormsText(line.forms) +
         ", " + has;
}

// The fields from..to-1 of a line joined by one blank, in double quotes.
std::string Joined(const gaibu::DoubtfulLine& line, std::size_t from, std::size_t to) {
  std::u16string text;
  for (std::size_t k = from; k < to && k < line.fields.size(); ++k) {
    if (k > from) text += u' ';
    text += line.fields[k];
  }
  return Quoted(text);
}

// The number the reader made of a field of numbers, as the host would show it.
std::string ValueText(std::u16string_view field) {
  return platform::Utf16ToUtf8(myfunc::FloatToText(myfunc::StrToFloatZero(std::u16string(field))));
}

// What the reader made of a line that may not read as meant, in its own terms:
// each doubt of the line, joined by "; ".
std::string Doubts(const gaibu::DoubtfulLine& line) {
  std::vector<std::string> doubts;
  const std::size_t n = line.fields.size();
  const std::size_t read = static_cast<std::size_t>(line.fieldsRead);
  const std::string key = Quoted(line.key);
  bool keyAsNumber = false;
  if (line.key.empty()) {  // four fields read as a line: is field 0 meant as a key?
    for (const gaibu::UnreadNumber& u : line.unreadNumbers) keyAsNumber = keyAsNumber || u.field == 0;
  }
  if (keyAsNumber) {
    const std::string first = Quoted(line.fields[0]);
    std::string doubt = "read as a line from (0, " + ValueText(line.fields[1]) + ") to (" +
                        ValueText(line.fields[2]) + ", " + ValueText(line.fields[3]) + "): ";
    if (line.keyForms.empty()) {
      doubt += first + " is no key the reader knows, and four fields are a line, " + first +
               " read as the number 0";
    } else {
      doubt += first + " takes " + FormsText(line.keyForms) + " fields, not 4, so the line is " +
               "read as a line, " + first + " as the number 0";
    }
    doubts.push_back(doubt);
  }
  // An indicated point without a number it takes is not stored at all.
  if (line.key == u"hp" && line.keyValue != gaibu::ValueInKey::AsWritten) {
    return "nothing is stored: an indicated point's number, 1 to 99, follows \"hp\" directly "
           "(\"hp1\")";
  }
  switch (line.keyValue) {
    case gaibu::ValueInKey::AsWritten:
      break;
    case gaibu::ValueInKey::Missing: {
      std::string doubt = key + " carries no value of its own, and is read as " +
                          Quoted(std::u16string(line.key) + u"0");
      if (read < n && !line.fields[read].empty() && read == 1) {
        doubt += " (a blank stands between " + key + " and " + Quoted(line.fields[1]) +
                 ": write " + Quoted(std::u16string(line.key) + std::u16string(line.fields[1])) +
                 ")";
      }
      doubts.push_back(doubt);
      break;
    }
    case gaibu::ValueInKey::Unreadable:
      doubts.push_back(Quoted(line.fields[0].substr(line.key.size())) + " after " + key +
                       " is no value it takes, and is read as 0");
      break;
    case gaibu::ValueInKey::OutOfRange:
      doubts.push_back(Quoted(line.fields[0].substr(line.key.size())) + " after " + key +
                       " is beyond the values it takes, and is read as 0");
      break;
    case gaibu::ValueInKey::FirstCharacterOnly: {
      const std::u16string_view value = line.fields[0].substr(line.key.size());
      doubts.push_back(key + " takes one character of value: " + Quoted(value.substr(0, 1)) +
                       " is read, " + Quoted(value.substr(1)) + " is not");
      break;
    }
  }
  for (const gaibu::UnreadNumber& u : line.unreadNumbers) {
    if (keyAsNumber && u.field == 0) continue;
    doubts.push_back(Quoted(line.fields[static_cast<std::size_t>(u.field)]) +
                     (u.whole ? " is no whole number the reader takes" : " is no number the reader takes") +
                     ", and is read as 0");
  }
  bool dropped = false;
  for (std::size_t k = read; k < n; ++k) dropped = dropped || !line.fields[k].empty();
  // The blank-separated value of a key was said above.
  if (dropped && !(line.keyValue == gaibu::ValueInKey::Missing && read == 1 && n == 2)) {
    const std::string rest = Joined(line, read, n);
    if (line.lastReadIsText && read >= 2) {
      doubts.push_back("its text is " + Quoted(line.fields[read - 1]) + " alone, and " + rest +
                       " after it is dropped (a text that holds blanks starts with '\"')");
    } else {
      // Four fields without a key are a line's four numbers, all read: a line that
      // drops fields has a key.
      doubts.push_back(key + " reads " + Number(static_cast<long long>(read)) +
                       (read == 1 ? " field" : " fields") + ", the key counted: " + rest +
                       " after them is dropped");
    }
  }
  std::string text;
  for (const std::string& d : doubts) {
    if (!text.empty()) text += "; ";
    text += d;
  }
  return text;
}

// "U+FFFD", four hexadecimal digits at least.
std::string CodePoint(char32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (; c != 0 || digits.size() < 4; c >>= 4) digits.insert(digits.begin(), kHex[c & 15]);
  return std::string("U+").append(digits);
}

// The bytes a line holds that the reader does not take as written, each run with its
// offset in the line, its bytes and what is stored for them; at most eight runs are
// named.
std::string Misread(const gaibu::MisreadLine& line, std::string_view lineBytes) {
  constexpr std::size_t kNamed = 8;
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = "bytes read otherwise: ";
  std::size_t named = 0;
  for (const gaibu::BytesReadOtherwise& b : line.bytes) {
    if (named == kNamed) {
      text.append("; and ").append(Number(static_cast<long long>(line.bytes.size() - kNamed))).append(" more");
      break;
    }
    if (named++ > 0) text += "; ";
    text.append("at byte ").append(Number(static_cast<long long>(b.offset))).append(",");
    for (std::size_t k = 0; k < b.length; ++k) {
      if (b.offset + k >= lineBytes.size()) break;
      const auto byte = static_cast<unsigned char>(lineBytes[b.offset + k]);
      text += " 0x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
    if (b.stored.empty()) {
      text += b.length == 1 ? " (a control character) is dropped" : " (control characters) are dropped";
      continue;
    }
    text += " read as";
    for (char16_t c : b.stored) text.append(" ").append(CodePoint(c));  // replacements, never a pair
  }
  return text;
}

// The reader's account of the lines, as check reports it.
class Account : public gaibu::ReadListener {
 public:
  // bytes: the file's, filled in before the reader tells anything.
  explicit Account(const std::string& bytes) : bytes_(bytes) {}

  void LineRead(long long, std::u16string_view key) override {
    ++read;
    if (IsAttributeKey(key)) ++attributes;
  }
  void LineDoubtful(const gaibu::DoubtfulLine& line) override {
    Doubtful(line.number, line.text) += Doubts(line);
  }
  // The line's bytes, found again by a reader of the file's own: lines are told in
  // their order, so it walks the file once.
  void LineMisread(const gaibu::MisreadLine& line) override {
    if (!lines_) lines_.emplace(bytes_);
    std::u16string decoded;
    while (number_ < line.number && lines_->Next(decoded)) {
      ++number_;
      lineBytes_ = lines_->LineBytes();
    }
    std::string_view lineBytes = lineBytes_;
    if (lines_->Encoding() == platform::TextEncoding::Utf16LE ||
        lines_->Encoding() == platform::TextEncoding::Utf16BE) {
      lineBytes = {};
    }
    std::string& entry = Doubtful(line.number, line.text);
    if (!entry.ends_with(": ")) entry += "; ";
    entry += Misread(line, lineBytes);
  }
  // "hq" as the first line is the host's own mark, not a line lost.
  void LineIgnored(const gaibu::IgnoredLine& line) override {
    if (line.number == 1 && line.key == u"hq") {
      hqFirst = true;
      return;
    }
    ignored += "  line " + Number(line.number) + ": " + FirstCharacters(line.text) + ": " +
               Reason(line) + "\n";
    ++ignoredN;
  }

  long long read = 0, attributes = 0, ignoredN = 0;
  bool hqFirst = false;
  std::string ignored;
  // The lines read but maybe not as meant, by number: what each holds in doubt.
  std::map<long long, std::string> doubtful;

 private:
  // The entry of line number, begun with its first characters.
  std::string& Doubtful(long long number, std::u16string_view text) {
    auto [entry, fresh] = doubtful.try_emplace(number);
    if (fresh) entry->second = "  line " + Number(number) + ": " + FirstCharacters(text) + ": ";
    return entry->second;
  }

  const std::string& bytes_;
  std::optional<platform::TextLineReader> lines_;
  long long number_ = 0;
  std::string_view lineBytes_;
};

std::string EncodingText(std::string_view bytes) {
  switch (platform::DetectEncoding(bytes)) {
    case platform::TextEncoding::Utf8:
      return "UTF-8 (byte-order mark); what a tool writes back is UTF-8 too";
    case platform::TextEncoding::Utf16LE:
      return "UTF-16 little-endian (byte-order mark); what a tool writes back is code page 932";
    case platform::TextEncoding::Utf16BE:
      return "UTF-16 big-endian (byte-order mark); what a tool writes back is code page 932";
    case platform::TextEncoding::Legacy:
      break;
  }
  // Without its mark, UTF-8 is read as code page 932 and its texts come out garbled.
  if (!platform::IsAscii(bytes) && platform::IsValidUtf8(bytes)) {
    return "code page 932 (no byte-order mark), although its bytes read as UTF-8: its texts "
           "will be garbled unless it starts with the UTF-8 byte-order mark";
  }
  return "code page 932 (no byte-order mark)";
}

std::string EntitiesText(const gaibu::TJGdata& g) {
  std::array<long long, 16> counts{};
  long long total = 0;
  for (int k = 0; k < g.EntN && static_cast<std::size_t>(k) < g.EntNo.size(); ++k) {
    const int kind = g.EntNo[static_cast<std::size_t>(k)].yn;
    if (kind < 1 || kind > 15) continue;
    ++counts[static_cast<std::size_t>(kind)];
    ++total;
  }
  std::string text = "entities: " + Number(total) + "\n";
  for (std::size_t kind = 1; kind < counts.size(); ++kind) {
    if (counts[kind] == 0) continue;
    text += "  ";
    text += gaibu::EntityKindName(static_cast<int>(kind));
    text += ": " + Number(counts[kind]) + "\n";
  }
  return text;
}

}  // namespace

int Check(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  bool answer = false;
  for (const std::string& arg : args) {
    if (arg == "--answer" && !answer) {
      answer = true;
    } else if (arg.starts_with("--")) {
      return UsageError(kCheckUsage);
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 1) return UsageError(kCheckUsage);
  const std::string& file = operands[0];
  gaibu::TJGdata g;
  std::string bytes;
  Account account(bytes);
  g.SetReadListener(&account);
  if (!ReadInputText(g, file, bytes)) return 1;

  std::string report = "file: " + file + "\n";
  report += "encoding: " + EncodingText(bytes) + "\n";
  report += account.hqFirst ? "first line \"hq\": yes, the host draws nothing from this file\n"
                            : "first line \"hq\": no\n";
  report += "lines understood: " + Number(account.read) + " of the " +
            Number(account.read + account.ignoredN + (account.hqFirst ? 1 : 0)) +
            " that hold something, attribute lines among them: " + Number(account.attributes) +
            "\n";
  report += "indicated points: " + Number(g.IPointN) + "\n";
  report += EntitiesText(g);
  report += "lines ignored: " + Number(account.ignoredN) + "\n" + account.ignored;
  report += "lines read, but maybe not as meant: " +
            Number(static_cast<long long>(account.doubtful.size())) + "\n";
  for (const auto& [number, entry] : account.doubtful) report += entry + "\n";
  if (!PrintOutput(report)) return 1;
  // A tool's answer that still starts with "hq" was not stored: whatever its other
  // lines say, the host draws nothing. The host's own file starts so by right.
  if (answer && account.hqFirst) return 3;
  return account.ignoredN == 0 && account.doubtful.empty() ? 0 : 1;
}

}  // namespace gaibu_tool
