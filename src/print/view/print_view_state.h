#pragma once
// State of the print view window (owner: the print view). The preview
// scale and page offset themselves are parts::PrintMapping's PreviewFactor
// and PreviewOffset, which every preview conversion reads.
namespace printview {

struct PrintViewState {
  double PreviewFactor = 1.0;  // printer pixels per 10 view pixels
  int ZoomState = 0;           // 1: the view keeps its own factor
  bool Again = false;          // show the view again (after a zoom)
  bool PrintNow = false;       // the view asked to print
  bool OverviewActive = false;
  bool FreeModeLayers = true;
  int PanelCount = 16;
  int Page = -1;
  int Group = 1;
  int ScreenHeight = 1080;     // the overview draws smaller on screens under 1000 pixels
};
inline PrintViewState View;

}  // namespace printview
