#include "app/headless/scripted_dialog.h"

#include "platform/codepage.h"

namespace app::headless {

// Flushed line by line, so a reader of the output sees the progress as it happens.
void ScriptedDialog::Line(std::string_view what, std::string_view utf8) {
  out_ << what << ": " << utf8 << '\n' << std::flush;
}

void ScriptedDialog::SetStatus(const std::u16string& text) {
  if (status_ == Status::Shown) Line("label", platform::Utf16ToUtf8(text));
}

void ScriptedDialog::Focus(ControlId c) { Line("focus", DesignOf(c).name); }

void ScriptedDialog::ShowMessage(const std::u16string& text) {
  Line("message", platform::Utf16ToUtf8(text));
}

void ScriptedDialog::ShowConfirm(const std::u16string& text) {
  Line("confirm", platform::Utf16ToUtf8(text));
}

}  // namespace app::headless
