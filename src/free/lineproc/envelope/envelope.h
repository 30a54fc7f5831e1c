#pragma once
// The envelope command ("包絡"): where the selected walls and other double
// lines, single lines, slanted lines and one rectangle meet inside the last
// window selection, their ends are moved and short lines added so that
// they join as clean corners, tees, crossings and butt joints. One
// recognised configuration is one undo step.
namespace lineproc {

// Runs on surface s (1..4); any other number changes nothing.
void EnvelopeLines(int s);

}  // namespace lineproc
