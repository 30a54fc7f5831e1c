// Group B drawings written in C++. The three pie-chart grids of page 3 are
// the polar grids of group A page 8 (624, 632 and 640) under the name the
// parts box shows for the pie charts; those grids are C++ drawings, which a
// data drawing cannot "use", so the grids are drawn here and the name set
// afterwards.
#include "parts/code_drawings_group_b.h"
#include "parts/code_drawings_group_a.h"
#include "parts/part_state.h"
#include "platform/sjis.h"

#include <string>

namespace parts {

namespace {

const std::string& PieChartName() {
  static const std::string name = sjis::FromUtf8("円グラフ(BF変換→グループ化→拡大)");
  return name;
}

template <CodeDrawing Grid>
void PieChartGrid(OutputTarget t) {
  Grid(t);
  Parts.PartName = PieChartName();
}

}  // namespace

void RegisterGroupBCodeDrawings(PartLibrary& library) {
  library.AddCode(1038, PieChartGrid<Part624>);  // 30-degree spokes
  library.AddCode(1039, PieChartGrid<Part632>);  // 10-degree spokes
  library.AddCode(1040, PieChartGrid<Part640>);  // fine rings, 10-degree spokes
}

}  // namespace parts
