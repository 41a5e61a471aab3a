#include "app/headless/headless.h"

#include <filesystem>

#include "app/Unit1.h"
#include "app/headless/options.h"
#include "app/headless/scripted_dialog.h"
#include "app/quick_mode.h"
#include "app/preview.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace app::headless {

namespace {

void Apply(const SetOption& set, DialogModel& d) {
  switch (set.target) {
    case SetOption::Target::Left:
      d.SetLeft(set.number);
      return;
    case SetOption::Target::Top:
      d.SetTop(set.number);
      return;
    case SetOption::Target::Control:
      break;
  }
  switch (DesignOf(set.control).kind) {
    case ControlKind::DropDown:
    case ControlKind::RadioGroup:
      d.SetItemIndex(set.control, set.number);
      break;
    case ControlKind::Edit:
      d.SetText(set.control, set.text);
      break;
    case ControlKind::CheckBox:
      d.SetChecked(set.control, set.number != 0);
      break;
  }
}

}  // namespace

std::u16string FolderWithSeparator(std::u16string folder) {
  constexpr char16_t kNative = std::filesystem::path::preferred_separator;
  if (folder.empty() || (folder.back() != u'/' && folder.back() != kNative))
    folder += kNative;
  return folder;
}

int RunHeadless(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  HeadlessOptions options;
  std::string error = ParseOptions(args, options);
  if (!error.empty()) {
    err << "k482-headless: error: " << error << '\n';
    return 2;
  }
  std::u16string folder = FolderWithSeparator(platform::Utf8ToUtf16(options.folder));
  const FolderSource exeFolder = [&folder] { return folder; };
  // Quick mode draws without creating the window, so there are no controls for
  // --set and no status label to see; where it declines, it has shown and written
  // nothing, and the run below is exactly the run without the option.
  const ProgramOptions program{.quick = options.quick, .chain = options.chain};
  ScriptedDialog windowless(out, ScriptedDialog::Status::Hidden);
  if (TryQuickRun(program, [&options] { return options.shift; }, windowless, exeFolder)) return 0;
  ScriptedDialog dialog(out);
  TForm1 form(dialog, exeFolder, options.chain ? RunKind::Chain : RunKind::Single);
  form.FormShow();
  for (const SetOption& set : options.sets) Apply(set, dialog);
  // What the window's preview shows at this moment, before OK or Cancel; a file
  // that cannot be written ends the run there, with nothing pressed.
  if (!options.preview.empty() &&
      !platform::WriteFileAtomic(platform::Utf8ToUtf16(options.preview), PreviewSvg(form.PreviewNow()))) {
    err << "k482-headless: error: cannot write the preview to " << options.preview << '\n';
    form.FormClose();
    return 1;
  }
  if (options.cancel)
    form.Button2Click();
  else
    form.Button1Click();
  // Either OK or Cancel closed the window, or OK's check failed and the headless
  // user closes it with the close box, which counts as Cancel: FormClose runs once.
  form.FormClose();
  return 0;
}

}  // namespace app::headless
