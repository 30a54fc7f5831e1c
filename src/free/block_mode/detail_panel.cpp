/*
 * Maps a part number to a device kind, builds the settings panel of that kind, and on OK turns the
 * chosen entries into labels, companion parts and ground wires. RunDetailPanelOk dispatches on the
 * shared DeviceKind to a section, which, where it needs the item texts, rebuilds the same layout
 * and looks them up by index. Sections work from the shared BlockCursor and PartsBox.CurrentPart;
 * those that place companions put the values back before the steps that need them. Accepted
 * indexes go into Choices, which preselects the lists when the panel is built again.
 * RunPlacementLabels covers parts whose label needs no panel.
 */
#include "free/block_mode/detail_panel.h"

#include "free/sheet/block_cell.h"
#include "free/block_mode/load_list.h"
#include "free/block_mode/placement.h"
#include "free/sheet/sheet_repaint.h"
#include "free/geometry/appenders.h"
#include "block/grounding_routers.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "parts/parts_box_state.h"
#include "parts/part_state.h"
#include "platform/sjis.h"
#include "undo/undo_snapshot.h"

#include <algorithm>
#include <initializer_list>

namespace block {

namespace {

bool In(int p, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), p) != list.end(); }
bool Between(int p, int lo, int hi) { return p >= lo && p <= hi; }

using generators::GroundingRouters;
using generators::Route;

// ------------------------------------------------------------ kinds

bool IsCt(int p) {
  // CT and ZCT numbers interleave: 278 and 281 are CT, 279 and 280 ZCT, 292 CT and 293 ZCT.
  // DeviceKindOfPart asks IsCt first, so a number added to both tests would count as CT.
  return Between(p, 273, 278) || Between(p, 281, 284) || Between(p, 289, 292) || In(p, {297, 298, 819}) ||
         Between(p, 889, 892) || In(p, {897, 898});
}
bool IsZct(int p) {
  return In(p, {279, 280}) || Between(p, 285, 287) || Between(p, 293, 295) || In(p, {820, 893, 894, 900, 901});
}
bool IsVt(int p) {
  return In(p, {241, 245}) || Between(p, 249, 251) || Between(p, 257, 259) || In(p, {817, 818, 911, 912});
}
bool IsGvt(int p) { return In(p, {255, 256, 263, 264, 831, 920}); }

}  // namespace

// The first matching test decides. The result is the key that LayoutOf and RunDetailPanelOk
// compare with, so the spelling must agree in all three; an empty string means no kind for this
// part. The cable kinds do not come from here: RunPlacementLabels sets CABLE1, and CABLE0 stands
// for the joined run described by CableRun.
std::string DeviceKindOfPart(int p) {
  if (IsCt(p)) return "CT";
  if (IsZct(p)) return "ZCT";
  if (IsVt(p)) return "VT";
  if (IsGvt(p)) return "GVT";
  if (Between(p, 161, 163) || In(p, {841, 1006, 1015})) return "SC";
  if (Between(p, 164, 166) || In(p, {842, 843, 1467})) return "SR";
  if (In(p, {175, 176, 854})) return "INCOME";
  if (Between(p, 81, 84) || Between(p, 97, 100) || In(p, {104, 129, 132, 133, 134, 153, 154, 156, 157}) ||
      In(p, {833, 834, 836, 837}))
    return "TR3";
  if (Between(p, 85, 88) || Between(p, 101, 103) || In(p, {131, 155, 835})) return "TR1";
  if (In(p, {3, 35})) return "LBS";
  if (In(p, {6, 17})) return "PF";
  if (In(p, {5, 34})) return "PC";
  if (In(p, {1, 33, 881})) return "DS";
  if (p == 2) return "CB1";
  if (p == 41) return "CB2";
  if (In(p, {4, 886})) return "VS1";
  if (In(p, {42, 810})) return "VS2";
  if (Between(p, 401, 472) || Between(p, 8001, 8072)) return "PAS";
  if (Between(p, 169, 172) || In(p, {844, 998, 1029, 1031})) return "LA";
  return {};
}

// ------------------------------------------------------------ layouts

