// k482-headless's command line: any arguments give either one error or options
// that, written back as a command line, parse to the same options.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "app/dialog_design.h"
#include "app/headless/options.h"
#include "platform/codepage.h"

namespace {

using app::headless::HeadlessOptions;
using app::headless::SetOption;

// Arguments are separated by NUL bytes, which no real argument can hold.
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  // Starts with one empty argument so that back() is valid from the first byte. Empty input thus
  // gives one empty argument, and a trailing NUL adds an empty last one.
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  return args;
}

std::string SetText(const SetOption& set) {
  switch (set.target) {
    case SetOption::Target::Left:
      return "Left=" + std::to_string(set.number);
    case SetOption::Target::Top:
      return "Top=" + std::to_string(set.number);
    case SetOption::Target::Control:
      break;
  }
  // Only a control target gets here. An Edit control is written with its text, every other kind
  // with its number, so a control's name and kind decide the form.
  const app::ControlDesign& c = app::DesignOf(set.control);
  const std::string value = c.kind == app::ControlKind::Edit ? platform::Utf16ToUtf8(set.text)
                                                             : std::to_string(set.number);
  return std::string(c.name) + "=" + value;
}

std::vector<std::string> CommandLine(const HeadlessOptions& o) {
  // The sets keep their order because Same compares them index by index; repeated ones are written
  // again too. The flags are plain booleans, so a fixed order will do for them.
  std::vector<std::string> args = {o.folder};
  for (const SetOption& set : o.sets) {
    args.push_back("--set");
    args.push_back(SetText(set));
  }
  if (o.cancel) args.push_back("--cancel");
  if (o.quick) args.push_back("--quick");
  if (o.shift) args.push_back("--shift");
  if (o.chain) args.push_back("--chain");
  if (!o.preview.empty()) {
    args.push_back("--preview");
    args.push_back(o.preview);
  }
  return args;
}

bool Same(const HeadlessOptions& a, const HeadlessOptions& b) {
  // The set counts are compared here so that the loop below can index both lists.
  if (a.folder != b.folder || a.cancel != b.cancel || a.quick != b.quick || a.shift != b.shift ||
      a.chain != b.chain || a.preview != b.preview || a.sets.size() != b.sets.size())
    return false;
  for (std::size_t i = 0; i < a.sets.size(); ++i) {
    const SetOption &x = a.sets[i], &y = b.sets[i];
    // Number and text are both compared whatever the target, so a value left in the field SetText
    // does not write shows up as a difference.
    if (x.target != y.target || x.control != y.control || x.number != y.number || x.text != y.text)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(data, size);
  HeadlessOptions options;
  // A non-empty result is an error message: the arguments were refused, and there is nothing to
  // compare.
  if (!app::headless::ParseOptions(args, options).empty()) return 0;
  if (options.folder.empty()) std::abort();
  HeadlessOptions again;
  // Accepted options must be accepted again once written out, even when the wording differs from
  // the input.
  if (!app::headless::ParseOptions(CommandLine(options), again).empty()) std::abort();
  if (!Same(options, again)) std::abort();
  return 0;
}
