#pragma once
// The value a dimension stores for a measured length: the length rounded
// to the dimension decimals and scaled to an integer, as its text shows it.
namespace freedims {

// m in millimetres; 0 for a decimals setting outside 0 .. 3.
int RoundDimensionValue(double m);

}  // namespace freedims