namespace {

PanelGroupLayout Group(const char* caption, std::vector<std::string> items, int selected, PanelRect r) {
  PanelGroupLayout g;
  g.Shown = true;
  g.Caption = caption;
  g.Items = std::move(items);
  g.Selected = selected;
  g.Bounds = r;
  return g;
}

// One flag per item is made first, then the listed ones are set. at() checks the position, so a
// ticked index past the end of items throws instead of writing outside the list.
void Ticks(PanelLayout& l, std::vector<std::string> items, std::initializer_list<size_t> ticked, PanelRect r) {
  l.CheckListShown = true;
  l.CheckItems = std::move(items);
  l.Ticked.assign(l.CheckItems.size(), false);
  for (size_t i : ticked) l.Ticked.at(i) = true;
  l.CheckBounds = r;
}

// The position of a tick item is its meaning: CtOk looks up kDevices by the same index, so the two
// must change together. The groups are read back by number as well: 1 the ratio, 2 the multiplier,
// 3 the count text.
PanelLayout CtLayout() {
  PanelLayout l;
  l.Width = 190;
  l.Height = 235;
  Ticks(l, {"CTT", "OCR", "Trip Coil", "力率計", "W計", "WH計", "var計", "A/TD", "AS+電流計"}, {0, 1, 8},
        {8, 25, 90, 122});
  l.Groups[1] = Group("CT比",
                      {"10/5A", "15/5A", "20/5A", "25/5A", "30/5A", "40/5A", "50/5A", "60/5A", "75/5A", "100/5A"},
                      Choices.CtRatio, {105, 20, 80, 152});
  l.Groups[1].Hint = "100/5A以上は下記の倍数で設定のこと";
  l.Groups[2] = Group("CT一次倍数", {"×1", "×10", "×100"}, Choices.CtMultiplier, {105, 175, 80, 55});
  l.Groups[3] = Group("CTの個数文字", {"", "×1", "×2"}, Choices.CtCount, {8, 150, 90, 54});
  l.OkBounds = {8, 206, 90, 24};
  l.Label3 = "CT２次機器";
  l.CloseButtonLeft = 167;
  return l;
}

// ZctOk tests these entries by number: position 1 is left of the ZCT, and relays 1 to 3 are LGR,
// HGR and DGR, with 0 for none.
PanelLayout ZctLayout() {
  PanelLayout l;
  l.Width = 120;
  l.Height = 188;
  l.Groups[4] = Group("保護継電器", {"", "LGR", "HGR", "DGR"}, Choices.ZctRelay, {8, 20, 90, 72});
  l.Groups[1] = Group("継電器位置", {"ZCTの右側", "ZCTの左側"}, Choices.ZctRelayPosition, {8, 97, 90, 50});
  l.OkBounds = {8, 148, 90, 34};
  l.CloseButtonLeft = 100;
  return l;
}

// The ratios, with the empty one first, run in step with kScale in VtOk, and the tick items with
// the cases of VtSecondary.
PanelLayout VtLayout() {
  PanelLayout l;
  l.Width = 210;
  l.Height = 225;
  Ticks(l, {"引出形", "VTT", "UVR", "OVR", "Hz計", "V/TD", "VS+電圧計"}, {1, 6}, {8, 25, 90, 96});
  l.Groups[1] = Group("VT比",
                      {"", "440/110V", "3300/110V", "6600/110V", "22000/110V", "33000/110V", "66000/110V",
                       "77000/110V"},
                      Choices.VtRatio, {105, 20, 100, 130});
  l.Groups[3] = Group("VTの個数文字", {"", "×1", "×2"}, Choices.VtCount, {8, 125, 90, 52});
  l.OkBounds = {8, 180, 90, 40};
  l.Label3 = "VT２次機器";
  l.CloseButtonLeft = 188;
  return l;
}

// Items 0 to 6 repeat the VT list so that VtSecondary can serve both panels. The empty item 7
// holds a place and has no action in GvtOk, which handles 8, 9 and 10 itself.
PanelLayout GvtLayout() {
  PanelLayout l;
  l.Width = 230;
  l.Height = 220;
  Ticks(l, {"引出形", "VTT", "UVR", "OVR", "Hz計", "V/TD", "VS+電圧計", "", "OVGR", "電流制限抵抗器", "Vo計"},
        {1, 6, 8, 10}, {8, 25, 115, 153});
  l.Groups[1] = Group("一次電圧", {"440V", "3300V", "6600V", "22000V", "33000V", "66000V", "77000V"},
                      Choices.GvtPrimary, {128, 20, 95, 112});
  l.Groups[2] = Group("三次電圧", {"110V", "190V"}, Choices.GvtTertiary, {128, 133, 95, 45});
  l.OkBounds = {8, 180, 90, 35};
  l.Label3 = " GVT二次三次機器の配置 ";
  l.CloseButtonLeft = 205;
  return l;
}

// Shared by CABLE0 and CABLE1. The gap in Label3 leaves room for the length field Edit4, whose
// text CableOk appends with an m.
PanelLayout CableLayout() {
  PanelLayout l;
  l.Width = 150;
  l.Height = 215;
  l.Groups[4] = Group("種類", {"CVT", "CV"}, Choices.CableType, {8, 30, 60, 45});
  l.Groups[1] = Group("電圧", {"3kV", "6kV", "11kV", "22kV"}, Choices.CableVoltage, {8, 80, 60, 71});
  l.Groups[2] = Group("太さ",
                      {"8sq", "14sq", "22sq", "38sq", "60sq", "80sq", "100sq", "150sq", "200sq", "300sq", "400sq",
                       "500sq"},
                      Choices.CableSize, {75, 30, 70, 180});
  l.OkBounds = {8, 156, 60, 54};
  l.CloseButtonLeft = 128;
  l.Label3 = "　亘長             m";
  l.Edit4Shown = true;
  l.Edit4Bounds = {40, 4, 50, 0};
  return l;
}

// A list whose first item is the empty one (rating not stated).
PanelGroupLayout Rating(const char* caption, std::vector<std::string> items, int selected, PanelRect r) {
  // The shift makes index 0 mean not stated, the rule that Picks::Chosen rests on: in the fused
  // switch's voltage list 1 is 3.6kV and 2 is 7.2kV. A table kept beside such a list is read with
  // index - 1, as CapacitorOk does.
  items.insert(items.begin(), std::string());
  return Group(caption, std::move(items), selected, r);
}

// The slot in Choices equals the group number, c[4] for group 4, and Picks::Keep writes it back
// under the same number after OK.
PanelLayout FusedSwitchLayout() {
  PanelLayout l;
  l.Width = 265;
  l.Height = 213;
  const auto& c = Choices.FusedSwitch;
  l.Groups[4] = Rating("定格電圧", {"3.6kV", "7.2kV", "12kV", "24kV", "26kV"}, c[4], {8, 30, 70, 94});
  l.Groups[1] = Rating("PF:G(A)", {"5", "10", "20", "30", "40", "50", "60", "75", "100", "150", "200", "300"}, c[1],
                       {85, 30, 55, 180});
  l.Groups[2] = Rating("PF:T(A)", {"1.5", "3", "2.5", "7.5", "15", "20", "30", "40", "50", "60", "75", "100"}, c[2],
                       {145, 30, 55, 180});
  l.Groups[3] = Rating("PF:C(A)", {"1.5", "3", "7.5", "15", "20", "30", "40", "50", "60", "75", "100", "175"}, c[3],
                       {205, 30, 55, 180});
  l.OkBounds = {8, 129, 70, 53};
  l.CloseButtonLeft = 240;
  l.Label3 = "Dev No";
  l.Edit4Shown = true;
  l.Edit4Bounds = {50, 4, 70, 0};
  return l;
}

// Edit4 takes a current that the list lacks, and SwitchOk prefers it to the list choice.
PanelLayout CutoutLayout() {
  PanelLayout l;
  l.Width = 156;
  l.Height = 190;
  l.Groups[1] = Rating("FUSE:定格電流", {"1A", "2A", "3A", "5A", "10A", "15A", "20A", "30A"}, Choices.Cutout[1],
                       {8, 50, 95, 135});
  l.OkBounds = {108, 53, 40, 40};
  l.CloseButtonLeft = 135;
  l.Label3 = "下記以外の定格電流\n\n             A";
  l.Edit4Shown = true;
  l.Edit4Bounds = {8, 23, 50, 0};
  return l;
}

PanelLayout DisconnectorLayout() {
  PanelLayout l;
  l.Width = 160;
  l.Height = 233;
  const auto& c = Choices.Disconnector;
  l.Groups[4] = Rating("断路器", {"DS", "LS"}, c[4], {8, 30, 70, 55});
  l.Groups[1] = Rating("定格電圧", {"3.6kV", "7.2kV", "24kV", "36kV", "72kV", "84kV"}, c[1], {8, 90, 70, 115});
  l.Groups[2] = Rating("定格電流", {"200A", "400A", "600A", "800A", "1000A", "1200A"}, c[2], {83, 30, 70, 110});
  l.Groups[3] = Rating("個数文字", {"×1", "×2", "×3"}, c[3], {83, 143, 70, 62});
  l.OkBounds = {8, 205, 145, 25};
  l.CloseButtonLeft = 138;
  l.Label3 = "Dev No";
  l.Edit4Shown = true;
  l.Edit4Bounds = {50, 4, 70, 0};
  return l;
}

// There is no group 3 here, so SwitchOk keeps groups 1, 2 and 4 for the breakers.
PanelLayout BreakerLayout() {
  PanelLayout l;
  l.Width = 170;
  l.Height = 170;
  const auto& c = Choices.Breaker;
  l.Groups[4] = Rating("遮断器", {"VCB", "GCB", "OCB", "MBB"}, c[4], {8, 30, 80, 75});
  l.Groups[1] = Rating("定格電圧", {"3.6kV", "7.2kV", "24kV"}, c[1], {95, 30, 70, 64});
  l.Groups[2] = Rating("定格電流", {"400A", "600A", "1200A"}, c[2], {95, 97, 70, 68});
  l.OkBounds = {8, 115, 80, 48};
  l.CloseButtonLeft = 148;
  l.Label3 = "名称";
  l.Edit4Shown = true;
  l.Edit4Bounds = {35, 4, 100, 0};
  return l;
}

PanelLayout SwitchLayout() {
  PanelLayout l;
  l.Width = 170;
  l.Height = 164;
  const auto& c = Choices.Switch;
  l.Groups[4] = Rating("開閉器", {"VS", "GS", "AS", "OS", "LDS"}, c[4], {8, 30, 80, 88});
  l.Groups[1] = Rating("定格電圧", {"3.6kV", "7.2kV"}, c[1], {95, 30, 70, 51});
  l.Groups[2] = Rating("定格電流", {"100A", "200A", "300A", "400A"}, c[2], {95, 82, 70, 77});
  l.OkBounds = {8, 120, 80, 40};
  l.CloseButtonLeft = 148;
  l.Label3 = "名称";
  l.Edit4Shown = true;
  l.Edit4Bounds = {35, 4, 100, 0};
  return l;
}

PanelLayout PasLayout() {
  PanelLayout l;
  l.Width = 170;
  l.Height = 160;
  const auto& c = Choices.Pas;
  l.Groups[4] = Rating("開閉器", {"PAS", "PGS", "PVS", "POS"}, c[4], {8, 20, 80, 75});
  l.Groups[1] = Rating("定格電圧", {"3.6kV", "7.2kV"}, c[1], {92, 20, 72, 51});
  l.Groups[2] = Rating("定格電流", {"100A", "200A", "300A", "400A"}, c[2], {92, 77, 72, 77});
  l.OkBounds = {8, 100, 80, 52};
  l.CloseButtonLeft = 150;
  return l;
}

PanelLayout ArresterLayout() {
  PanelLayout l;
  l.Width = 198;
  l.Height = 216;
  const auto& c = Choices.Arrester;
  l.Groups[4] = Rating("機器名", {"LA", "ZLA", "SA", "SD"}, c[4], {8, 20, 90, 75});
  l.Groups[1] = Rating("定格電圧", {"4.2kV", "8.4kV", "14kV", "28kV", "42kV", "70kV", "84kV"}, c[1], {105, 20, 80, 116});
  l.Groups[2] = Rating("定格電流", {"2.5kA", "5kA", "10kA"}, c[2], {105, 145, 80, 64});
  l.Groups[3] = Rating("個数文字", {"×1", "×2", "×3"}, c[3], {8, 100, 90, 64});
  l.OkBounds = {8, 170, 90, 40};
  l.CloseButtonLeft = 180;
  return l;
}

// The order of both lists carries meaning for CapacitorOk: voltages 1 and 4 use the capacity as
// listed, 2 and 5 read kCapacity3510, 3 and 6 read kCapacity3790. Both tables have 12 entries in
// the order of the capacities here.
PanelLayout CapacitorLayout() {
  PanelLayout l;
  l.Width = 200;
  l.Height = 235;
  const auto& c = Choices.Capacitor;
  l.Groups[4] = Rating("設備容量",
                       {"SC10/12kvar", "SC15/18kvar", "SC20/24kvar", "SC25/30kvar", "SC30/36kvar", "SC50kvar",
                        "SC75kvar", "SC100kvar", "SC150kvar", "SC200kvar", "SC250kvar", "SC300kvar"},
                       c[4], {8, 30, 110, 200});
  l.Groups[4].Hint = "定格容量は電圧により\r\n自動計算されます";
  l.Groups[1] = Rating("定格電圧", {"3300V", "3510V", "3790V", "6600V", "7020V", "7590V"}, c[1], {120, 30, 75, 112});
  l.OkBounds = {120, 147, 75, 50};
  l.CloseButtonLeft = 145;
  l.Label3 = "名称";
  l.Edit4Shown = true;
  l.Edit4Bounds = {35, 4, 105, 0};
  return l;
}

PanelLayout ReactorLayout() {
  PanelLayout l;
  l.Width = 116;
  l.Height = 130;
  l.Groups[4] = Rating("SR", {"L=6%", "L=13%"}, Choices.Reactor[4], {8, 30, 100, 60});
  l.OkBounds = {8, 95, 50, 30};
  l.CloseButtonLeft = 94;
  l.Label3 = "             kvar";
  l.Edit4Shown = true;
  l.Edit4Bounds = {8, 4, 50, 0};
  return l;
}

PanelLayout IncomeLayout() {
  PanelLayout l;
  l.Width = 196;
  l.Height = 210;
  const auto& c = Choices.Income;
  l.Groups[4] = Rating("電力会社",
                       {"北海道電力", "東北電力", "東京電力", "中部電力", "北陸電力", "関西電力", "中国電力",
                        "四国電力", "九州電力", "沖縄電力"},
                       c[4], {8, 25, 100, 180});
  l.Groups[1] = Rating("電圧", {"6.6kV", "22kV", "33kV", "66kV", "77kV"}, c[1], {115, 25, 75, 90});
  l.Groups[2] = Rating("周波数", {"50Hz", "60Hz"}, c[2], {115, 115, 75, 50});
  l.OkBounds = {115, 168, 75, 35};
  l.CloseButtonLeft = 174;
  l.Label3 = "引込ライン";
  return l;
}

// Builds both transformer panels. The 14 capacities of either list stand in the order of the
// tables in GetTrSecondaryCtPrimaryText, and the three-phase secondary voltages 3 (440V) and 4
// (3300V) are the numbers it tests, so lists and tables must change together.
PanelLayout TransformerLayout(bool three) {
  PanelLayout l;
  l.Width = 220;
  l.Height = 370;
  l.Groups[9] = Group("LGR", {"無", "有"}, Choices.Lgr, {8, 337, 79, 28});
  l.Groups[10] = Group("LGR位置", {"左", "右"}, Choices.LgrSide, {89, 337, 79, 28});
  const auto& c = three ? Choices.ThreePhase : Choices.SinglePhase;
  if (three) {
    l.Groups[4] = Rating("TR容量",
                         {"TR3φ10kVA", "TR3φ20kVA", "TR3φ30kVA", "TR3φ50kVA", "TR3φ75kVA", "TR3φ100kVA",
                          "TR3φ150kVA", "TR3φ200kVA", "TR3φ250kVA", "TR3φ300kVA", "TR3φ400kVA", "TR3φ500kVA",
                          "TR3φ750kVA", "TR3φ1000kVA"},
                         c[4], {8, 30, 120, 216});
    l.Groups[1] = Rating("１次電圧", {"3300V", "6600V", "22000V"}, c[1], {132, 30, 83, 68});
    l.Groups[2] = Rating("２次電圧", {"105V", "210V", "440V", "3300V", "6600V"}, c[2], {132, 101, 83, 95});
    l.Groups[3] = Group("文字の位置", {"TRの右側", "TRの下側"}, Choices.TrTextPlace, {132, 199, 83, 47});
    l.Groups[5] = Group("２次側配線", {"なし", "MCCB", "ELCB"}, Choices.TrWiring, {8, 249, 75, 63});
    l.SpinHint = "低圧側の負荷回路数\r\n最大35回路";
    l.FormatTop = 270;
  } else {
    l.Groups[4] = Rating("TR容量",
                         {"TR1φ5kVA", "TR1φ10kVA", "TR1φ15kVA", "TR1φ20kVA", "TR1φ30kVA", "TR1φ50kVA", "TR1φ75kVA",
                          "TR1φ100kVA", "TR1φ150kVA", "TR1φ200kVA", "TR1φ250kVA", "TR1φ300kVA", "TR1φ400kVA",
                          "TR1φ500kVA"},
                         c[4], {8, 30, 120, 216});
    l.Groups[1] = Rating("１次電圧", {"3300V", "6600V"}, c[1], {132, 30, 83, 55});
    l.Groups[2] = Rating("２次電圧", {"210-105V", "105V", "210V", ""}, c[2], {132, 88, 83, 77});
    l.Groups[3] = Group("文字の位置", {"TRの右側", "TRの下側"}, Choices.TrTextPlace, {132, 168, 83, 47});
    l.Groups[5] = Group("２次側配線", {"なし", "MCCB", "ELB"}, Choices.TrWiring, {8, 249, 75, 57});
    l.SpinHint = "低圧側の負荷回路数\r\n最大23回路";
    l.FormatTop = 264;
  }
  // FormatTop is 270 for three-phase and 264 for single-phase, following the wiring group's height
  // of 63 or 57. The selection -1 preselects neither format.
  l.Groups[6] = Group("", {"縦書き", "横書き"}, -1, {85, l.FormatTop, 83, 42});
  l.Groups[6].Hint = "負荷リストのフォーマット";
  l.TransformerControls = true;
  l.OkBounds = {170, 246, 45, 119};
  l.CloseButtonLeft = 200;
  l.Label3 = "名称";
  l.Edit4Shown = true;
  l.Edit4Bounds = {35, 4, 150, 0};
  return l;
}

}  // namespace

