// The settings window as designed, as plain data: every input control with its
// kind, position, designed content and typing limit, the buttons, labels, help text
// and status label. The run flow, the headless model and the real window all start
// from these tables; nothing here depends on a window system.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace app {

// The input controls the run flow reads and writes, in tab order. The last three
// are the chain settings, in their own group beside the designed window.
enum class ControlId {
  ComboBox1, ComboBox2, ComboBox3, Edit1, Edit2, Edit3, Edit4, ComboBox4, Edit7, Edit8,
  CheckBox1, CheckBox2, ComboBox5, RadioGroup1, RadioGroup2, CheckBox3, CheckBox4, Edit5,
  Edit6, Edit9, CheckBox5, Edit10, ComboBox6,
};
inline constexpr int kControlCount = 23;

enum class ControlKind { DropDown, RadioGroup, Edit, CheckBox };

// Left, top, width, height in pixels of a 96 pixels-per-inch layout, within the panel.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};

struct ControlDesign {
  ControlId id;
  std::string_view name;  // the control's name, as the focus and the headless script use it
  ControlKind kind;
  Bounds bounds;
  std::u16string_view caption;  // check boxes (all designed unchecked) and radio groups
  std::span<const std::u16string_view> items;  // drop-downs and radio groups
  int itemIndex;                // designed selection, -1 for none
  std::u16string_view text;     // designed text of an edit box
  int maxLength;                // typing limit of an edit box in characters, 0 for none
  bool imeOff;                  // input method editor switched off
  // A setting only chain runs use: it stands in the chain group (its bounds are
  // within the chain panel) and can be changed only in a chain run.
  bool chainOnly = false;
};

// The input controls in tab order (ControlId order).
std::span<const ControlDesign> InputControls();

// The design of one input control.
const ControlDesign& DesignOf(ControlId id);

// The control named name ("ComboBox1"...), or nullptr when there is none.
const ControlDesign* FindControl(std::string_view name);

// The selection a control ends with when index is set on it while it holds count
// items: a drop-down selects nothing for an index outside its items; a radio group
// selects nothing for a negative index and its last item for one beyond.
int SelectionAfterSet(ControlKind kind, int index, int count);

struct ButtonDesign {
  std::string_view name;
  Bounds bounds;
  std::u16string_view caption;
  bool isDefault;  // Enter activates it
  bool isCancel;   // Escape activates it
};

struct LabelDesign {
  std::string_view name;
  int left, top;
  std::u16string_view caption;
  std::u16string_view font;  // empty: the window's font
  int fontHeight;            // 0: the window's font height
};

struct Rgb {
  int r, g, b;
};

// The window and the controls that the run flow never reads.
struct WindowDesign {
  std::u16string_view caption;  // also the application title and message-box caption
  int clientWidth, clientHeight;
  Rgb background;  // window and both panels
  std::u16string_view font;
  int fontHeight;
  Bounds panel1, panel2;  // panel2: the button bar along the bottom edge
  std::span<const ButtonDesign> buttons;  // in Panel2, in tab order after the inputs
  std::span<const LabelDesign> labels;
  Bounds memo;  // read-only help text, vertical scroll bar, no word wrap, no tab stop
  Rgb memoBackground;
  std::span<const std::u16string_view> memoLines;
  Bounds status;  // LabelM, centred text
  std::u16string_view statusCaption;
  // Beyond the designed window, to its right, a column: at its top the panel of the
  // chain settings, holding a group box and the labels of its controls, and below
  // it the preview. The client area is the designed one widened by this column;
  // nothing designed moves.
  Bounds chainPanel;  // within the client area
  Bounds chainGroup;  // the group box, within the chain panel
  std::u16string_view chainGroupCaption;
  std::span<const LabelDesign> chainLabels;  // within the chain panel
  // The window's caption in a chain run; message boxes keep the application title.
  std::u16string_view chainCaption;
  // Below the chain panel: the preview, a white sheet showing what OK would draw
  // (or the message OK would show instead), within the client area.
  Bounds preview;
};

const WindowDesign& Window();

// Title of the application: task-bar caption and caption of plain message boxes.
inline constexpr std::u16string_view kAppTitle = u"k482－斜め寸法線Ｂ";

}  // namespace app
