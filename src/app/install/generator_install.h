#pragma once
// Connects the generators to the windows: the grounding routers of the
// rating panel, the sheet windows' grounding buttons, and the commands of
// the main window's generator items. Installed once at start-up before
// the windows are built.
namespace app {

void InstallGeneratorHooks();

// "作図する" and "消去" of "機器接地線の自動作図": the run or the eraser,
// then the two draw commands follow the sheet's grounding state.
void DrawGroundingWiresCommand();
void EraseGroundingWiresCommand();
// The draw item of the main menu and the draw button of sheet window 1
// are enabled exactly while the sheet carries no generated grounding.
void ShowGroundingCommands();

// "タイトルの作成" (pattern 11 .. 92), "キュービクル・高圧引込柱" (1 .. 10
// panels, or the service pole) and "バージョン情報(&A)".
void TitleBlockCommand(int pattern);
void CubicleCommand(int panels);
void ServicePoleCommand();
void VersionBoxCommand();

}  // namespace app
