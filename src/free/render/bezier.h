#pragma once
// The curve of a Bezier chain (kind 12 and its hatched kind) on a sheet
// window: cubic segments through the stored vertices, consecutive
// segments meeting with a common tangent.
#include "free/render/arm_device.h"
#include "platform/canvas.h"

#include <array>
#include <vector>

namespace freerender {

using BezierSamples = std::array<gdi::Point, 101>;

// The sample pixels of every segment of the chain of n vertices whose
// vertex 1 is `index`, in the device's pixels (closing segment last when
// the chain is closed with closure 1). Fewer than four vertices make no
// segment, and then no closing one either.
std::vector<BezierSamples> BezierSegments(const ArmDevice& d, int surface, int index, int n);
// On the sheet window of the surface, the chain's own vertex run.
std::vector<BezierSamples> BezierSegments(int surface, int index);
// Draws the curve with the canvas's pen (into an open path if the caller
// opened one); recordExtents 1 widens Render.BezierExtents by every sample.
void DrawBezierChain(int surface, int index, int recordExtents);

}  // namespace freerender
