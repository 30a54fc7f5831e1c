#pragma once
// Operations behind the main window's commands that other windows call too.
#include <QIcon>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QWidget;

namespace app {

// Temporary locks of the selection of one surface (1..4). Locked elements
// get state 10 and selected groups the chain suffix "000"; while anything
// is locked the lock buttons blink.
void LockSelection(int surface);
void UnlockSelection(int surface);
// Another lock button that blinks with the main window's (sheet window 1's
// panel button), with its two pictures.
void RegisterLockIndicator(QAbstractButton* button, const QIcon& normal, const QIcon& other);
// One blink step of every lock button.
void BlinkLockIndicators();
// The blinking stopped and every lock button in its normal picture.
void RestLockIndicator();

// The measured values of the dimension elements of a surface: to sheet
// lengths at the surface's drawing scale, and back to real lengths (which
// also repaints the sheet).
void ApplyScaleToDimensions(int surface);
void RemoveScaleFromDimensions(int surface);

// Moves the selected, unlocked elements of a surface (1..6) to a layer
// (0..255) and marks the document modified. Nothing is redrawn.
void SetSelectionLayer(int surface, int layer);

// Every open sheet repainted, the block text caret redrawn and the focus
// back on the current sheet window.
void RepaintSheetsAndFocus();

// The main window's colour dialog: false when cancelled. Tests answer it.
bool ChooseColor(int32_t initial, int32_t* chosen, QWidget* parent = nullptr);
using ColorChooser = std::function<bool(int32_t initial, int32_t* chosen)>;
ColorChooser SetColorChooser(ColorChooser chooser);

// After a sheet was read or a document opened in surface s: the print
// ratio and scale boxes, the grounding-wire command and the coordinate
// display of the main window show that sheet.
void SheetControlsChanged(int surface);

// Help menu: the help file, the web site and the download page.
void OpenHelpFile();
void OpenHomePage();
void DownloadLatestVersion();

// The corner radius box: the radius in sheet units for the box text, and
// the text the box then shows ("" when unchanged).
int CornerRadiusFromText(const QString& text, QString* shown);

// The drawing scale boxes: the value for the box text within 1..limit, and
// the text the box then shows ("" when unchanged).
int ScaleValueFromText(const QString& text, int limit, QString* shown);

}  // namespace app
