// Image import: a file read by its content lands in the surface's work
// folder as a bitmap named by its image number, never beside the user's
// file, as one image element at the window's corner with its undo record;
// unreadable files and full sheets are refused with a message.
#include "exchange/image_import.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "undo/undo_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class ImageImport : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    sheets::Doc(1).LayerVisible.fill(1);
    freeinput::Free = freeinput::FreeModeState{};
    src = testenv::ScratchDir("photos");
    app::App.SurfaceWorkFolder[1] = testenv::ScratchDir("temp1");
    sheets::View(1) = sheets::SheetView{};
    sheets::View(1).OriginX = 12000;
    sheets::View(1).OriginY = 6000;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override { plat::SetMessageResponder(nullptr); }
  QString src;
  std::vector<QString> messages;
};

TEST_F(ImageImport, AJpegNamedPngBecomesABitmapInTheWorkFolder) {
  QImage img(640, 480, QImage::Format_RGB32);
  img.fill(Qt::green);
  // A JPEG under a misleading name: read by content.
  ASSERT_TRUE(img.save(src + "/plan.png", "JPG"));
  ASSERT_TRUE(exchange::ImportImageFile(1, src + "/plan.png"));
  ASSERT_EQ(Count(1), 2);
  const freedata::FreeDataElement& e = El(1, 1);
  EXPECT_EQ(e.Kind, 99);
  EXPECT_EQ((std::array{e.X1, e.Y1, e.X2, e.Y2}), (std::array{12000, 6000, 31200, 20400}));
  EXPECT_EQ(e.Param4, 0);
  EXPECT_TRUE(QFile::exists(app::App.SurfaceWorkFolder[1] + "/0plan.bmp"));
  EXPECT_EQ(QDir(src).entryList(QDir::Files), QStringList{QStringLiteral("plan.png")});
  EXPECT_EQ(QImage(sjis::ToUnicode(sheets::Doc(1).ImageName[0])).size(), QSize(640, 480));
  EXPECT_EQ(undo::UndoStore.UndoTop, 2);
  // A second import takes the next number.
  ASSERT_TRUE(exchange::ImportImageFile(1, src + "/plan.png"));
  EXPECT_EQ(El(1, 2).Param4, 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ImageImport, RefusalsSayWhy) {
  testenv::WriteBytes(src + "/notes.bmp", "not a picture");
  EXPECT_FALSE(exchange::ImportImageFile(1, src + "/notes.bmp"));
  // Too large for the sheet's coordinate range.
  QImage wide(40000, 2, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(src + "/wide.png"));
  EXPECT_FALSE(exchange::ImportImageFile(1, src + "/wide.png"));
  ASSERT_EQ(messages.size(), 2u);
  for (const QString& m : messages) EXPECT_TRUE(m.startsWith(QStringLiteral("画像ファイルを読み込めません。")));
  EXPECT_EQ(Count(1), 1);
  EXPECT_TRUE(QDir(app::App.SurfaceWorkFolder[1]).entryList(QDir::Files).isEmpty());
}

}  // namespace
