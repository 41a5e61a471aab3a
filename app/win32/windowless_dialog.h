// The dialog of quick mode: the settings held in memory for a window that is
// never created. Nothing shows the status; the construction's confirmation box
// still appears, owned by no window and centred on the screen.
#pragma once

#include "app/dialog_values.h"
#include "app/win32/message_boxes.h"

namespace app::win32 {

class WindowlessDialog final : public DialogValues {
 public:
  void SetStatus(const std::u16string&) override {}
  void Focus(ControlId) override {}
  void ShowMessage(const std::u16string& text) override { ShowPlainBox(nullptr, text); }
  void ShowConfirm(const std::u16string& text) override { ShowConfirmBox(nullptr, text); }
  void Close() override {}
  void ShowChainRun() override {}
  void ShowPreview(const Preview&) override {}
};

}  // namespace app::win32
