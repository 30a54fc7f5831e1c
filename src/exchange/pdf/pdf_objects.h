#pragma once
// The object offset table of one PDF file and its cross-reference section.
// Slot k holds the byte offset of object k + 1; once every object is
// written, slot Count holds the offset of the cross-reference section.
// Offsets are 64-bit byte positions. The table grows as objects come; a
// file holds at most kMaxObjects objects (the most a PDF reader must
// accept), and going beyond is a PdfError, never a write past the table.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdf {

// A failure of the writer, with the message shown to the user.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPDFObjMemManager {
 public:
  static constexpr uint32_t kMaxObjects = 8'388'607;
  // Both sizes non-zero, else PdfError "初期サイズは0にはできません。".
  TPDFObjMemManager(uint32_t capacity, uint32_t growBy);

  uint32_t Capacity() const { return capacity_; }
  uint32_t GrowBy() const { return growBy_; }
  uint32_t Count = 0;

  // Slot i (0 .. kMaxObjects); outside is a PdfError.
  int64_t& Item(uint32_t i);
  int64_t Item(uint32_t i) const;
  const std::vector<int64_t>& Items() const { return items_; }
  // Enlarges the table by GrowBy slots once Count has reached Capacity.
  void Grow();

  // The writer's protocol around one object written at the given offset:
  // Begin records it and returns the object's number, End counts it.
  uint32_t Begin(int64_t offset);
  void End();

 private:
  uint32_t capacity_, growBy_;
  std::vector<int64_t> items_;
};

// "xref", "0 n+1", the free head entry and one 20-byte entry per slot
// 0 .. n-1. An offset that does not fit the entry's ten digits is a
// PdfError.
void PdfWriteXref(std::string& file, const std::vector<int64_t>& offsets, uint32_t n);

}  // namespace pdf