// Has to run before TransformerOk: TwoCellTransformer makes it step up to the symbol's upper cell,
// and the variant picks the start of the earth wire in DrawTransformerLgr. A part in none of the
// lists leaves the variant as it was; TransformerOk sets it back to 0 when it is done.
void SetTransformerFlags(int p) {
  TwoCellTransformer = In(p, {153, 833, 154, 834, 157, 837, 156, 836, 155, 835});
  int& v = generators::Grounding.GroundingRouterVariant;
  if (In(p, {81, 84, 97, 100, 153, 833})) v = 1;
  else if (In(p, {82, 83, 98, 99, 154, 834})) v = 2;
  else if (In(p, {132, 157, 837})) v = 4;
  else if (In(p, {129, 156, 836})) v = 5;
  else if (In(p, {131, 155, 835})) v = 3;
  else if (In(p, {101, 102, 103})) v = 6;
}

// cap counts from 1, as in the capacity lists with their empty first item. Example: cap 6
// (100kVA), sec 3 (440V) and variant 1 give k440[5] = 200, while sec 2 (210V) gives kBase[5] =
// 400. Variant 3 ignores sec. A cap outside 1 to 14 or another variant gives an empty string.
std::string GetTrSecondaryCtPrimaryText(int cap, int sec, int variant) {
  static constexpr const char* kBase[14] = {"40",  "75",   "100",  "200",  "300",  "400",  "600",
                                            "750", "1000", "1200", "1500", "2000", "3000", "4000"};
  static constexpr const char* k440[14] = {"20",  "40",  "50",  "100", "150",  "200",  "300",
                                           "400", "500", "600", "750", "1000", "1500", "2000"};
  static constexpr const char* k3300[14] = {"2",  "4",  "5",  "10", "15",  "20",  "30",
                                            "40", "50", "60", "75", "100", "150", "200"};
  static constexpr const char* kSingle[14] = {"30",  "60",   "100",  "150",  "200",  "300",  "500",
                                              "600", "1000", "1200", "1500", "1800", "2400", "3000"};
  if (cap < 1 || cap > 14) return {};
  const size_t i = static_cast<size_t>(cap - 1);
  if (variant == 1 || variant == 2) return sec == 3 ? k440[i] : sec == 4 ? k3300[i] : kBase[i];
  if (variant == 3) return kSingle[i];
  return {};
}

