// The dialog model of the headless program: values held in memory, and one UTF-8
// line on out for each thing a person would see in the window.
#pragma once

#include <ostream>
#include <string_view>

#include "app/dialog_values.h"

namespace app::headless {

class ScriptedDialog final : public DialogValues {
 public:
  // Whether the status label is there to be seen: not when quick mode runs
  // without creating the window.
  enum class Status { Shown, Hidden };

  // out must outlive the dialog. Lines: "message: ", "confirm: ", "focus: ", "label: "
  // (the last only while the status is shown).
  explicit ScriptedDialog(std::ostream& out, Status status = Status::Shown)
      : out_(out), status_(status) {}

  void SetStatus(const std::u16string& text) override;
  void Focus(ControlId c) override;
  void ShowMessage(const std::u16string& text) override;
  void ShowConfirm(const std::u16string& text) override;
  void Close() override { closeRequested_ = true; }
  void ShowChainRun() override { chainRun_ = true; }
  void ShowPreview(const Preview&) override {}

  // True once Close has been asked for (by OK or Cancel).
  bool CloseRequested() const { return closeRequested_; }
  // True once the window has shown that it draws a chain.
  bool ChainRunShown() const { return chainRun_; }

 private:
  void Line(std::string_view what, std::string_view utf8);

  std::ostream& out_;
  Status status_;
  bool closeRequested_ = false;
  bool chainRun_ = false;
};

}  // namespace app::headless
