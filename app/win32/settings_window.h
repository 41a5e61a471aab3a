// The settings window on Win32: every control of the designed window
// (app/dialog_design.h) made a real child window, and the dialog model's values
// read from and written to those controls. It holds no values of its own; the
// run flow (TForm1) decides everything through the events below.
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/dialog_model.h"
#include "render/gdi_win32.h"
#include "render/scene.h"

namespace app::win32 {

// How a panel paints itself: the window's background and the labels it holds.
struct PanelLook {
  HBRUSH background = nullptr;
  HFONT font = nullptr;
  HFONT headingFont = nullptr;  // Label15's own font
  std::span<const LabelDesign> labels;
  bool greyed = false;  // the labels of controls that take no input in this run
};

class SettingsWindow final : public DialogModel {
 public:
  // What the window's events call; each is set once by the program entry.
  struct Events {
    std::function<void()> ok;      // Button1, Enter, Alt+Y
    std::function<void()> cancel;  // Button2, Escape, Alt+N
    std::function<void()> close;   // the window closes, by any way: FormClose
    std::function<void()> changed;  // a control's value changed, or the window showed
  };

  // Creates the window hidden, with every control at its designed content.
  // False when the system refused to make it.
  bool Create(HINSTANCE instance, Events events);
  ~SettingsWindow() override;

  HWND Handle() const { return window_; }
  void Show();
  // The wheel turned over the preview goes to the preview, whichever control has
  // the keyboard focus (the system gives the wheel to that control). True when msg
  // was such a turn and has been handled.
  bool TakeWheel(const MSG& msg);

  int ItemIndex(ControlId c) const override;
  void SetItemIndex(ControlId c, int index) override;
  std::u16string Text(ControlId c) const override;
  void SetText(ControlId c, const std::u16string& text) override;
  bool Checked(ControlId c) const override;
  void SetChecked(ControlId c, bool checked) override;
  void ClearStyleItems() override;
  void AddStyleItem(const std::u16string& item) override;
  void SetStatus(const std::u16string& text) override;
  int Left() const override;
  int Top() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void Focus(ControlId c) override;
  void ShowMessage(const std::u16string& text) override;
  void ShowConfirm(const std::u16string& text) override;
  void Close() override;
  void ShowChainRun() override;
  void ShowPreview(const Preview& preview) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  void OnClose();
  LRESULT OnControlColour(HDC dc, HWND control);
  static LRESULT CALLBACK PreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintPreview(HDC dc, const RECT& area) const;
  // The drafter's view of the preview: the wheel zooms about the pointer, a drag
  // with the left button moves the drawing, a double click fits it again.
  bool OnPreviewMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void SetPreviewView(const render::View& view);
  RECT PreviewArea() const;
  void MarkPreviewPoints();

  void CreateControls(HINSTANCE instance);
  HWND Input(ControlId c) const;
  HWND RadioItem(ControlId c, int item) const;
  int ItemCount(ControlId c) const;
  POINT Corner() const;
  void MoveTo(int left, int top);

  HWND window_ = nullptr;
  HWND panel1_ = nullptr;
  HWND chainPanel_ = nullptr;
  HWND memo_ = nullptr;
  HWND status_ = nullptr;
  HWND preview_ = nullptr;
  // The preview shown: its drawing and points, and the drawing with its points
  // marked (crosses of the same pixels at every zoom) as painted; previews follow
  // the controls once the window has shown. The view stays while the settings
  // change and is fitted again when the points change (another run's preview).
  std::u16string previewMessage_;
  render::Scene previewDrawing_;
  render::Scene previewScene_;
  std::vector<render::Point> previewPoints_;
  render::Frame previewFit_;  // the drawing marked as at the fit, which the view is of
  bool previewDrawn_ = false;  // a drawing has been shown (previewFit_ holds)
  render::View previewView_;
  bool dragging_ = false;
  POINT dragFrom_{};
  render::View dragView_;
  bool previewLive_ = false;
  Events events_;
  bool closeRequested_ = false;
  bool closing_ = false;
  HFONT font_ = nullptr;
  HFONT headingFont_ = nullptr;
  PanelLook panel1Look_;
  PanelLook panel2Look_;
  PanelLook chainPanelLook_;
  HBRUSH background_ = nullptr;
  HBRUSH memoBackground_ = nullptr;
};

}  // namespace app::win32
