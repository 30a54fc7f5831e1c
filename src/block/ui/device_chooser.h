#pragma once
// The device-name part chooser (caption "部品選択"): two trees of device
// names, power-system symbols by initial letter and interior-wiring
// symbols by initial kana; choosing a named device makes its part the
// current part and turns the parts box to it.
#include <QString>
#include <QWidget>
#include <vector>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace block {

struct DeviceNode {
  QString caption;
  int part = 0;  // 0 none
  std::vector<DeviceNode> children;
};

struct DeviceTree {
  QString tab;
  std::vector<DeviceNode> nodes;
};

// The two trees as the program's data holds them.
const std::vector<DeviceTree>& DeviceTrees();

class TSelectTerm : public QWidget {
  Q_OBJECT
 public:
  TSelectTerm();
  QTabWidget* PageControl1 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QTreeWidget* TreeView2 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Selection change in either tree: Block Mode with that node's part.
void DeviceNodeSelected(int part);

}  // namespace block
