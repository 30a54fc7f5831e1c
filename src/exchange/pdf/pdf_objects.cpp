/*
 * Keeps the byte offset of each object of a PDF file and writes them out as the cross-reference
 * table. Begin stores an offset in slot Count and End moves Count on, so each object needs one
 * call of each, in that order.
 */
#include "exchange/pdf/pdf_objects.h"

#include "exchange/pdf/pdf_format.h"

namespace pdf {

TPDFObjMemManager::TPDFObjMemManager(uint32_t capacity, uint32_t growBy) : capacity_(capacity), growBy_(growBy) {
  if (capacity == 0 || growBy == 0) throw PdfError("初期サイズは0にはできません。");
  items_.assign(capacity, 0);
}

int64_t& TPDFObjMemManager::Item(uint32_t i) {
  if (i > kMaxObjects) throw PdfError("PDFファイルのオブジェクトが多すぎるため作成できません。");
  if (i >= items_.size()) items_.resize(i + 1, 0);
  return items_[i];
}

int64_t TPDFObjMemManager::Item(uint32_t i) const { return i < items_.size() ? items_[i] : 0; }

void TPDFObjMemManager::Grow() {
  if (Count < capacity_) return;
  capacity_ += growBy_;
  items_.resize(capacity_, 0);
}

uint32_t TPDFObjMemManager::Begin(int64_t offset) {
  Item(Count) = offset;
  return Count + 1;
}

void TPDFObjMemManager::End() {
  ++Count;
  Grow();
}

void PdfWriteXref(std::string& file, const std::vector<int64_t>& offsets, uint32_t n) {
  file += "xref\n0 ";
  // Object 0, the free head, is counted too: three objects give "0 4".
  AppendInt(file, int64_t{n} + 1);
  file += "\n0000000000 65535 f \n";
  for (uint32_t i = 0; i < n; ++i) {
    const int64_t offset = i < offsets.size() ? offsets[i] : 0;
    // An eleventh digit would break the entry's fixed length of 20 bytes.
    if (offset < 0 || offset > 9'999'999'999) throw PdfError("PDFファイルが大きすぎるため作成できません。");
    AppendInt10(file, offset);
    file += " 00000 n \n";
  }
}

}  // namespace pdf
