#pragma once
// The block column insertions of one grounding run: the walk maps each
// device of its starting grid to the column the device stands in now.
namespace generators::grounding {

// InsertBlockColumn through the sheet windows, noted for the run going on.
void InsertColumn(int column, int fromPixel, int surface);

}  // namespace generators::grounding
