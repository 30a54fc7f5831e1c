// The user's own order of the parts box slots, and the box turned to a
// part's page.
#include "block/ui/parts_box.h"

#include "parts/parts_box_state.h"

#include <QLabel>
#include <QPushButton>

namespace block {

// Looks the part up in SlotMap and opens the category and page that hold the result: 800 numbers
// to a category, 80 to a page. For 2481, 2480 / 800 + 1 gives category 4, and 2480 % 800 = 80
// gives page 2. A mapped value outside 1..kLastSlot leaves category and page as they were.
void ShowPartInBox(int part) {
  PartsBoxState& b = PartsBox;
  if (part < 1 || part > kLastSlot) return;
  b.CurrentPart = b.SlotMap[static_cast<size_t>(part)];
  const int cp = b.CurrentPart;
  if (cp >= 1 && cp <= kLastSlot) {
    b.PartsCategory = (cp - 1) / 800 + 1;
    b.PartsPage = ((cp - 1) % 800) / 80 + 1;
  }
  SetPartsCategoryButton(b.PartsCategory);
  SetPartsPageButton(b.PartsPage);
  b.FramedSlot = cp;
  if (TForm2* f = PartsBoxForm()) f->FormPaint();
}


// ----------------------------------------------------------- rearrangement

void StartRearrangement() {
  if (PartsBox.RearrangeState != 0) return;
  PartsBox.RearrangeState = 1;
  if (TForm2* f = PartsBoxForm()) {
    f->Label2->setText(QStringLiteral("部品単位で配置換え中です\r\n配置換えをする部品相互を\r\nクリックしてください"));
    f->Panel4->show();
    f->BitBtn3->show();
  }
}

void EndRearrangement(bool eraseFrame) {
  PartsBoxState& b = PartsBox;
  // Must come before the state is cleared: state 2 is what tells that a first slot is framed.
  if (eraseFrame && b.RearrangeState == 2) FramePartsCell(b.PartsCategory, b.PartsPage, b.RearrangeFirst, 0);
  b.RearrangeState = 0;
  if (TForm2* f = PartsBoxForm()) {
    f->Panel4->hide();
    f->BitBtn1->hide();
    f->BitBtn2->hide();
    f->BitBtn3->hide();
  }
}

}  // namespace block
