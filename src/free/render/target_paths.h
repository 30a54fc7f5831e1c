#pragma once
// Paths and brush styles on the canvas an output target number names: the
// three routines every renderer fills its figures with. The path routines
// and the brush routine do not map targets 5 and 12 alike (see the .cpp).
namespace freerender {

// BeginPath on the target's canvas.
void BeginPathOnTarget(int target);
// CloseFigure, EndPath and FillPath with the canvas's brush.
void FillPathOnTarget(int target);
// 0 clear, 1 solid, 2 cross-hatched (sheet windows only); others nothing.
void SetBrushStyleOnTarget(int target, int mode);

}  // namespace freerender
