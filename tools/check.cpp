#include "tools/check.h"

#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"
#include "platform/text_lines.h"
#include "platform/unicode.h"
#include "tools/tool_files.h"

namespace gaibu_tool {

namespace {

constexpr std::string_view kCheckUsage = "usage: gaibu-tool check FILE";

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

// The reader's account of the lines, as check reports it.
class Account : public gaibu::ReadListener {
 public:
  void LineRead(long long, std::u16string_view key) override {
    ++read;
    if (IsAttributeKey(key)) ++attributes;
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
  if (args.size() != 1) return UsageError(kCheckUsage);
  gaibu::TJGdata g;
  Account account;
  g.SetReadListener(&account);
  std::string bytes;
  if (!ReadInputText(g, args[0], bytes)) return 1;

  std::string report = "file: " + args[0] + "\n";
  report += "encoding: " + EncodingText(bytes) + "\n";
  report += account.hqFirst ? "first line \"hq\": yes, the host draws nothing from this file\n"
                            : "first line \"hq\": no\n";
  report += "lines read: " + Number(account.read) + ", attribute lines among them: " +
            Number(account.attributes) + "\n";
  report += "indicated points: " + Number(g.IPointN) + "\n";
  report += EntitiesText(g);
  report += "lines ignored: " + Number(account.ignoredN) + "\n" + account.ignored;
  if (!PrintOutput(report)) return 1;
  return account.ignoredN == 0 ? 0 : 1;
}

}  // namespace gaibu_tool
