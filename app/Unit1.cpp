#include "app/Unit1.h"

#include <utility>

#include "app/dim_settings.h"
#include "app/ok_check.h"
#include "app/style_list.h"
#include "dimension/Dimension.h"
#include "dimension/chain.h"

namespace app {

namespace {

constexpr std::u16string_view kExchangeFileName = u"JWC_TEMP.TXT";
constexpr std::u16string_view kSettingsFileName = u"k479.dat";

// The construction's view of the window: the status label and the confirmation box.
class DialogConstructionHost final : public dimension::ConstructionHost {
 public:
  explicit DialogConstructionHost(DialogModel& d) : dialog_(d) {}
  void ShowProgress(const std::u16string& text) override { dialog_.SetStatus(text); }
  void Confirm(const std::u16string& text) override { dialog_.ShowConfirm(text); }

 private:
  DialogModel& dialog_;
};

}  // namespace

TForm1::TForm1(DialogModel& dialog, FolderSource exeFolder, RunKind kind)
    : dialog_(dialog), kind_(kind), exeFolderSource_(std::move(exeFolder)) {}

TForm1::~TForm1() = default;

// The order matters: the style list must exist before the settings file selects
// one of its items, and the exchange state before the list is built from it.
void TForm1::FormShow() {
  if (kind_ == RunKind::Chain) dialog_.ShowChainRun();
  ExeFolder = exeFolderSource_();
  DatFile = ExeFolder + std::u16string(kSettingsFileName);
  dialog_.SetStatus(u"");
  OKflag = false;
  JG = std::make_unique<gaibu::TJGdata>();
  JG->OpenTempFile(ExeFolder + std::u16string(kExchangeFileName));
  JG->S_Init();
  FillStyleList();
  OpenDatFile();
  dialog_.SetLeft(Fmx);
  dialog_.SetTop(Fmy);
}

void TForm1::FillStyleList() {
  dialog_.ClearStyleItems();
  for (const std::u16string& item : TextStyleItems(*JG)) dialog_.AddStyleItem(item);
}

void TForm1::Button1Click() {
  if (auto failure = FirstFailedCheck(dialog_, kind_)) {
    dialog_.ShowMessage(std::u16string(failure->message));
    dialog_.Focus(failure->focus);
    return;
  }
  OKflag = true;
  dialog_.Close();
}

void TForm1::Button2Click() {
  OKflag = false;
  dialog_.Close();
}

void TForm1::FormClose() {
  if (OKflag && JG) {
    RunGaibuProc();
    Fmx = dialog_.Left();
    Fmy = dialog_.Top();
    SaveDatFile();
  }
  JG.reset();
}

bool TForm1::QuickRun() {
  if (!SavedSettingsPass()) return false;
  FormShow();
  Button1Click();
  FormClose();
  return true;
}

// The settings file applied to the dialog as FormShow applies it, on a text-style
// list of a state that read nothing: the list always holds its eleven items, so a
// saved selection finds the same item in it as after the host's file is read.
bool TForm1::SavedSettingsPass() {
  ExeFolder = exeFolderSource_();
  DatFile = ExeFolder + std::u16string(kSettingsFileName);
  const gaibu::TJGdata blank;
  dialog_.ClearStyleItems();
  for (const std::u16string& item : TextStyleItems(blank)) dialog_.AddStyleItem(item);
  WindowPosition pos;
  return LoadSettings(DatFile, dialog_, pos) && !FirstFailedCheck(dialog_, kind_);
}

Preview TForm1::PreviewNow() const {
  if (!JG) return Preview{};
  return BuildPreview(dialog_, kind_, *JG);
}

void TForm1::UpdatePreview() {
  if (JG) {
    BuildPreview(dialog_, kind_, *JG, preview_);
  } else {
    preview_ = Preview{};
  }
  dialog_.ShowPreview(preview_);
}

void TForm1::OpenDatFile() {
  WindowPosition pos;
  LoadSettings(DatFile, dialog_, pos);
  Fmx = pos.Fmx;
  Fmy = pos.Fmy;
}

void TForm1::SaveDatFile() {
  if (JG) SaveSettings(DatFile, dialog_, WindowPosition{Fmx, Fmy}, *JG);
}

void TForm1::RunGaibuProc() {
  if (!JG) return;
  DialogConstructionHost host(dialog_);
  const std::u16string exchangeFile = ExeFolder + std::u16string(kExchangeFileName);
  if (kind_ == RunKind::Chain) {
    dimension::RunChainProc(ReadDimSettings(dialog_), ReadChainSettings(dialog_), *JG, host,
                            exchangeFile);
    return;
  }
  dimension::RunGaibuProc(ReadDimSettings(dialog_), *JG, host, exchangeFile);
}

}  // namespace app
