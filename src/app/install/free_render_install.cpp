#include "app/install/free_render_install.h"

#include "block/block_hooks.h"
#include "files/file_hooks.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/render/bitmap_element.h"
#include "free/render/element_normalise.h"
#include "free/render/element_render.h"
#include "free/render/handle_marks.h"
#include "free/render/render_hooks.h"
#include "free/render/text_element.h"
#include "parts/part_hooks.h"
#include "sheets/sheet_window.h"
#include "tables/table_draw.h"
#include "text/free_text.h"

#include <QWidget>

namespace app {

void InstallFreeRenderHooks() {
  // The one character writer of every device replaces the part drawing's plain one.
  parts::Hook.DrawTextElement = [](int device, int kind, int x, int y, int w, int h, int style, int angle, int fill,
                                   int font, int32_t colour, int lead, int trail) {
    freerender::DrawTextElement(device, kind, x, y, w, h, style, angle, fill, font, colour, lead, trail);
  };
  files::Hook.NormaliseReadSheet = freerender::NormaliseSurface;
  // Table elements: cells, fills, borders and texts from the table code.
  freerender::Hook.RedrawTableWithSelection = [](int element, int s) { tables::DrawTableElement(element, s); };
  // Paragraph texts are laid out and drawn by the text code, in their own colour.
  // Turned, recoloured and mirrored images.
  freerender::Hook.PlaceOleContainer = [](int s, int slot, int x, int y, int w, int h, bool visible) {
    sheets::TActForm* f = sheets::SheetForm(s);
    if (!f || slot < 1 || slot > 5) return;
    QWidget* box = f->OleContainer[static_cast<size_t>(slot)];
    if (!box) return;
    if (visible) {
      box->setGeometry(x, y, w, h);
      box->show();
    } else {
      box->hide();
    }
  };
}

}  // namespace app
