#pragma once
// Where the PDF save dialogs start, kept in the registry: mode 0 the folder
// of the last drawing saved, 1 the last PDF folder (one sheet, or merged),
// 2 a fixed folder. Paths are CP932.
#include <QString>

#include <functional>
#include <string>

namespace pdf {

struct PdfFolderSettings {
  int SaveFolderMode = 0;
  std::string LastPdfFolder, LastMergedPdfFolder, FixedSaveFolder;
};
inline PdfFolderSettings PdfFolders;

// The print view's folder chooser, which picks the folder of the
// one-file-per-sheet export; false when the user cancels. Installed by the
// print view; without it that command says it is not available.
inline std::function<bool(int window, QString& folder)> ChooseExportFolder;

// The bar of the export's progress display, which the sheet converter
// moves: its maximum (the element count less one) at the start of a pass,
// then the index of the element being converted. The display lets pending
// events run at each position, so the converter hands it one every
// hundredth of the walk. Unset while no display is up.
inline std::function<void(int maximum)> PdfProgressRange;
inline std::function<void(int position)> PdfProgressPosition;

}  // namespace pdf
