#pragma once
// What the pattern dialog "パターン設定" does to the model: the values it
// shows when it opens, the application of the settings to the selected
// elements with undo, the closing of curves and the image-origin nudge of
// an image-filled closed region, and the storing of a region's tile image.
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

#include "free/paint/pattern_settings.h"

namespace freepaint {

// State of the dialog's unit.
struct PatternDialogState {
  uint8_t PatternApplied = 0;        // 1 after each application
  PatternSettings SavedPatternSettings;  // the values when it opened in element mode
  int NudgeDirection = 0;            // 1 up, 2 down, 3 left, 4 right
  int NudgeStep = 1;                 // window pixels
};
inline PatternDialogState PaintPat;

// Calls out of the engine: the palette repaints its current-pattern sample.
struct PaintHooks {
  std::function<void()> DrawPatternSample;
  // Tile images this tier has no reader for (Photoshop files, read by the
  // exchange tier): false when the file is not one of them; otherwise true
  // with *image, or with a null image and *error (Japanese) saying why.
  // Empty until the program installs it: such files are then unreadable.
  std::function<bool(const QString& path, QImage* image, QString* error)> ReadForeignImage;
};
inline PaintHooks Hooks;

// What the dialog shows when it opens.
struct OpeningView {
  bool imageButtonEnabled = false;  // "画像"
  bool imageLayout = false;         // the image-origin layout
  bool foundBySearch = false;       // the region was found among several selected
  bool fieldsTaken = false;         // boxes and frame buttons show the settings
  bool defaultsLoaded = false;      // the defaults were loaded: spacing, width and frame boxes show them
  bool characterElement = false;    // rotation box left alone
  // Closing check boxes: -1 leave as they are, 0 hidden, 1 shown.
  int closeShown = -1, arrowShown = -1;
  bool closeChecked = false, arrowChecked = false;
};
// Steps of the opening: keeps the settings for element mode and takes the
// settings from the selected element (or the last selected region fill).
// `again`: the form was already open (the kept modeless one shown once
// more); the settings kept at its first showing stay the ones its closing
// gives back.
OpeningView PrepareOpening(bool again = false);
// The opening's defaults.
void LoadPatternDefaults();

struct ApplyOutcome {
  bool refused = false;           // the undo store could not hold the records: nothing changed
  bool leftImageLayout = false;   // a region fill was given a hatch pattern
};
// Writes the settings into the selected elements of the current surface
// (element mode) or repaints the palette's sample (palette mode).
ApplyOutcome ApplyPatternToSelection();

// Closing mode of the single selected chain: mode 0 open, 1 closed, 2
// closed with an arrow bulge. False when the element is not such a chain,
// is locked, or the undo store is full.
bool SetClosingMode(int mode);

// Moves the image origin of the single selected image-filled region by
// the nudge step in window pixels; false when LastElement is not such a
// region, is locked, or the undo store is full.
bool NudgeRegionImage(int direction);
// Redraws the current sheet over the region's box.
void RefreshRegionFill();

// The tile image of the region whose header is `element`: copied into the
// surface's work folder under a free image slot, the slot written into
// word 9 of element + 1. A picture read through ReadForeignImage is stored
// as a bitmap; when its reader refuses it, the result is Damaged with the
// reader's reason in *reason.
enum class TileResult { Stored, NoFreeSlot, NotARegion, Unreadable, Damaged, TooLarge, CopyFailed };
TileResult StorePatternImage(int surface, int element, const QString& path, QString* reason = nullptr);
// The largest tile side accepted, in pixels.
constexpr int kMaxTileSide = 1000;
// The first free image slot of a surface, or -1.
int FreeImageSlot(int surface);

}  // namespace freepaint