PanelLayout LayoutOf(const std::string& kind) {
  PanelLayout l;
  if (kind == "CT") l = CtLayout();
  else if (kind == "ZCT") l = ZctLayout();
  else if (kind == "VT") l = VtLayout();
  else if (kind == "GVT") l = GvtLayout();
  else if (kind == "CABLE0" || kind == "CABLE1") l = CableLayout();
  else if (kind == "LBS" || kind == "PF") l = FusedSwitchLayout();
  else if (kind == "PC") l = CutoutLayout();
  else if (kind == "DS") l = DisconnectorLayout();
  else if (kind == "CB1" || kind == "CB2") l = BreakerLayout();
  else if (kind == "VS1" || kind == "VS2") l = SwitchLayout();
  else if (kind == "PAS") l = PasLayout();
  else if (kind == "LA") l = ArresterLayout();
  else if (kind == "SC") l = CapacitorLayout();
  else if (kind == "SR") l = ReactorLayout();
  else if (kind == "INCOME") l = IncomeLayout();
  else if (kind == "TR3" || kind == "TR1") l = TransformerLayout(kind == "TR3");
  else return l;
  // Set last because the builders return a fresh layout that would overwrite it. An unknown kind
  // has already returned with Kind blank and no groups.
  l.Kind = kind;
  return l;
}

// A panel that would cross the right or lower edge moves to the other side of the anchor, 40 away
// from it. With ax = 700, width 210 and a window 800 wide, 700 + 210 is too far, so Left becomes
// 700 - 40 - 210 = 450. The two directions are decided separately.
PanelRect ClampPanel(PanelRect r, int ax, int ay, int ww, int wh) {
  if (r.Left + r.Width > ww) r.Left = ax - 40 - r.Width;
  if (r.Top + r.Height > wh) r.Top = ay - 40 - r.Height;
  // Moved to the other side, a tall panel must not leave the window by
  // its top or left edge: its first lists could not be reached.
  r.Left = std::max(0, r.Left);
  r.Top = std::max(0, r.Top);
  return r;
}

// A zero in either anchor coordinate shifts the panel by bp in both directions and replaces the
// offset given to PAS. With ax = 0, ay = 300 and bp = 24 it starts at 24, 324 before the clamp.
PanelRect PlacePanel(const std::string& kind, int ax, int ay, int bp, int width, int height, int ww, int wh) {
  PanelRect r{ax, ay, width, height};
  if (kind == "PAS") {
    r.Left = ax + 60;
    r.Top = ay + 30;
  }
  if (ax == 0 || ay == 0) {
    r.Left = ax + bp;
    r.Top = ay + bp;
  }
  return ClampPanel(r, ax, ay, ww, wh);
}

// ------------------------------------------------------------ OK sections

