// The run flow of the tool: the settings window's events from being shown to
// closing, the exchange state it owns, and the two files beside the executable.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/dialog_model.h"
#include "app/ok_check.h"
#include "app/preview.h"
#include "app/settings_file.h"
#include "gaibu/JwwGaibu.h"

namespace app {

// Where the executable lies, with a trailing separator. The real program asks the
// system (platform::ExecutableFolder); the headless program names a folder.
using FolderSource = std::function<std::u16string()>;

class TForm1 {
 public:
  // dialog must outlive the form. The folder source is asked in FormShow (and
  // first in QuickRun). A chain run draws a chain of dimensions instead of one.
  TForm1(DialogModel& dialog, FolderSource exeFolder, RunKind kind = RunKind::Single);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The window is about to be shown: reads the host's exchange file and the
  // settings file into the state and the controls, and places the window.
  void FormShow();
  // OK: runs the check; on success sets OKflag and closes, else shows the failing
  // test's message, moves the focus and leaves the window open.
  void Button1Click();
  // Cancel: clears OKflag and closes.
  void Button2Click();
  // The window closes: after OK runs the construction and saves the position and
  // the settings; in every case destroys the exchange state. Safe to call once
  // without FormShow (nothing happens then).
  void FormClose();

  // Quick mode, on a dialog that stands for a window never created: when the
  // settings file can be read and its values pass the OK check as they stand, the
  // show sequence, OK pressed at once and the window closed, so that the
  // construction runs and both files are stored exactly as that OK would store
  // them. Otherwise false, with nothing written: the caller opens the window for
  // an ordinary run instead. The settings file alone decides, before the exchange
  // file is read, so a run that opens the window reads the exchange file once.
  bool QuickRun();

  // What OK would draw now (app/preview.h); an empty preview before FormShow and
  // after FormClose.
  Preview PreviewNow() const;
  // Shows PreviewNow in the window; the window calls it whenever a control changes.
  void UpdatePreview();

  void OpenDatFile();    // applies the settings file to Fmx, Fmy and the controls
  void SaveDatFile();    // writes the settings file from Fmx, Fmy, the controls and JG
  void RunGaibuProc();   // builds the dimension (or the chain) and stores the exchange file

  std::u16string ExeFolder;  // set in FormShow; both files live here
  std::u16string DatFile;
  bool OKflag = false;
  int Fmx = 0;
  int Fmy = 0;
  std::unique_ptr<gaibu::TJGdata> JG;  // lives from FormShow to FormClose

 private:
  void FillStyleList();
  bool SavedSettingsPass();

  DialogModel& dialog_;
  RunKind kind_;
  FolderSource exeFolderSource_;
  Preview preview_;  // the last one shown, its room kept for the next
};

}  // namespace app
