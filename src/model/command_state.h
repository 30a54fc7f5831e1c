#pragma once
// State behind the main window's commands: the drawing settings of the
// settings menu, the edit command modes, the lock flags, the generator
// choices, the dialog modes and the update check. The drawing and editing
// code reads these; the commands and the settings dialogs write them.
// Options that also live in the environment settings have their live copy
// in live_settings.h (zoomed line widths, move-amount display, keep-ratio
// reshaping, block separator style, drawing aid, selected part display).
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

namespace app {

struct CommandState {
  // The snap mode, its flags, the tolerance and the N of the N-division
  // snap are the snap state's (free/geometry/snap_state.h).
  // 99 while the shared input form asks for the N of the N-division snap.
  int DialogMode = 0;
  // The next left click in a sheet sets the coordinate origin.
  uint8_t OriginMoveMode = 0;

  // Edit commands. The next drag of the selection copies once or
  // repeatedly instead of moving; CopyCount counts the copies from -1.
  uint8_t CopyMode = 0, RepeatCopyMode = 0;
  int CopyCount = -1;
  uint8_t ScaleGroupedText = 0;  // texts in a group follow the x scale
  int CornerRadius = 1200;       // sheet units (box "100" = one block)
  uint8_t MultiCopyFlag = 0;     // the copy operation copies while set

  // Temporary locks: set per surface while its last lock command locked something.
  std::array<uint8_t, 5> LockActive{};  // [1..4]

  int PrintViewMode = 0;       // 0 print result, 1 layer overview, 2 figure library, 3 folder chooser

  // File menu.
  std::string ExportKind;       // "DXF" or "PDF"
  uint8_t SingleSheetDxf = 0, SingleSheetPdf = 0, MergePdf = 0;
  uint8_t EnvDialogOpen = 0;
  // 1 while the print range of a sheet is being set: the paper frame
  // (element 0) alone takes part in hit testing and object snapping; undo
  // and redo wait.
  uint8_t PrintRangeEdit = 0;

  // Multi-purpose small dialog: 0 update notice, 1 multi-copy, 3 column
  // width, 4 row height, 5 insert cells, 6 delete cells; 2 after the
  // download was chosen, 99 after Cancel or a table change.
  int MultiCopyDialogMode = 0;
  int MultiCopyCount = 1;
  int MultiCopySpacing = 0;    // percent of the selection's width or height
  int MultiCopyDirection = 0;  // 0 to the right, 1 downwards
  QPoint DialogAnchor;

  // Pen colour picker and pen set dialog.
  int PickerMode = 0;   // 1 main line, 2 sub line, 3 block text, 4 aux lines, 7 grounding, 8 text, 9 figure line, 100 preparing
  int PenSetMode = 0;   // 0 fixed pens, 1 brushes, 2 text pens, 3-5 Block Mode extension pens
  bool PickerOpen = false;
  // Current pen numbers (0 = a basic colour is in use).
  int MainLinePen = 0, SubLinePen = 0, BlockTextPen = 0, BrushNumber = 0, TextPen = 0;
  int32_t AuxLineColor = 0xFF0000;    // colour of auxiliary lines (layer 248); blue at start
  int32_t ReplacedColor = 2000000000;  // the colour a recolouring replaces (none)

  // Layer window: the group of 16 layers shown, 1..15.
  int LayerGroup = 1;

  // Update check (see update_check.h).
  bool NewerVersion = false;
  QString NewestVersionText;
  QString NoticeText;
  int NoticeColorCode = 0;
};

inline CommandState Commands;

// Connection settings of the update check and the web links. The addresses
// are empty until the user's configuration names them; then nothing is
// fetched and the web commands say that no address is set.
struct ConnectionSettings {
  int ProxyMode = 1;  // 1 system settings, 2 the proxy, 3 the proxy except local addresses
  std::string ProxyAddress, ProxyPort;
  std::string ProxyBypass = "0";  // "1" when local addresses bypass the proxy
  std::string VersionUrl, NoticeUrl, SiteUrl;
  int TimeoutMilliseconds = 8000;
};

inline ConnectionSettings Connection;

}  // namespace app
