#pragma once
// Scaling every selected element of the current sheet window by a fixed
// ratio, each about its own first corner.
namespace freetransform {

// numerator / denominator, both above 0. False when the command was
// refused (a ratio out of range, or results that would not fit a word),
// with nothing changed.
bool ScaleSelection(int numerator, int denominator);

}  // namespace freetransform
