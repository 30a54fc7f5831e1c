#include "parts/part_draw.h"

#include "parts/custom_parts.h"
#include "parts/part_library.h"

namespace parts {

namespace {

// Paper, the print view and the files show the document as it stands.
bool IsOutput(OutputTarget t) {
  switch (t) {
    case OutputTarget::Printer:
    case OutputTarget::PrintPreview:
    case OutputTarget::Dxf:
    case OutputTarget::Metafile:
    case OutputTarget::Pdf: return true;
    default: return false;
  }
}

// The white masks of a part being placed freely belong to that placement
// (its elements and the screen); an output drawn meanwhile draws its parts
// without them, as from an opened file.
class OutputPlacementState {
 public:
  explicit OutputPlacementState(OutputTarget t) : keep_(Parts.FreePlacement) {
    if (IsOutput(t)) Parts.FreePlacement = false;
  }
  ~OutputPlacementState() { Parts.FreePlacement = keep_; }
  OutputPlacementState(const OutputPlacementState&) = delete;
  OutputPlacementState& operator=(const OutputPlacementState&) = delete;

 private:
  bool keep_;
};

}  // namespace

void DrawPart(int number, OutputTarget target) {
  const OutputPlacementState placement(target);
  Parts.UnknownPart = false;
  Parts.PartName.clear();
  // Negative numbers are above 9944 taken as unsigned.
  if (static_cast<unsigned>(number) > static_cast<unsigned>(kLastPartNumber)) {
    Parts.UnknownPart = true;
    return;
  }
  if (number >= kFirstCustomPart && number <= kLastCustomPart) {
    DrawCustomPart(number, target);
    return;
  }
  if (!Library().Draw(number, target)) Parts.UnknownPart = true;
}

bool HasDrawing(int number) {
  if (number >= kFirstCustomPart && number <= kLastCustomPart) return true;
  return Library().Has(number);
}

void RegisterCodeDrawing(int number, CodeDrawing drawing) {
  PartLibrary& lib = Library();
  lib.AddCode(number, drawing);
  lib.Finish();
}

}  // namespace parts
