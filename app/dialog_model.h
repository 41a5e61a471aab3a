// The settings window as the run flow sees it: values and operations only. The
// real window copies them to and from its controls; the headless model takes them
// from a script. Nothing behind this interface may throw.
#pragma once

#include <string>

#include "app/dialog_design.h"

namespace app {

struct Preview;

class DialogModel {
 public:
  virtual ~DialogModel() = default;

  // Selected item of a drop-down or radio group, -1 for none (and for other kinds).
  virtual int ItemIndex(ControlId c) const = 0;
  // Selects index with the control's own rule for one outside its items
  // (SelectionAfterSet); ignored for other kinds.
  virtual void SetItemIndex(ControlId c, int index) = 0;

  // Text of an edit box, whole, whatever its length; empty for other kinds.
  virtual std::u16string Text(ControlId c) const = 0;
  virtual void SetText(ControlId c, const std::u16string& text) = 0;

  // Checked state of a check box; false for other kinds.
  virtual bool Checked(ControlId c) const = 0;
  virtual void SetChecked(ControlId c, bool checked) = 0;

  // The item list of the text-style drop-down (ComboBox3). Clearing it also clears
  // its selection; appending selects nothing.
  virtual void ClearStyleItems() = 0;
  virtual void AddStyleItem(const std::u16string& item) = 0;

  // Sets the status label LabelM and repaints it at once.
  virtual void SetStatus(const std::u16string& text) = 0;

  // Window edges in screen pixels; set unchanged, never fitted to a screen.
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;

  // Moves the keyboard focus to c.
  virtual void Focus(ControlId c) = 0;

  // Modal box with a single OK button, captioned with the application title.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // Modal confirmation box with a single OK button, centred on the screen.
  virtual void ShowConfirm(const std::u16string& text) = 0;

  // Asks the window to close; the closing then runs TForm1::FormClose.
  virtual void Close() = 0;

  // The window says that this run draws a chain (its caption), and the settings
  // only chains use (ControlDesign::chainOnly) can be changed. Without it they
  // hold their values but take no input.
  virtual void ShowChainRun() = 0;

  // Shows the preview of what OK would draw (app/preview.h) in place of the last
  // one; a window without a preview shows nothing.
  virtual void ShowPreview(const Preview& preview) = 0;
};

}  // namespace app
