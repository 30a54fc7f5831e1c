#pragma once
// Which code the texts of a drawing are written in: a byte-level detector
// (byte-order marks, ISO-2022-JP escapes, counts of valid Shift-JIS, EUC-JP
// and UTF-8 sequences) and its use on the first non-ASCII TEXT string of a
// DXF file.
#include <cstdint>
#include <string_view>

namespace dxf {

enum TextCode : int {
  kCodeUndecided = -1,
  kCodeShiftJis = 0,
  kCodeEucJp = 1,
  kCodeIso2022Jp = 2,
  kCodeUtf16Le = 3,
  kCodeUtf16Be = 4,
  kCodeUtf8 = 5,
  kCodeUtf8Bom = 6,
  kCodeUtf32Le = 7,
  kCodeUtf32Be = 8,
};

// Skip bits of the detector's flags.
constexpr int kSkipShiftJis = 0x01, kSkipEucJp = 0x02, kSkipUtf8 = 0x04, kSkipEscape = 0x08, kSkipBom = 0x10;

// The byte counters: 1 valid, 0 invalid or skipped; count receives the
// bytes of multi-byte sequences met before the end or the first fault.
int CountShiftJis(std::string_view bytes, int flags, int& count);
int CountEucJp(std::string_view bytes, int flags, int& count);
int CountUtf8(std::string_view bytes, int flags, int& count);
// The code of a byte-order mark, or -1.
int DetectBom(std::string_view bytes, int flags);
bool HasJisEscape(std::string_view bytes, int flags);
bool HasNonAsciiByte(std::string_view text);

// The code of the bytes (TextCode); also kept as the last result.
int DetectTextEncoding(std::string_view bytes, int flags);
// The detector over the first `limit` bytes (all when limit <= 0).
int DetectFileEncoding(std::string_view stream, int limit, int flags);
int LastDetectedCode();

// The first TEXT string (group 1) of the DXF in memory that holds a byte of
// 128 or more (or the last one read), ended by CR LF: what is classified.
std::string_view DxfTextSample(std::string_view dxf, bool* found = nullptr);
// The code of that sample, classified in memory (nothing is written beside
// the user's file).
int DxfDetectTextCode(std::string_view dxf);

}  // namespace dxf