namespace {

// The literals are UTF-8 while the text elements take Shift-JIS. The plain letters EB and LGR in
// DrawTransformerLgr go without this step because they are the same bytes in both.
std::string Cp(const std::string& utf8) { return sjis::FromUtf8(utf8); }

// The offsets count from the cell under BlockCursor, with 1200 units to a cell, so the cursor must
// stand on the right cell before the call.
void Text(int dx, int dy, const std::string& utf8) { freegeom::AppendFreeTextAtBlock(dx, dy, 6, 0, 0, Cp(utf8)); }

void Cursor(int column, int row) {
  BlockCursor.Column = column;
  BlockCursor.Row = row;
}

// An index outside the list, such as -1 for nothing chosen, gives an empty string, which simply
// drops out of the label.
std::string Item(const std::vector<std::string>& items, int i) {
  return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : std::string();
}

int PartAt(int s, int column, int row, int level) {
  return ValidCell(column, row) ? BlockGrid().Cell(s, level, column, row).Part : 0;
}

// Saves the current part and the cursor's column and row; Restore puts
// them back (the level is not saved).
struct Saved {
  int part = PartsBox.CurrentPart;
  int column = BlockCursor.Column, row = BlockCursor.Row;
  void Restore() const {
    PartsBox.CurrentPart = part;
    Cursor(column, row);
  }
};

// One call adds at most one step, when c lies beyond the used extent. The limits used here keep
// the result under 160 columns: limit 150 with step 10 ends at 149 + 10 = 159 at most, and 158
// with 2 at 157 + 2 = 159.
void GrowColumns(int s, int c, int limit, int by) {
  BlockExtent& e = UsedExtent(s);
  if (e.Column < c && e.Column < limit) e.Column += by;
}

// Looks up to four rows above the CT for breaker 2 and, separately, breaker 41, takes the nearest
// of each, and draws a coil beside it with a wire to the relay in column o. The coil of part 41
// stands 100 further right, so the two wires do not share one line. Example: a breaker in row 10
// and a CT in row 13 give a wire from y = 12900 down to 15700.
void TripCoil(int s, int c, int r, int o) {
  const int32_t colour = parts::Parts.SubLineSpec % 16;
  const int width = app::Live.SubLineWidth;
  auto draw = [&](int n, int d) {
    const int x = c * 1200 + d, y = n * 1200, t = r * 1200;
    freegeom::AppendFreeShapeEx(15, x + 850, y + 300, x + 1150, y + 600, x + 1000, y + 300, x + 1000, y + 600, colour,
                                0, 0, width, 1, 0);
    freegeom::AppendFreeShapeEx(15, x + 850, y + 600, x + 1150, y + 900, x + 1000, y + 600, x + 1000, y + 900, colour,
                                0, 0, width, 1, 0);
    freegeom::AppendFreeShape(1, x + 1000, y + 900, x + 1000, t + 100, colour, 0, 0, width, 1, 0);
    freegeom::AppendFreeShape(1, x + 1000, t + 100, o * 1200 + 600, t + 100, colour, 0, 0, width, 1, 0);
    freegeom::AppendFreeShape(1, o * 1200 + 600, t + 100, o * 1200 + 600, t + 300, colour, 0, 0, width, 1, 0);
  };
  for (int part : {2, 41})
    for (int n = r - 1; n >= r - 4; --n)
      if (PartAt(s, c, n, 0) == part) {
        draw(n, part == 2 ? 0 : 100);
        break;
      }
}

void CtOk(int w, const PanelReading& rd) {
  const PanelLayout l = CtLayout();
  const Saved saved;
  const int c = saved.column, r = saved.row;
  // A 0 entry has no companion part. Trip Coil (index 2) is drawn together with the OCR at index
  // 1, because its wire ends in the column where the OCR was placed; ticked without the OCR it
  // adds nothing. The test r >= 4 keeps the four rows searched inside the grid.
  static constexpr int kDevices[9] = {307, 385, 0, 339, 338, 344, 341, 349, 325};
  for (size_t i = 0; i < 9; ++i) {
    if (!rd.IsTicked(i) || kDevices[i] == 0) continue;
    PlaceCompanionRight(kDevices[i]);
    if (i == 1) {
      Text(650, 920, "OCR");
      if (r >= 4 && rd.IsTicked(2)) TripCoil(w, c, r, BlockCursor.Column);
    }
  }
  std::string ratio = Item(l.Groups[1].Items, rd.Index[1]);
  const int mult = rd.Index[2];
  // The zeros go in after the second digit, which also suits three-digit currents because they end
  // in zero: 75/5A times 10 becomes 750/5A, and 100/5A times 100 becomes 10000/5A.
  if (ratio.size() >= 2 && (mult == 1 || mult == 2)) ratio.insert(2, mult == 1 ? "0" : "00");
  const std::string rating = "CT" + Item(l.Groups[3].Items, rd.Index[3]) + "\r\n" + ratio;
  std::string current = ratio;
  // Leaves the primary current alone, so 750/5A is written as 750A beside the instrument.
  for (size_t at; (at = current.find("/5A")) != std::string::npos;) current.erase(at, 3);
  if (rd.IsTicked(7)) Text(970, 970, current + "A");
  // The companions have moved the cursor to the right. The ground route is drawn for the current
  // part and the rating text goes beside the CT itself, so both come after this.
  saved.Restore();
  if (app::Live.GroundingWiresDrawn) {
    const int p = saved.part;
    if (Between(p, 273, 278) || In(p, {297, 298})) Route(GroundingRouters.GroundCtCircleSymbol, w, c, r);
    else Route(GroundingRouters.GroundCtWindingSymbol, w, c, r);
  }
  Choices.CtRatio = rd.Index[1];
  Choices.CtMultiplier = rd.Index[2];
  Choices.CtCount = rd.Index[3];
  Text(1100, 1000, rating);
  GrowColumns(w, c, 150, 10);
}

void ZctOk(int w, const PanelReading& rd) {
  const Saved saved;
  const int c = saved.column, r = saved.row;
  const bool left = rd.Index[1] == 1;
  // For a relay on the left the symbol itself gets orientation code 4 and is redrawn before the
  // relay is placed one column to its left.
  if (left && ValidCell(c, r)) {
    BlockGrid().Cell(w, BlockCursor.Level, c, r).OrientationCode = 4;
    DrawBlockCell(c, r, w, 2);
  }
  // LGR and HGR share part 386 and differ in their text. With index 0 relay stays 0, and just the
  // ZCT label is written.
  int relay = 0;
  std::string text;
  switch (rd.Index[4]) {
    case 1: relay = 386, text = "LGR"; break;
    case 2: relay = 386, text = "HGR"; break;
    case 3: relay = 387, text = "DGR"; break;
    default: break;
  }
  if (relay) {
    if (left) PlaceCompanionAt(relay, -1, 0, 0, 0);
    else PlaceCompanionRight(relay);
    Text(650, 920, text);
  }
  saved.Restore();
  Choices.ZctRelayPosition = rd.Index[1];
  Choices.ZctRelay = rd.Index[4];
  Text(900, 1000, "ZCT");
  GrowColumns(w, c, 158, 2);
}

// Items 0 to 6 of the VT list (the GVT list starts with the same seven).
void VtSecondary(const PanelReading& rd, int r, bool gvt, int c) {
  // The ticked devices are placed in list order, each starting from where the one before left the
  // cursor, so the order of the cases is the order in the drawing.
  for (size_t i = 0; i <= 6; ++i) {
    if (!rd.IsTicked(i)) continue;
    switch (i) {
      case 0:
        // The GVT gets two parts 66, one to its right and one below. The cursor then goes to c +
        // 1, so that the next devices continue from the right-hand one. The lower one is why GvtOk
        // starts its own devices two rows down when item 0 is ticked.
        if (gvt) {
          Cursor(c, r);
          PlaceCompanionAt(66, 1, 0, 1, 0);
          Cursor(c, r);
          PlaceCompanionAt(66, 0, 1, 2, 0);
          Cursor(c + 1, r);
        } else {
          PlaceCompanionAt(66, 1, 0, 1, 0);
        }
        break;
      case 1: PlaceCompanionRight(306); break;
      case 2:
      case 3:
        // Part 235 goes on the main row and the relay one row above it. For items 2 to 5 the row
        // is set back to r at the end of the pass; otherwise the next device would start a row too
        // high.
        PlaceCompanionAt(235, 1, 0, 2, 0);
        PlaceCompanionAt(i == 2 ? 388 : 389, 0, -1, 0, 3);
        Text(650, 1220, i == 2 ? "UVR" : "OVR");
        break;
      case 4:
        PlaceCompanionAt(235, 1, 0, 2, 0);
        PlaceCompanionAt(342, 0, -1, 3, 3);
        break;
      case 5:
        PlaceCompanionAt(235, 1, 0, 2, 0);
        PlaceCompanionAt(348, 0, -1, 0, 3);
        break;
      case 6: PlaceCompanionRight(333); break;
      default: break;
    }
    if (i >= 2 && i <= 5) BlockCursor.Row = r;
  }
}

void VtOk(int w, const PanelReading& rd) {
  const PanelLayout l = VtLayout();
  const Saved saved;
  const int c = saved.column, r = saved.row;
  VtSecondary(rd, r, false, c);
  const std::string rating = "VT" + Item(l.Groups[3].Items, rd.Index[3]) + "\r\n" + Item(l.Groups[1].Items, rd.Index[1]);
  // Indexed like the VT ratio list: ratio 3 (6600/110V) with item 6 ticked writes 9000V. Item 6 is
  // the last one placed, so before Restore the cursor is still on its device.
  static const char* kScale[8] = {"", "600", "4500", "9000", "30000", "45000", "80000", "90000"};
  const int ri = rd.Index[1];
  if (rd.IsTicked(6)) Text(970, 970, std::string(ri >= 0 && ri < 8 ? kScale[ri] : "") + "V");
  saved.Restore();
  if (app::Live.GroundingWiresDrawn) {
    const int p = saved.part;
    if (In(p, {241, 245})) Route(GroundingRouters.GroundVtCircleSymbol, w, c, r);
    else Route(GroundingRouters.GroundVtWindingSymbol, w, c, r);
  }
  Choices.VtRatio = rd.Index[1];
  Choices.VtCount = rd.Index[3];
  Text(1300, 900, rating);
  GrowColumns(w, c, 150, 10);
}

void GvtOk(int w, const PanelReading& rd) {
  const PanelLayout l = GvtLayout();
  const Saved saved;
  const int c = saved.column, r = saved.row;
  VtSecondary(rd, r, true, c);
  // First row for the devices under the GVT, one lower when the part 66 of item 0 takes the row
  // below the symbol. With r = 20 and items 0 and 1 ticked, b is 22, part 306 goes there and the
  // next device takes row 23.
  const int b = rd.IsTicked(0) ? r + 2 : r + 1;
  Cursor(c, b);
  if (rd.IsTicked(1)) {
    PlaceCompanionAt(306, 0, 0, 3, 0);
    BlockCursor.Row += 1;
  }
  if (rd.IsTicked(8)) {
    PlaceCompanionAt(235, 0, 0, 3, 0);
    PlaceCompanionAt(390, 1, 0, 0, 0);
    Text(650, 900, "OVGR");
  }
  // Back to the column of the GVT, since placing the OVGR moved the cursor sideways.
  Cursor(c, rd.IsTicked(1) ? b + 1 : b);
  if (rd.IsTicked(9)) {
    // Level 1 is used because the same cell of level 0 may already hold the part 235 of the OVGR.
    // The used extent is raised to two levels for it, and the level is set back by hand because
    // Saved does not keep it.
    BlockCursor.Level = 1;
    PlaceCompanionAt(235, 0, 0, 1, 0);
    UsedExtent(w).Level = std::max(UsedExtent(w).Level, 2);
    BlockCursor.Level = 0;
    PlaceCompanionAt(247, -1, 0, 3, 0);
    Text(650, 800, "R");
    BlockCursor.Column = c;
  }
  // One row lower when the OVGR or the resistor has taken this cell, otherwise in the cell itself.
  if (rd.IsTicked(10)) PlaceCompanionAt(272, 0, rd.IsTicked(8) || rd.IsTicked(9) ? 1 : 0, 1, 0);
  const int x = (c - 2) * 1200, y = r * 1200, e = rd.Index[1] >= 4 ? 200 : 0;
  struct Seg {
    int kind, x1, y1, x2, y2;
  };
  // Strokes of the voltage ratio: three fraction bars, two slashes and two root signs, completed
  // by the 3s of the text written below. A 6600V primary with a 190V tertiary reads 6600 over root
  // 3, 110 over root 3 and 190 over 3. From index 4 (33000V) on, the first bar reaches 200 further
  // left.
  const Seg segs[] = {
      {1, x - 200 - e, y + 820, x + 600, y + 820},  {1, x + 800, y + 820, x + 1400, y + 820},
      {1, x + 1700, y + 820, x + 2300, y + 820},    {2, x + 770, y + 450, x + 615, y + 1230},
      {2, x + 1610, y + 450, x + 1455, y + 1230},   {2, x - 235, y + 1075, x - 165, y + 1220},
      {2, x - 165, y + 1220, x - 70, y + 875},      {1, x - 75, y + 875, x + 195, y + 875},
      {2, x + 850, y + 1075, x + 920, y + 1220},    {2, x + 920, y + 1220, x + 1015, y + 875},
      {1, x + 1010, y + 875, x + 1280, y + 875},
  };
  for (const Seg& g : segs) freegeom::AppendFreeShape(g.kind, g.x1, g.y1, g.x2, g.y2, 0, 0, 0, 2, 1, 0);
  saved.Restore();
  if (app::Live.GroundingWiresDrawn && In(saved.part, {255, 263, 264, 266, 831}))
    Route(GroundingRouters.GroundGvt, w, c, r);
  Text(-2600, 880, " 3     3    3");
  Choices.GvtPrimary = rd.Index[1];
  Choices.GvtTertiary = rd.Index[2];
  std::string primary = Item(l.Groups[1].Items, rd.Index[1]);
  primary.erase(std::remove(primary.begin(), primary.end(), 'V'), primary.end());
  const std::string rating = "GVT\r\n" + primary + "  110  " + Item(l.Groups[2].Items, rd.Index[2]);
  const int pi = rd.Index[1];
  // The text starts further left as the index rises: index 0 at -2440, 1 to 3 at -2640, and 4 and
  // up at -2840, in step with the longer first bar.
  Text(pi <= 0 ? -2440 : pi <= 3 ? -2640 : -2840, 100, rating);
  GrowColumns(w, c, 150, 10);
  BlockExtent& ext = UsedExtent(w);
  // The devices hang below the symbol, so the rows grow too; 101 + 10 = 111 is the highest result
  // and stays within 112 rows.
  if (ext.Row < r && ext.Row < 102) ext.Row += 10;
}

// Builds one line such as 6kVCVT38sq50m from voltage, type, size and the typed length. For CABLE0
// the position comes from CableRun, so it has to describe the join that opened the panel.
void CableOk(const PanelReading& rd) {
  const PanelLayout l = CableLayout();
  std::string label = Item(l.Groups[1].Items, rd.Index[1]) + Item(l.Groups[4].Items, rd.Index[4]) +
                      Item(l.Groups[2].Items, rd.Index[2]);
  if (!rd.Edit4.empty()) label += rd.Edit4 + "m";
  const int c = BlockCursor.Column, r = BlockCursor.Row;
  int dx = 1000, dy = 200;
  if (DeviceKind == "CABLE0") {
    if (CableRun.Direction == 0 || CableRun.Direction == 1) {
      dx = CableRun.Dx * 1200 + 800;
      dy = CableRun.Dy * 1200 + 1600;
      // Example: a join upwards over k = 4 from row 20 has Dy = -4, and the leader line lies in
      // row 17, the first one below the upper head: (20 - 4 + 1) * 1200 + 850 = 21250. The label
      // offset of -3200 starts the text 450 above that line.
      const int y = (r + CableRun.Dy + 1) * 1200 + 850;
      freegeom::AppendFreeShape(1, c * 1200 + 600, y, c * 1200 + 3600, y, 0, 0, 0, 2, 1, 0);
    } else {
      // A run to the left has Dx = -k and one to the right has 0, so either way the label starts
      // at the first cell after the left-hand head.
      dx = CableRun.Dx * 1200 + 1200;
      dy = CableRun.Dy * 1200 + 100;
    }
  } else {
    freegeom::AppendFreeShape(1, c * 1200 + 600, r * 1200 + 600, c * 1200 + 3600, r * 1200 + 600, 0, 0, 0, 2, 1, 0);
  }
  Choices.CableVoltage = rd.Index[1];
  Choices.CableSize = rd.Index[2];
  Choices.CableType = rd.Index[4];
  Text(dx, dy, label);
}

// item(RadioGroup n) of a layout, and whether its list is chosen (not on
// the empty item 0).
struct Picks {
  const PanelLayout& l;
  const PanelReading& rd;
  // The block:: prefix is needed because this member hides the free function of the same name.
  // Layout and reading share the group number, so l has to be the layout of the panel that was
  // read.
  std::string Item(int n) const { return block::Item(l.Groups[static_cast<size_t>(n)].Items, rd.Index[static_cast<size_t>(n)]); }
  bool Chosen(int n) const { return rd.Index[static_cast<size_t>(n)] > 0; }
  // The voltage and current lines; dy by how many there are.
  int Lines(std::string& text) const {
    // More lines start the label higher: no line gives 400, one gives 200, two give 100. The added
    // text begins with a line break, so what the caller built before stays the first line.
    if (Chosen(1) && Chosen(2)) {
      text += "\r\n" + Item(1) + "\r\n" + Item(2);
      return 100;
    }
    if (Chosen(2)) text += "\r\n" + Item(2);
    else if (Chosen(1)) text += "\r\n" + Item(1);
    else return 400;
    return 200;
  }
  void Keep(std::array<int, 5>& into, std::initializer_list<int> groups) const {
    for (int n : groups) into[static_cast<size_t>(n)] = rd.Index[static_cast<size_t>(n)];
  }
};

std::string Edit4Prefix(const PanelReading& rd) { return rd.Edit4.empty() ? std::string() : rd.Edit4 + "\r\n"; }

// Serves ten kinds. A branch builds the label and its offset and stores the choices, with a ground
// route for the kinds that have one; the label itself is written once at the end, after Restore.
void SwitchOk(int w, const std::string& k, const PanelReading& rd) {
  const Saved saved;
  const int c = saved.column, r = saved.row, p = saved.part;
  const bool grounding = app::Live.GroundingWiresDrawn;
  auto& g = generators::Grounding;
  std::string text;
  int dx = 1200, dy = 400;
  if (k == "DS" || k == "CB1" || k == "CB2") {
    const PanelLayout l = k == "DS" ? DisconnectorLayout() : BreakerLayout();
    const Picks x{l, rd};
    text = Edit4Prefix(rd) + x.Item(4) + (k == "DS" ? x.Item(3) : std::string());
    dy = x.Lines(text);
    if (k == "DS") x.Keep(Choices.Disconnector, {1, 2, 3, 4});
    else x.Keep(Choices.Breaker, {1, 2, 4});
    if (grounding) {
      // Route takes no argument for the variant, so it is set in the shared state just before the
      // call: 3 for the disconnectors, 1 for part 2, 2 for part 41 and 0 for other breakers.
      g.GroundingRouterVariant = In(p, {1, 33, 881}) ? 3 : p == 2 ? 1 : p == 41 ? 2 : 0;
      Route(GroundingRouters.GroundSwitchingDevice, w, c, r);
    }
  } else if (k == "LBS" || k == "PF") {
    const PanelLayout l = FusedSwitchLayout();
    const Picks x{l, rd};
    // dy starts at 400 and goes up with the text: 200 for a device number, 200 for the voltage,
    // 100 for the fuse line. With all three present the label starts at 400 - 200 - 200 - 100 =
    // -100.
    if (!rd.Edit4.empty()) {
      text = rd.Edit4 + "\r\n";
      dy -= 200;
    }
    text += k + "\r\n";
    if (x.Chosen(4)) {
      dy -= 200;
      text += x.Item(4) + "\r\n";
    }
    if (x.Chosen(1)) text += "G:" + x.Item(1) + "A ";
    if (x.Chosen(2)) text += "T:" + x.Item(2) + "A ";
    if (x.Chosen(3)) text += "C:" + x.Item(3) + "A";
    if (x.Chosen(1) || x.Chosen(2) || x.Chosen(3)) dy -= 100;
    if (grounding) Route(GroundingRouters.GroundFusedSwitch, w, c, r);
    x.Keep(Choices.FusedSwitch, {1, 2, 3, 4});
  } else if (k == "PC") {
    const PanelLayout l = CutoutLayout();
    const Picks x{l, rd};
    text = "PC\r\n";
    // A typed current wins over the list. The list items already end in A, so the letter is added
    // to the typed one alone: 25 gives F:25A, and the item 20A gives F:20A.
    if (!rd.Edit4.empty()) {
      text += "F:" + rd.Edit4 + "A";
      dy = 200;
    } else if (x.Chosen(1)) {
      text += "F:" + x.Item(1);
      dy = 300;
    }
    x.Keep(Choices.Cutout, {1});
  } else if (k == "VS1" || k == "VS2") {
    const PanelLayout l = SwitchLayout();
    const Picks x{l, rd};
    text = Edit4Prefix(rd) + x.Item(4);
    dy = x.Lines(text);
    if (grounding) {
      g.GroundingRouterVariant = k == "VS1" ? 1 : 2;
      Route(GroundingRouters.GroundVacuumSwitch, w, c, r);
    }
    x.Keep(Choices.Switch, {1, 2, 4});
  } else if (k == "PAS") {
    const PanelLayout l = PasLayout();
    const Picks x{l, rd};
    text = x.Item(4);
    if (Between(p, 401, 412) || Between(p, 425, 448)) dx = 2000, dy = 1000;
    else if (Between(p, 413, 424) || Between(p, 449, 472)) dx = 2000, dy = 0;
    else if (Between(p, 8001, 8012) || Between(p, 8025, 8048)) dx = 1650, dy = 700;
    else dx = 1650, dy = 0;
    // Called for its text alone; the offset it returns is dropped because the part's range has
    // already fixed dy above.
    x.Lines(text);
    if (grounding) Route(GroundingRouters.GroundZctSet, w, c, r, Between(p, 8001, 8072) ? 1 : 0);
    x.Keep(Choices.Pas, {1, 2, 4});
  } else if (k == "LA") {
    const PanelLayout l = ArresterLayout();
    const Picks x{l, rd};
    text = x.Item(4) + x.Item(3);
    dy = x.Lines(text);
    x.Keep(Choices.Arrester, {1, 2, 3, 4});
  }
  saved.Restore();
  Text(dx, dy, text);
}

// The capacity written for the rated voltages other than the nominal ones.
constexpr const char* kCapacity3510[12] = {"10.5/12.8kvar", "16.0/19.1kvar", "21.3/25.5kvar", "26.6/31.9kvar",
                                           "31.9/38.3kvar", "53.2kvar",      "79.8kvar",      "106kvar",
                                           "160kvar",       "213kvar",       "266kvar",       "319kvar"};
constexpr const char* kCapacity3790[12] = {"11.5/13.8kvar", "17.2/20.7kvar", "23.0/27.6kvar", "28.7/34.5kvar",
                                           "34.5/41.4kvar", "57.5kvar",      "86.2kvar",      "115kvar",
                                           "172kvar",       "230kvar",       "287kvar",       "345kvar"};

void CapacitorOk(int w, const std::string& k, const PanelReading& rd) {
  const bool grounding = app::Live.GroundingWiresDrawn;
  if (k == "INCOME") {
    const PanelLayout l = IncomeLayout();
    const Picks x{l, rd};
    std::string text = x.Item(4);
    // Example: a supplier, 6.6kV and 50Hz give the supplier's name followed by 3φ3w6.6kV50Hz,
    // moved left by 1200 + 600 = 1800. A frequency chosen without a voltage is not written.
    if (x.Chosen(1)) text += "3φ3w" + x.Item(1) + x.Item(2);
    int dx = x.Chosen(4) ? -1200 : 0;
    if (x.Chosen(2)) dx -= 600;
    if (!x.Chosen(1) && !x.Chosen(2)) dx = 0;
    freegeom::AppendFreeTextAtBlock(dx, -600, 7, 0, 0, Cp(text));
    x.Keep(Choices.Income, {1, 2, 4});
    return;
  }
  const Saved saved;
  const int c = saved.column, r = saved.row, p = saved.part;
  std::string text;
  int dx = 1200, dy = 400;
  if (k == "SC") {
    const PanelLayout l = CapacitorLayout();
    const Picks x{l, rd};
    text = Edit4Prefix(rd);
    const int v = rd.Index[1], cap = rd.Index[4];
    std::string capacity;
    // Example: v = 5 (7020V) and cap = 6 (SC50kvar) read kCapacity3510[5], 53.2kvar. With voltage
    // or capacity not stated, capacity stays empty. The range test also guards the table index cap
    // - 1.
    if (cap >= 1 && cap <= 12) {
      if (v == 1 || v == 4) capacity = x.Item(4);
      else if (v == 2 || v == 5) capacity = kCapacity3510[cap - 1];
      else if (v == 3 || v == 6) capacity = kCapacity3790[cap - 1];
    }
    text += capacity + "\r\n" + x.Item(1);
    if (grounding) Route(GroundingRouters.GroundCapacitor, w, c, r, BlockCursor.Level);
    dx = 50;
    dy = In(p, {163, 1006}) ? 1400 : 1200;
    x.Keep(Choices.Capacitor, {1, 4});
  } else {
    const PanelLayout l = ReactorLayout();
    const Picks x{l, rd};
    text = "SR";
    if (x.Chosen(4)) text += "\r\n" + x.Item(4);
    if (!rd.Edit4.empty()) text += "\r\n" + rd.Edit4 + "kvar";
    // An extra line moves the label up by 200, so ratio and kvar together give 400 - 400 = 0.
    dy = 400 - 200 * (int{x.Chosen(4)} + int{!rd.Edit4.empty()});
    if (grounding) Route(GroundingRouters.GroundReactor, w, c, r);
    x.Keep(Choices.Reactor, {4});
  }
  saved.Restore();
  Text(dx, dy, text);
}

// The ground relay set (or the class-B earth label) of the transformer at
// the cursor. Its elements carry line style 360 while they are made.
void DrawTransformerLgr(int w, const PanelReading& rd, int wiring, std::vector<int>& marked) {
  const int mode = generators::Grounding.GroundingRouterVariant;
  // Leaves before anything is drawn when the variant names no transformer form. It also keeps mode
  // a valid index into the seven rows of kLeft below.
  if ((DeviceKind != "TR3" && DeviceKind != "TR1") || mode < 1 || mode > 6) return;
  const int part = PartsBox.CurrentPart;
  const int c = BlockCursor.Column, r = BlockCursor.Row;
  const int x = 1200 * c, y = 1200 * r;
  const int width = app::Live.GroundingWidth;
  // Takes the last element of the surface, so it must directly follow a successful append; a
  // failed one would mark an older element. The index is kept so that TransformerOk can take the
  // style off again.
  auto mark = [&] {
    const int i = freedata::FreeDataStore.ElementCount[static_cast<size_t>(w)] - 1;
    freedata::FreeDataStore.At(w, i).LineStyle = 360;
    marked.push_back(i);
  };
  auto shape = [&](int kind, int x1, int y1, int x2, int y2) {
    if (freegeom::AppendFreeShape(kind, x1, y1, x2, y2, 0, 0, 0, width, 1, 0)) mark();
  };
  auto dot = [&](int px, int py) {
    if (freegeom::AppendFreeShapeEx(5, px, py, px, py, 0, 0, 6, 80, 0, 0, 0, width, 1, 0)) mark();
  };
  auto text = [&](int px, int py, const char* t) {
    if (freegeom::AppendFreeText(px, py, 6, 96, 0, 0, t)) mark();
  };
  const bool lgr = rd.Index[9] == 1;
  const int side = rd.Index[10];
  // Without a relay the EB label depends on the ground wire setting. With one, the relay set
  // brings its own EB text whatever that setting is, and a side other than 0 or 1 draws nothing.
  if (!lgr) {
    if (app::Live.GroundingWiresDrawn) text(x - 900, y + 2850, "EB");
  } else if (side == 0 || side == 1) {
    const bool right = side == 1;
    const int s = right ? 1 : -1;
    PlaceCompanionAt(287, 0 + s, 2, right ? 0 : 4, 9);
    // The offsets count from the cursor, which a placement moves, so it is put back before the
    // next one; otherwise the offsets would add up.
    Cursor(c, r);
    PlaceCompanionAt(386, 2 * s, 2, 0, 9);
    Cursor(c, r);
    if (wiring > 0) PlaceCompanionAt(226, 0, 2, 0, 0);
    Cursor(c, r + 1);
    // Start of the earth wire in the symbol for each mode, given for the left side; the right side
    // mirrors x within the 1200 wide cell. Mode 1 starts at x + 420 on the left and at x + 1200 -
    // 420 = x + 780 on the right, both at y + 1750.
    static constexpr int kLeft[7][2] = {{0, 0}, {420, 1750}, {600, 1630}, {400, 1650}, {600, 1820}, {430, 1780}, {600, 1050}};
    const int nx = x + (right ? 1200 - kLeft[mode][0] : kLeft[mode][0]), ny = y + kLeft[mode][1];
    const int bx = right ? x + 1800 : x - 600;
    shape(2, nx, ny, bx, y + 2100);
    dot(nx, ny);
    shape(1, bx, y + 2100, bx, y + 3300);
    shape(1, right ? x + 2100 : x - 900, y + 3300, right ? x + 1500 : x - 300, y + 3300);
    dot(bx, y + 3300);
    text(right ? x + 1500 : x - 900, y + 3450, "EB");
    text(right ? x + 2500 : x - 2400, y + 1740, "LGR");
  }
  // Placing companions replaces the current part, and TransformerOk routes the transformer's
  // ground wires next.
  PartsBox.CurrentPart = part;
}

void TransformerOk(int w, const std::string& k, const PanelReading& rd) {
  // Read before the first append, so that GenerateTrSecondaryCircuits can tell the elements of
  // this OK from the earlier ones.
  const int noted = freedata::FreeDataStore.ElementCount[static_cast<size_t>(w)];
  const bool three = k == "TR3";
  const PanelLayout l = TransformerLayout(three);
  const Picks x{l, rd};
  // A two-cell symbol in row 0 has no reference block above it.
  if (TwoCellTransformer && BlockCursor.Row > 0) BlockCursor.Row -= 1;
  // Saved after the step up, so from here on c and r mean the upper cell of a two-cell symbol.
  const Saved saved;
  const int c = saved.column, r = saved.row;
  std::string text = Edit4Prefix(rd) + x.Item(4);
  if (x.Chosen(1) && x.Chosen(2)) text += "\r\n" + x.Item(1) + "/" + x.Item(2);
  const int wiring = rd.Index[5];
  const bool secondary = wiring == 1 || wiring == 2;
  // With MCCB or earth leakage breaker wiring the text goes to the right of the symbol whatever
  // was chosen, and this forced value is also the one stored in Choices.
  const int place = secondary ? 0 : rd.Index[3];
  if (place == 1) Text(0, 2600, text);
  else Text(1300, 800, text);
  x.Keep(three ? Choices.ThreePhase : Choices.SinglePhase, {1, 2, 4});
  Choices.TrTextPlace = place;
  Choices.TrWiring = rd.Index[5];
  Choices.Lgr = rd.Index[9];
  Choices.LgrSide = rd.Index[10];
  BlockCursor.Row = r;
  std::vector<int> marked;
  DrawTransformerLgr(w, rd, wiring, marked);
  if (app::Live.GroundingWiresDrawn) {
    auto& g = generators::Grounding;
    // Raised for this one Route call and lowered after it, so that ground routes drawn elsewhere
    // do not take over the relay side chosen in this panel.
    g.PanelLgrQuery = true;
    g.PanelLgrRight = rd.Index[9] == 1 && rd.Index[10] == 1;
    Route(three ? GroundingRouters.GroundThreePhaseTransformer : GroundingRouters.GroundSinglePhaseTransformer, w, c,
          r);
    g.PanelLgrQuery = false;
  }
  // The relay set and the ground route both depend on the variant from SetTransformerFlags, so it
  // is cleared after them and not before.
  generators::Grounding.GroundingRouterVariant = 0;
  PartsBox.CurrentPart = saved.part;
  BlockCursor.Column = c;
  if (secondary) {
    // The relay set still carries its marks at this point, which keeps it out of the circuits'
    // group; clearing them earlier would pull it in.
    int count = rd.CircuitCount;
    GenerateTrSecondaryCircuits(w, noted, Cp(rd.Edit6), count);
    return;
  }
  // The relay set's marks only keep it out of the secondary circuits' group.
  for (int i : marked) freedata::FreeDataStore.At(w, i).LineStyle = 0;
}

void WriteOkSnapshot(int w, int first) {
  undo::History& u = undo::UndoStore;
  // Below the threshold of selected elements no snapshot is written. first is the element count
  // from before the OK, which is the index where its own elements begin.
  if (freeinput::Free.SelectedCount < u.SnapshotThreshold) return;
  undo::PushSnapshot(undo::OpSnapAppended, w, 2, first, nullptr);
}

}  // namespace

