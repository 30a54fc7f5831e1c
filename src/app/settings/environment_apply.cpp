/*
 * Copies the stored environment settings into the live values, the sheet documents and the main
 * window's controls. Values outside their range are corrected in Environment itself on the way, so
 * that later readers see what the live copies hold. The plain copies come first, then the switch
 * functions, and last the controls, if a form is given.
 */
#include "app/settings/environment_apply.h"

#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/window/main_form.h"
#include "app/settings/setting_switches.h"
#include "model/surface_state.h"

#include <QComboBox>

#include <algorithm>

namespace app {

void ApplyEnvironmentAtStart(TMainForm* form) {
  EnvironmentSettings& e = Environment;
  LiveSettings& l = Live;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) {
    sheets::Doc(s).PaperCode = e.KPS;
    sheets::Doc(s).Orientation = e.KPO;
  }
  l.PrintOrientation = e.KPO;
  l.PaperFrameColor = e.KPDC;
  l.ZoomedLineWidth = e.KWON == 1;
  l.PrintWidthFollowsRatio = e.KPWON != 0;
  l.CurrentColor = e.KDPC;
  // Widths run 1..60; a stored width outside that is taken at the nearest end.
  e.KPW = std::clamp(e.KPW, 1, 60);
  l.CurrentWidth = e.KPW;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) {
    sheets::Doc(s).ScaleNumerator = e.KSN;
    sheets::Doc(s).ScaleDenominator = e.KSD;
  }
  l.CoordLineColor = e.KSDLC;
  l.CoordNumberColor = e.KSDMC;
  l.CoordOriginAnyPoint = e.KSI == 1;
  l.PrintCoordinates = e.KSP != 0;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) sheets::Doc(s).CoordOriginShown = e.KSDP != 0;
  // A background colour of 0 becomes white in the settings. This has to precede the choice below,
  // which may take one of the two.
  if (e.KA[19] == 0) e.KA[19] = 0xFFFFFF;
  if (e.KA[20] == 0) e.KA[20] = 0xFFFFFF;
  l.SheetBackgroundChoice = e.KA[18];
  // A choice other than 0, 1 or 2 leaves the live background colour as it was.
  if (e.KA[18] == 0) l.SheetBackgroundColor = 0xFFFFFF;
  else if (e.KA[18] == 1) l.SheetBackgroundColor = e.KA[19];
  else if (e.KA[18] == 2) l.SheetBackgroundColor = e.KA[20];
  App.NewTableRows = App.Hyo0;
  App.NewTableColumns = App.Hyo1;
  l.MainLineCode = e.BMC1;
  // The sub line colour is passed on negated, here and in each document: a BMC2 of 255 becomes
  // -255.
  l.SubLineCode = -e.BMC2;
  l.BlockTextColor = e.BMCM;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) {
    sheets::Doc(s).MainLineColor = e.BMC1;
    sheets::Doc(s).SubLineColor = -e.BMC2;
    sheets::Doc(s).BlockTextColor = e.BMCM;
    sheets::Doc(s).BlockTextFontCode = e.BMCMF;
  }
  l.TextCaretColor = e.BMCMW;
  l.MainLineWidth = e.BMC1W;
  l.SubLineWidth = e.BMC2W;
  l.PartsBoxFrames = e.BMPW != 0;
  l.DrawingAid = e.BAPM != 0;
  l.ShowSelectedPart = e.BPMD != 0;
  l.BlockSeparatorStyle = e.BMGD;
  l.MovingColor = e.FMCFB;
  l.FillColor = e.KA[11];
  l.GroundingColor = e.FMEC;
  l.GroundingWidth = e.FMEW;
  l.ShowMoveAmount = e.FMMV != 0;
  l.KeepRatio = e.FMHV != 0;
  // KA[8] works the other way round from the switches near it: 0 turns re-editing on.
  l.DblClickEditsText = e.KA[8] == 0;
  l.TextFont = e.FMTF;
  l.TextColor = e.FMTC;
  l.TextSize = e.FMTS;
  l.TextSpacing = e.FMTM;
  l.TextLineSpacing = e.FMTG;
  l.ProportionalAsFixed = e.KA[21] != 0;
  l.EscapeToFreeMode = e.KEW != 0;
  l.AutoBlockMode = e.KBW != 0;
  // Each side is corrected on its own: 80 by 600 becomes 500 by 600.
  if (e.KA[2] < 100) e.KA[2] = 500;
  if (e.KA[3] < 100) e.KA[3] = 400;
  App.PrintViewWidth = e.KA[2];
  App.PrintViewHeight = e.KA[3];
  if (e.KA[9] == 0) e.KA[9] = 3;
  l.NewFileSheets = e.KA[9];
  for (int p = 1; p <= 8; ++p) {
    l.FixedPenColor[p] = e.ExPEN[static_cast<size_t>(p - 1)];
    l.FixedPenWidth[p] = e.ExPW[static_cast<size_t>(p - 1)];
  }
  // Pen widths run 1..60: a stored width above 60 is taken as 60, a width
  // below 1 as the default 4.
  for (int& w : e.ExPW) w = w < 1 ? 4 : std::min(w, 60);
  // Copied again, because the first loop took the widths before the correction: a stored 75 now
  // arrives as 60 and a 0 as 4.
  for (int p = 1; p <= 8; ++p) l.FixedPenWidth[p] = e.ExPW[static_cast<size_t>(p - 1)];
  // The switches with their check marks everywhere.
  if (e.KWON == 1) ShowZoomedLineWidthOn();
  else ShowZoomedLineWidthOff();
  SetPrintWidthRatio(e.KPWON != 0 ? 1 : 0);
  SetOriginPickKind(e.KSI == 1 ? 1 : 0);
  ShowCoordinateScale(e.KSDP != 0);
  if (e.BAPM != 0) SetDrawingAidOn();
  else SetDrawingAidOff();
  if (e.BPMD != 0) ShowSelectedPartOn();
  else ShowSelectedPartOff();
  ShowBlockSeparatorMark(e.BMGD);
  SetMoveAmountDisplay(e.FMMV != 0 ? 1 : 0);
  SetProportionalTransform(e.FMHV != 0 ? 1 : 0);
  if (form) {
    form->PaintShape1(static_cast<uint32_t>(l.CurrentColor));
    // The list starts at width 1. The clamp further up keeps the index within 0..59.
    form->ComboBox5->setCurrentIndex(l.CurrentWidth - 1);
    // Blocked so that filling in the scale does not count as a change made by the user.
    QSignalBlocker b8(form->ComboBox8), b9(form->ComboBox9);
    form->ComboBox8->setEditText(QString::number(e.KSN));
    form->ComboBox9->setEditText(QString::number(e.KSD));
  }
}

}  // namespace app
