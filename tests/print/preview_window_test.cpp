// The print view as a user opens it from the File menu, showing curves,
// a picture fill and a closed region of the sheet: checked by the picture
// the window shows, at the view's own mapping of the sheet.
#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/render/image_cutout.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/message_box.h"
#include "print/ui/print_view.h"
#include "print/view/print_view_state.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

namespace {

freedata::FreeDataElement& Put(int i, uint8_t kind) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(1, i);
  e = freedata::BlankElement();
  e.Kind = kind;
  e.WidthIndex = 1;
  if (st.ElementCount[1] <= i) st.ElementCount[1] = i + 1;
  return e;
}

TEST(PreviewWindow, ShowsRegionsCurvesAndPicturesOfTheSheet) {
  screentest::PrepareProgram(plat::MbAnswer::Yes);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::Windows.Form1->FormShow({"korval2"});
  app::Windows.Form1->show();
  screentest::Settle();
  files::NewDocument();
  screentest::Settle();
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::CurrentSurface() = 1;
  freedata::Store& st = freedata::FreeDataStore;
  const freedata::FreeDataElement range = st.At(1, 0);  // the print range
  const int32_t ox = range.X1, oy = range.Y1;

  // A green region 5,000 units square with a 2,500-unit hole.
  freedata::FreeDataElement& h = Put(1, 180);
  h.X1 = ox + 2500, h.Y1 = oy + 2500, h.X2 = ox + 2500, h.Y2 = oy + 2500;
  h.Param1 = ox + 7500, h.Param2 = oy + 7500, h.LineStyle = 0x00FF00;
  freedata::FreeDataElement& r1 = Put(2, 181);
  r1.X1 = ox + 7500, r1.Y1 = oy + 2500, r1.X2 = ox + 7500, r1.Y2 = oy + 7500;
  r1.Param1 = ox + 2500, r1.Param2 = oy + 7500;
  Put(3, 182);
  Put(4, 183).X1 = ox + 3750, st.At(1, 4).Y1 = oy + 3750;
  freedata::FreeDataElement& r2 = Put(5, 184);
  r2.X1 = ox + 6250, r2.Y1 = oy + 3750, r2.X2 = ox + 6250, r2.Y2 = oy + 6250;
  r2.Param1 = ox + 3750, r2.Param2 = oy + 6250;
  Put(6, 185);
  // A red picture in a rectangle 5,000 units square below it.
  QImage pic(100, 100, QImage::Format_RGB32);
  pic.fill(qRgb(255, 0, 0));
  const QString root = testenv::ScratchDir("preview_window");
  app::App.AppDataFolder = root;
  freerender::ClearImageCache();
  ASSERT_TRUE(pic.save(root + "/pic.bmp", "BMP"));
  sheets::Doc(1).ImageName[7] = (root + "/pic.bmp").toStdString();
  sheets::Doc(1).ImageUsed[7] = 1;
  freedata::FreeDataElement& box = Put(7, 3);
  box.X1 = ox + 2500, box.Y1 = oy + 10000, box.X2 = ox + 7500, box.Y2 = oy + 15000;
  box.Param3 = 16, box.Param4 = 7, box.LineStyle = 120000000, box.Param5 = 120000000;  // scale 1.2: 2,500 units
  // A blue filled Bezier curve to the right.
  const int32_t pts[4][2] = {{10000, 2500}, {10000, 7500}, {15000, 7500}, {15000, 2500}};
  for (int k = 1; k <= 4; ++k) {
    freedata::FreeDataElement& v = Put(7 + k, 12);
    v.X1 = ox + pts[k - 1][0], v.Y1 = oy + pts[k - 1][1];
    v.Param1 = k, v.Param2 = 4;
  }
  st.At(1, 8).Param3 = 1;
  st.At(1, 9).Param3 = 0xFF0000;
  st.At(1, 10).Param3 = 1;  // closed

  bool checked = false;
  QTimer::singleShot(0, [&] {
    printui::TPrnViewForm* v = printui::PrintView();
    screentest::Settle();
    ASSERT_TRUE(v->isVisible());
    const QImage pic = v->Picture();
    const parts::PrintMappingState& m = parts::PrintMapping;
    auto at = [&](int64_t dx, int64_t dy) {
      const int64_t r = sheets::Doc(1).PrintRatio;
      const int x = static_cast<int>(m.PreviewOffsetX + (ox + dx - m.PrintRangeOriginX) * r / 1000 * m.PreviewFactorX / 10000);
      const int y = static_cast<int>(m.PreviewOffsetY + (oy + dy - m.PrintRangeOriginY) * r / 1000 * m.PreviewFactorY / 10000);
      return QColor(pic.pixel(x, y));
    };
    EXPECT_EQ(at(3000, 3000), QColor(0, 255, 0));     // the region
    EXPECT_EQ(at(5000, 5000), QColor(Qt::white));     // its hole
    EXPECT_EQ(at(3000, 10500), QColor(255, 0, 0));    // the picture inside the box
    EXPECT_EQ(at(7000, 14500), QColor(Qt::white));    // beyond the picture
    EXPECT_EQ(at(12500, 4500), QColor(0, 0, 255));    // inside the curve
    EXPECT_TRUE(screentest::ShowsOwnImage(v, pic));
    checked = true;
    v->SpeedButton1->click();
  });
  app::Windows.Form1->ToolButton33MouseMove();
  app::Windows.Form1->Item(QStringLiteral("PrintPreView"))->trigger();
  EXPECT_TRUE(checked);
}

}  // namespace