void RunDetailPanelOk(int w, const PanelReading& rd) {
  if (!sheets::ValidSurface(w)) return;
  sheets::CurrentSurface() = w;
  sheets::Doc(w).Modified = true;
  // Must be read before a section appends anything, since WriteOkSnapshot takes it as the start of
  // the new elements.
  const int first = freedata::FreeDataStore.Allocated() ? freedata::FreeDataStore.ElementCount[static_cast<size_t>(w)] : 1;
  // Held while the sections place their companions, so that the records stay in one open group.
  // EndUndoGroup then closes it once, after the snapshot, and a single undo takes back the whole
  // OK.
  HoldUndoGroup = true;
  // A reference to the shared value, not a copy. DeviceKind has to stay the same while a section
  // runs, also because RunPlacementLabels reads it to decide whether a relay still needs its
  // label.
  const std::string& k = DeviceKind;
  if (k == "CT") CtOk(w, rd);
  if (k == "ZCT") ZctOk(w, rd);
  if (k == "CABLE0" || k == "CABLE1") CableOk(rd);
  if (k == "VT") VtOk(w, rd);
  if (k == "GVT") GvtOk(w, rd);
  if (k == "SC" || k == "SR" || k == "INCOME") CapacitorOk(w, k, rd);
  if (k == "TR3" || k == "TR1") TransformerOk(w, k, rd);
  for (const char* sw : {"CB1", "CB2", "DS", "LBS", "PF", "PC", "VS1", "VS2", "PAS", "LA"})
    if (k == sw) SwitchOk(w, k, rd);
  HoldUndoGroup = false;
  WriteOkSnapshot(w, first);
  undo::EndUndoGroup();
  if (undo::UndoStore.UndoTop > 1) undo::EnableUndoUi();
  BlockExtent& e = UsedExtent(w);
  // Keeps free rows below the cursor; the highest result is 109 + 2 = 111.
  if (e.Row <= BlockCursor.Row && e.Row < 110) e.Row += 2;
}

