#include "app/dialog_design.h"

namespace app {

namespace {

using K = ControlKind;
using C = ControlId;

// "△" stands twice (items 1 and 11, both U+25B3): they select different markers.
constexpr std::array<std::u16string_view, 12> kMarkerItems = {
    u"線矢印", u"△", u"□", u"Ｏ", u"○", u"■", u"▲", u"●", u"～", u"＞", u"／", u"△"};
constexpr std::array<std::u16string_view, 9> kPrecisionItems = {
    u"1",        u"0.1",       u"0.01",       u"0.001",     u"0.0001",
    u"0.00001",  u"0.000001",  u"0.0000001",  u"0.00000001"};
constexpr std::array<std::u16string_view, 3> kRoundingItems = {u"切り捨て", u"切り上げ",
                                                                u"四捨五入"};
constexpr std::array<std::u16string_view, 2> kZeroItems = {u"無", u"有"};
constexpr std::array<std::u16string_view, 2> kUnitItems = {u"mm", u"ｍ"};
// What a chain does with a value longer than its segment: item 1 leaves it in the
// middle, as chains did before the choice existed.
constexpr std::array<std::u16string_view, 2> kUnfitItems = {u"外へ移す", u"そのまま"};

constexpr ControlDesign DropDown(C id, std::string_view name, Bounds b,
                                 std::span<const std::u16string_view> items, int index) {
  return {id, name, K::DropDown, b, {}, items, index, {}, 0, true};
}
constexpr ControlDesign Edit(C id, std::string_view name, Bounds b, std::u16string_view text,
                             int maxLength, bool imeOff) {
  return {id, name, K::Edit, b, {}, {}, -1, text, maxLength, imeOff};
}
constexpr ControlDesign Check(C id, std::string_view name, Bounds b,
                              std::u16string_view caption) {
  return {id, name, K::CheckBox, b, caption, {}, -1, {}, 0, false};
}
constexpr ControlDesign ChainOnly(ControlDesign d) {
  d.chainOnly = true;
  return d;
}
constexpr ControlDesign Radio(C id, std::string_view name, Bounds b, std::u16string_view caption,
                              std::span<const std::u16string_view> items) {
  return {id, name, K::RadioGroup, b, caption, items, 0, {}, 0, false};
}

// ComboBox3 is designed empty: the text-style list is built from the exchange state.
constexpr std::array<ControlDesign, kControlCount> kInputs = {
    DropDown(C::ComboBox1, "ComboBox1", {48, 4, 81, 24}, kMarkerItems, 0),
    DropDown(C::ComboBox2, "ComboBox2", {48, 28, 81, 24}, kMarkerItems, 0),
    DropDown(C::ComboBox3, "ComboBox3", {136, 28, 169, 24}, {}, -1),
    Edit(C::Edit1, "Edit1", {72, 112, 57, 24}, u"1", 16, true),
    Edit(C::Edit2, "Edit2", {200, 56, 105, 24}, u"", 32, false),
    Edit(C::Edit3, "Edit3", {200, 80, 105, 24}, u"", 32, false),
    Edit(C::Edit4, "Edit4", {200, 252, 57, 24}, u"0.5", 16, true),
    DropDown(C::ComboBox4, "ComboBox4", {200, 136, 105, 24}, kPrecisionItems, 3),
    Edit(C::Edit7, "Edit7", {48, 64, 33, 24}, u"3", 8, true),
    Edit(C::Edit8, "Edit8", {48, 88, 33, 24}, u"15", 8, true),
    Check(C::CheckBox1, "CheckBox1", {8, 232, 145, 17}, u"３桁毎カンマ付加"),
    Check(C::CheckBox2, "CheckBox2", {152, 232, 105, 17}, u"単位の付加"),
    DropDown(C::ComboBox5, "ComboBox5", {200, 160, 105, 24}, kRoundingItems, 2),
    Radio(C::RadioGroup1, "RadioGroup1", {8, 184, 145, 41}, u"小数点以下の０表示", kZeroItems),
    Radio(C::RadioGroup2, "RadioGroup2", {160, 184, 145, 41}, u"寸法値の単位", kUnitItems),
    Check(C::CheckBox3, "CheckBox3", {256, 232, 129, 17}, u"寸法値を全角化"),
    Check(C::CheckBox4, "CheckBox4", {384, 232, 105, 17}, u"寸法図形化"),
    Edit(C::Edit5, "Edit5", {200, 276, 57, 24}, u"2", 16, true),
    Edit(C::Edit6, "Edit6", {200, 300, 57, 24}, u"2", 16, true),
    Edit(C::Edit9, "Edit9", {200, 324, 57, 24}, u"2", 16, true),
    ChainOnly(Check(C::CheckBox5, "CheckBox5", {14, 24, 200, 17}, u"全体寸法を追加")),
    ChainOnly(Edit(C::Edit10, "Edit10", {120, 48, 49, 24}, u"8", 16, true)),
    ChainOnly(DropDown(C::ComboBox6, "ComboBox6", {232, 48, 105, 24}, kUnfitItems, 0)),
};

constexpr bool InTabOrder() {
  for (int i = 0; i < kControlCount; ++i)
    if (static_cast<int>(kInputs[i].id) != i) return false;
  return true;
}
static_assert(InTabOrder(), "kInputs must be indexable by ControlId");

constexpr std::array<ButtonDesign, 2> kButtons = {{
    {"Button1", {4, 4, 85, 35}, u"ＯＫ (&Y)", true, false},
    {"Button2", {100, 4, 130, 35}, u"キャンセル (&N)", false, true},
}};

constexpr std::array<LabelDesign, 22> kLabels = {{
    {"Label6", 8, 8, u"始点", {}, 0},
    {"Label7", 8, 32, u"終点", {}, 0},
    {"Label15", 8, 52, u"（線矢印）", u"ＭＳ ゴシック", 11},
    {"Label17", 8, 69, u"長さ", {}, 0},
    {"Label18", 84, 69, u"図寸mm", {}, 0},
    {"Label16", 8, 92, u"角度", {}, 0},
    {"Label19", 84, 90, u"°", {}, 0},
    {"Label1", 8, 116, u"端点倍率", {}, 0},
    {"Label20", 135, 116, u"（点マーカ　線矢印を除く）", {}, 0},
    {"Label2", 136, 8, u"寸法値の文字種", {}, 0},
    {"Label11", 136, 60, u"接頭文字", {}, 0},
    {"Label12", 136, 84, u"接尾文字", {}, 0},
    {"Label13", 8, 140, u"寸法値の精度", {}, 0},
    {"Label21", 8, 164, u"寸法値の丸め", {}, 0},
    {"Label3", 8, 256, u"寸法値と水平線との距離", {}, 0},
    {"Label4", 264, 256, u"図寸mm", {}, 0},
    {"Label5", 8, 280, u"計測点と寸法補助線の距離", {}, 0},
    {"Label8", 264, 280, u"図寸mm", {}, 0},
    {"Label9", 8, 304, u"寸法補助線のはみ出し距離", {}, 0},
    {"Label10", 264, 304, u"図寸mm", {}, 0},
    {"Label14", 8, 328, u"逆矢印の寸法はみだし距離", {}, 0},
    {"Label22", 264, 328, u"図寸mm", {}, 0},
}};

// Lines 7 and 23 are one ideographic space each; line 15 ends with one.
constexpr std::array<std::u16string_view, 32> kMemoLines = {
    u"◇斜め寸法線の設定は",     u"　水平・垂直寸法線等",     u"　の設定とは別に呼出",
    u"　・登録しており、",       u"　それらの設定を",         u"　共有利用していません",
    u"　",                       u"◇寸法値の水平位置を",     u"　指定出来る斜め寸法線",
    u"　を作図します",           u"◇寸法値の位置指定は",     u"　寸法値が中央の場合は",
    u"　　　中下点基準",         u"　寸法値が左出しの場合は", u"　　　右下点基準　",
    u"　寸法値が右出しの場合は", u"　　　左下点基準",         u"　となります",
    u"◇寸法値が寸法補助線間",   u"　及び、寸法補助線と",     u"　重なる場合には",
    u"　逆矢印にはなりません",   u"　",                       u"◆ブロック図形内のもの",
    u"　は処理出来ませんので",   u"　御注意下さい。",         u"　ブロック編集内で行う",
    u"　場合には、本ソフトを",   u"　Jw_cadのインストール・", u"　フォルダに配置して",
    u"　実行を行う必要がある",   u"　場合があります。",
};

// The chain group's labels, painted by the chain panel like the designed ones by
// Panel1: each 4 pixels below the top of the box it names, or, above the
// drop-down of the right-hand column, level with the check box's caption.
constexpr std::array<LabelDesign, 3> kChainLabels = {{
    {"Label23", 14, 52, u"全体寸法の間隔", {}, 0},
    {"Label24", 174, 52, u"図寸mm", {}, 0},
    {"Label25", 232, 26, u"収まらない寸法値", {}, 0},
}};

// The designed 507 x 407 widened by a column on its right: the chain panel at its
// top, the preview below it.
constexpr int kColumnWidth = 380;
constexpr int kChainPanelHeight = 88;

constexpr WindowDesign kWindow = {
    kAppTitle,      507 + kColumnWidth, 407, {192, 220, 192}, u"Tahoma", 13,
    {0, 0, 507, 366}, {0, 366, 507, 41},       kButtons,  kLabels,
    {312, 0, 190, 225}, {187, 235, 244},       kMemoLines,
    {1, 349, 505, 16}, u"LabelM",
    {507, 0, kColumnWidth, kChainPanelHeight}, {4, 4, kColumnWidth - 8, 80}, u"直列寸法",
    kChainLabels, u"k482－斜め寸法線Ｂ（直列寸法）",
    {507 + 4, kChainPanelHeight + 4, kColumnWidth - 8, 407 - kChainPanelHeight - 8},
};

}  // namespace

std::span<const ControlDesign> InputControls() { return kInputs; }

const ControlDesign& DesignOf(ControlId id) { return kInputs[static_cast<int>(id)]; }

const ControlDesign* FindControl(std::string_view name) {
  for (const ControlDesign& c : kInputs)
    if (c.name == name) return &c;
  return nullptr;
}

int SelectionAfterSet(ControlKind kind, int index, int count) {
  if (index < 0) return -1;
  if (index < count) return index;
  return kind == ControlKind::RadioGroup && count > 0 ? count - 1 : -1;
}

const WindowDesign& Window() { return kWindow; }

}  // namespace app
