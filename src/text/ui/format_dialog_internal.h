#pragma once
// Helpers the pieces of the format dialog (format_dialog*.cpp) share: the
// texts and shape the arrow lists remember, the selection's last element,
// text, colour and number conversions, and the pictures and lists the
// dialog is built with. Not for callers outside those files.
#include <QColor>
#include <QComboBox>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include "model/element_store.h"

namespace textui {

QString U(const char* s);
extern QString ArrowLengthText, ArrowAngleText, BalloonRadiusText;
extern int RememberedArrowShape;
freedata::Store& St();
int Last(int s);
bool One();
const freedata::FreeDataElement* LastEl(int s);
QColor Qc(int32_t bgr);
std::optional<int> Whole(const QString& t);
bool In(int k, std::initializer_list<int> l);

QPixmap LinePicture(int kind);
QPixmap ArrowPicture(int kind);
QPixmap HeadPicture(int shape);
QPixmap EdgePicture(int pattern);
QComboBox* PictureList(QWidget* parent, const char* name, const std::function<QPixmap(int)>& pic, int n);
QComboBox* TextList(QWidget* parent, const char* name, const QStringList& items, bool editable);
QStringList Range(int from, int to, int step);
void FillColourList(QComboBox* c);
int BasicEntryOf(int32_t colour);

}  // namespace textui
