#pragma once
// Global modes of the drawing-file routines. Callers set the flags just
// around a call of the sheet work file reader or writer and clear them after.
#include <array>
#include <cstddef>
#include <set>
#include <string>

namespace files {

constexpr int kCurrentVersion = 300;   // version number written into containers
constexpr int kFormatContainer = 280;  // save formats: the container,
constexpr int kFormat260 = 260;        // the old single-file layout of 2.60 .. 2.73,
constexpr int kFormat251 = 251;        // and that of 2.51

struct FileModes {
  bool SheetFileMode = false;      // the writer writes a sheet work file, else an old single-file drawing
  bool MergeLoadMode = false;      // the continuous-print merge is loading its files
  std::string MergeLoadPath;       // CP932
  bool MergeFoundContainer = false;
  bool MergeLoadFailed = false;    // a file the merge loads could not be read (the merge ends)
  bool SkipSheetRefresh = false;   // the reader leaves out the repaint and printer set-up
  int FileVersion = kCurrentVersion;  // version of the drawing being opened
  // The layout Save writes, per document (Save As chooses it; a new or
  // opened document starts with the container).
  std::array<int, 5> SaveFormatState{kFormatContainer, kFormatContainer, kFormatContainer, kFormatContainer,
                                     kFormatContainer};
  std::string OpenDialogFileName;  // CP932: the file the open dialog chose (the imports read it)
  bool HistoryOpenRequest = false;
  std::string HistoryOpenPath;     // CP932
  bool OpenMergedFile = false;
  std::string MergedFilePath;      // CP932
  bool SkipDefaultSheets = false;  // New writes no default sheets (sheet tabs moving sheets)
  bool WmfTypeWarningPending = true;
  bool MergeWindowOpen = false;
  int JoinMode = 0;                // merge window: 0 old-version mode, 1 join mode
  // Per surface, the work files (paths, UTF-8) split from a drawing of an
  // older version and not written since: their text sizes still count in
  // hundreds. What this program writes holds sizes as typed.
  std::array<std::set<std::string>, 5> OlderSheetFiles;
};

inline FileModes Files;

// Largest image an Aux9 block may inflate to.
inline size_t MaxInflatedImageBytes = size_t{256} << 20;

}  // namespace files
