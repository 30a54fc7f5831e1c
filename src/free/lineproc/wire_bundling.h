#pragma once
// Wire bundling ("束線化"): selected parallel wires are brought to one
// selected line across them, the trunk, each with a quarter-circle or 45
// degree bend of radius R turning along the trunk.
namespace lineproc {

// The two settings of the drawing-tool palette's "束線化" page; they live
// for the session and are not saved.
struct BundlingSettings {
  int BundlingDirection = 1;  // 1..8: trunk orientation, bend kind, turn side
  int BundlingRadius = 400;   // R in sheet units
};
inline BundlingSettings Bundling;

// The button "束線化": shapes the selected wires, flags them and appends a
// bend per wire.
void BundleWires(int s);
// A direction button or a change of the radius: shapes the flagged wires of
// the selection again and changes their bends in place.
void BundleWiresToDirection(int s);

}  // namespace lineproc