// ------------------------------------------------------------ labels

bool RunPlacementLabels(int w) {
  // Surfaces other than 1 get no labels. True comes back for the cable parts at the end alone,
  // with DeviceKind already set to CABLE1 for the panel; a part that was merely labelled returns
  // false.
  if (w != 1) return false;
  const int p = PartsBox.CurrentPart;
  const int c = BlockCursor.Column, r = BlockCursor.Row;
  struct Relay {
    int part;
    const char* text;
    const char* unlessA;
    const char* unlessB;
  };
  // unlessA and unlessB name the panels that write the relay's text themselves. Part 388 placed by
  // the VT panel gets UVR from VtSecondary, so a label from here would be a second one; placed on
  // its own, it is labelled here.
  static const Relay kRelays[] = {
      {381, "UFR", nullptr, nullptr}, {382, "OFR", nullptr, nullptr}, {386, "HGR", "ZCT", nullptr},
      {387, "DGR", "ZCT", nullptr},   {388, "UVR", "VT", "GVT"},      {389, "OVR", "VT", "GVT"},
      {390, "OVGR", "VT", "GVT"},     {391, "DfR", nullptr, nullptr}, {392, "PR", nullptr, nullptr},
      {393, "UPR", nullptr, nullptr}, {394, "RPR", nullptr, nullptr},
  };
  for (const Relay& x : kRelays)
    if (x.part == p) {
      if ((x.unlessA && DeviceKind == x.unlessA) || (x.unlessB && DeviceKind == x.unlessB)) return false;
      Text(650, 920, x.text);
      return false;
    }
  const bool grounding = app::Live.GroundingWiresDrawn;
  if (In(p, {353, 356, 359})) {
    Text(1200, -100, "VCT");
    if (grounding) Route(GroundingRouters.GroundVctWithMeter, 1, c, r);
  } else if (In(p, {369, 370, 371, 1037})) {
    Text(800, -400, "VCT");
    if (grounding) Route(GroundingRouters.GroundVct, 1, c, r);
  } else if (p == 372) {
    if (grounding) Route(GroundingRouters.GroundVctVariant, 1, c, r);
  } else if (In(p, {243, 246})) {
    // The text comes first, while the cursor is still on the symbol. The frame uses the c and r
    // read before the placements and spans two columns and one row, and CurrentPart goes back to p
    // because the companions replaced it.
    Text(1000, -400, "ZPD");
    PlaceCompanionRight(244);
    PlaceCompanionAt(173, -1, 1, 0, 0);
    freegeom::AppendFreeShape(3, c * 1200, r * 1200, (c + 2) * 1200, (r + 1) * 1200, 0, 0, 0, 2, 1, 0);
    PartsBox.CurrentPart = p;
  } else if (Between(p, 189, 192) || In(p, {840, 917, 918})) {
    DeviceKind = "CABLE1";
    return true;
  }
  return false;
}

}  // namespace block
