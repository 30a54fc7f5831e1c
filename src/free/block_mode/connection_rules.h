#pragma once
// With the drawing aid on, a placed part is followed by a fixed list of
// rules that complete the single-line diagram around it: an earth
// electrode under an arrester, the lower connector of a draw-out device,
// main lines to a matching part in the same column or row, the middle
// pieces of a bus duct, and the cable between two cable heads.
namespace block {

// Runs every rule on the cell of the BlockCursor of surface s. Each cell
// a rule writes gets a before and an after undo record in the open undo
// group, so the undo of the placement takes them back too. True when two
// cable heads were joined in sheet window 1 (the cable panel opens).
bool ApplyConnectionRules(int s);

}  // namespace block
