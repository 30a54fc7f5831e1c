/*
 * Builds the window with two trees of device names from a text resource and turns a selection into
 * the current part. DeviceTrees parses the resource once, on first use, and the TSelectTerm
 * constructor copies its nodes into tree widgets with the part number under Qt::UserRole. A change
 * of the current item reads that number back for DeviceNodeSelected, which leaves Free Mode and
 * has the parts box show the part.
 */
#include "block/ui/device_chooser.h"

#include "files/file_hooks.h"
#include "model/app_state.h"
#include "sheets/long_lived_windows.h"
#include "sheets/sheet_controller.h"
#include "model/block_state.h"
#include "free/block_mode/block_tools.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "free/input/free_input.h"
#include "platform/ui/window_roles.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Q_INIT_RESOURCE does not work inside a namespace, so this wrapper has to stay outside block.
static void InitBlockResources() { Q_INIT_RESOURCE(block_data); }

namespace block {

const std::vector<DeviceTree>& DeviceTrees() {
  static const std::vector<DeviceTree> trees = [] {
    InitBlockResources();
    std::vector<DeviceTree> out;
    QFile f(QStringLiteral(":/block/device_names.txt"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    for (const QString& line : lines) {
      if (line.isEmpty() || line.startsWith('#')) continue;
      if (line.startsWith('[')) {
        out.push_back({line.mid(1, line.size() - 2), {}});
        continue;
      }
      if (out.empty()) continue;
      // A node line is depth|part|caption: "1|345|X" gives depth 1, part 345 and caption "X". Only
      // the first two bars split, so a caption may hold more.
      const int a = line.indexOf('|'), b = line.indexOf('|', a + 1);
      if (a < 0 || b < 0) continue;
      const int depth = line.left(a).toInt();
      DeviceNode node{line.mid(b + 1), line.mid(a + 1, b - a - 1).toInt(), {}};
      std::vector<DeviceNode>* level = &out.back().nodes;
      // Each step goes down into the newest node of the level. It stops at an empty level, so a
      // line indented too deep lands on the deepest level there is.
      for (int d = 0; d < depth && !level->empty(); ++d) level = &level->back().children;
      level->push_back(std::move(node));
    }
    return out;
  }();
  return trees;
}

namespace {

void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<DeviceNode>& nodes) {
  for (const DeviceNode& n : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, n.caption);
    item->setData(0, Qt::UserRole, n.part);
    AddNodes(item, tree, n.children);
  }
}

}  // namespace

TSelectTerm::TSelectTerm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint) {
  setObjectName(QStringLiteral("SelectTerm"));
  plat::CloseOnEscape(this);
  setWindowTitle(QStringLiteral("部品選択"));
  setGeometry(190, 131, 204, 394);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 225));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(12);
  setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl1 = new QTabWidget(this);
  PageControl1->setTabPosition(QTabWidget::South);
  layout->addWidget(PageControl1);
  const std::vector<DeviceTree>& trees = DeviceTrees();
  QTreeWidget* views[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    auto* tree = new QTreeWidget(PageControl1);
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    if (i < static_cast<int>(trees.size())) {
      AddNodes(nullptr, tree, trees[static_cast<size_t>(i)].nodes);
      PageControl1->addTab(tree, trees[static_cast<size_t>(i)].tab);
    }
    connect(tree, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* cur, QTreeWidgetItem*) {
      // Losing the current item counts as part 0.
      DeviceNodeSelected(cur ? cur->data(0, Qt::UserRole).toInt() : 0);
    });
    views[i] = tree;
  }
  TreeView1 = views[0];
  TreeView2 = views[1];
  // The tab shown when the program ended last time ("STPC").
  const int page = app::App.PartChooserPage;
  // A stored page out of range falls back to tab 1. The connection comes after this, so the
  // fallback does not overwrite the stored page.
  PageControl1->setCurrentIndex(page >= 0 && page < PageControl1->count() ? page : 1);
  connect(PageControl1, &QTabWidget::currentChanged, this, [](int i) { app::App.PartChooserPage = i; });
}

void TSelectTerm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  raise();
}

void DeviceNodeSelected(int part) {
  if (sheets::CurrentSurface() < 1) sheets::CurrentSurface() = 1;
  freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
  LeaveFreeMode();
  BlockMode.PanMode = false;
  // A heading node carries part 0: Free Mode is still left, but the part picked before stays.
  if (part > 0) PartsBox.CurrentPart = part;
  ShowSelectedPart();
}

}  // namespace block
