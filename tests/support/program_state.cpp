/*
 * Copies the program's global variables and puts the copies back on request, so that state changed
 * by one test need not reach the next. KeepProgramState goes through a fixed list of globals, and
 * for each one Keep stores a closure holding the global's address and a copy of its value.
 * RestoreProgramState runs these closures in the order of the list. The copies have to be taken
 * before a test changes anything, because whatever the globals hold at that moment is what later
 * restores bring back. A global that is not in the list keeps what the last test left in it.
 */
#include "support/program_state.h"

#include <functional>
#include <memory>
#include <vector>

#include "app/settings/environment_dialog.h"
#include "app/settings/environment_hooks.h"
#include "app/settings/registry_state.h"
#include "app/commands/select_filter.h"
#include "block/block_hooks.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/block_tool_hooks.h"
#include "free/block_mode/detail_panel.h"
#include "free/block_mode/load_list.h"
#include "parts/parts_box_state.h"
#include "free/block_mode/placement.h"
#include "block/sheet_pens.h"
#include "block/ui/parts_box.h"
#include "exchange/dxf/dxf_reader.h"
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_table.h"
#include "exchange/image_import.h"
#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_patterns.h"
#include "exchange/pdf/pdf_settings.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_table.h"
#include "exchange/xlsx/excel_import.h"
#include "files/file_hooks.h"
#include "model/file_state.h"
#include "free/arrange/arrange_common.h"
#include "free/arrange/arrow_keys.h"
#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_tool_state.h"
#include "free/dims/paint_settings.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/feedback/feedback_state.h"
#include "model/element_constructors.h"
#include "free/geometry/polyline_chains.h"
#include "free/geometry/rotated_shapes.h"
#include "free/geometry/snap_state.h"
#include "model/spline.h"
#include "free/input/input_hooks.h"
#include "free/input/input_state.h"
#include "free/lineproc/line_ends.h"
#include "free/lineproc/wire_bundling.h"
#include "free/paint/hatch_painter.h"
#include "free/paint/pattern_apply.h"
#include "free/paint/pattern_settings.h"
#include "free/render/arm_device.h"
#include "free/render/curve_ticks.h"
#include "free/render/device_scale.h"
#include "free/render/render_hooks.h"
#include "free/render/render_state.h"
#include "free/render/text_element.h"
#include "free/select/select_hooks.h"
#include "free/transform/block_to_free.h"
#include "model/circuit_schedule.h"
#include "model/fitting_settings.h"
#include "model/generator_state.h"
#include "generators/grounding/grounding.h"
#include "block/grounding_routers.h"
#include "generators/templates/cubicle_pole.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "model/pan_state.h"
#include "model/selection_state.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "parts/code_drawings_group_a.h"
#include "parts/custom_parts.h"
#include "parts/part_draw.h"
#include "parts/part_hooks.h"
#include "parts/part_state.h"
#include "parts/part_writers.h"
#include "platform/message_box.h"
#include "print/figures/export_folder.h"
#include "print/figures/figure_library.h"
#include "print/job/print_hooks.h"
#include "print/job/print_state.h"
#include "print/preview_render.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"
#include "print/ui/figure_library_window.h"
#include "print/view/header_footer.h"
#include "print/view/print_view_state.h"
#include "sheets/main_window_hooks.h"
#include "sheets/overview.h"
#include "sheets/parts_box_hooks.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_tabs_state.h"
#include "sheets/sheet_window.h"
#include "tables/cell_clipboard.h"
#include "tables/cell_editor.h"
#include "tables/cell_format.h"
#include "tables/markup.h"
#include "tables/table_draw.h"
#include "tables/table_edit.h"
#include "tables/table_keys.h"
#include "tables/table_overlay.h"
#include "tables/target_primitives.h"
#include "free/text_edit/font_apply.h"
#include "model/font_codes.h"
#include "text/font_settings.h"
#include "text/free_text.h"
#include "text/table_palettes.h"
#include "free/text_edit/text_editor.h"
#include "text/text_hooks.h"
#include "free/text_edit/text_search.h"
#include "undo/undo_services.h"

namespace testenv {
namespace {

// One restore per program global: the value it had when the test program
// started, put back.
std::vector<std::function<void()>>& Restores() {
  // Built on first use, so it is ready whenever KeepProgramState is called, and shared by the
  // keeping and the restoring side. It lives until the program ends, and so do the copies that its
  // closures own.
  static std::vector<std::function<void()>> r;
  return r;
}

// Works for a type that can be both copied and assigned; a raw array, a const global or a type
// with a move-only member does not compile here. The copy goes as deep as the type's own copying
// does: a container brings its elements along, while for a raw pointer only the address is saved,
// and changes made to the object behind it stay after a restore.
template <class T>
void Keep(T& global) {
  // std::function needs a closure that can be copied. Through the shared pointer, copies of the
  // closure share one saved value instead of duplicating a possibly large state, and const keeps a
  // restore from altering it.
  auto start = std::make_shared<const T>(global);
  // The reference is captured from a reference parameter, so it names the global itself and stays
  // good after Keep has returned. The closure assigns in place: the global keeps its address, and
  // pointers to it remain usable, but pointers or iterators into a container it holds may not
  // survive the assignment. The saved value is copied and not moved out, so the same closure can
  // run after each test.
  Restores().push_back([&global, start] { global = *start; });
}

}  // namespace

// The list is written by hand, grouped under the header that each global comes from. A new program
// global needs its own Keep line here, or its value carries over from one test to the next. The
// namespace in a line need not match the header's folder, so it has to be taken from the
// declaration.
void KeepProgramState() {
  // Without this a second call would leave two closures for each global. The call replaces the
  // earlier copies, so it makes the present state the new starting point.
  Restores().clear();
  // app/settings/environment_dialog.h
  Keep(app::OrientationToApply);
  // app/settings/environment_hooks.h
  Keep(app::EnvironmentHook);
  // app/settings/registry_state.h
  Keep(app::Layout);
  // app/commands/select_filter.h
  Keep(app::FilterTables);
  // block/block_hooks.h
  Keep(block::Hook);
  // free/block_mode/block_tool_hooks.h
  Keep(block::ToolHook);
  // free/block_mode/block_text.h
  Keep(block::Caret);
  // free/block_mode/detail_panel.h
  Keep(block::CableRun);
  // Globals of one header are separate objects, and keeping one does nothing for its neighbours.
  // Each takes a line of its own.
  Keep(block::Choices);
  Keep(block::DeviceKind);
  Keep(block::HoldUndoGroup);
  Keep(block::TwoCellTransformer);
  // free/block_mode/load_list.h
  Keep(block::ShowGridDialog);
  // parts/parts_box_state.h
  Keep(block::PartsBox);
  // free/block_mode/placement.h
  Keep(block::BlockCursor);
  Keep(block::SuppressPlacementUndo);
  // block/sheet_pens.h
  Keep(block::SheetPens);
  // exchange/dxf/dxf_reader.h
  Keep(dxf::DxfKept);
  // exchange/dxf_export/dxf_file.h
  Keep(dxfout::Dxf);
  // exchange/dxf_export/dxf_table.h
  Keep(dxfout::MetafileMapping);
  // exchange/image_import.h
  Keep(exchange::LastImageFolder);
  // exchange/import_state.h
  Keep(exchange::Import);
  // exchange/jww/jww_reader.h
  Keep(jww::JWSHead);
  Keep(jww::JWWHead);
  Keep(jww::LastJwwRead);
  // exchange/metafile_copy.h
  Keep(exchange::Metafile);
  // exchange/paste_buffer.h
  Keep(exchange::FittingCatchOffsetX);
  // This is a different object from printfig::Paste further down, just as exchange::Import differs
  // from printfig::Import. The same short names, Hook and Hooks above all, recur in several
  // namespaces, so the qualifier decides which global is kept.
  Keep(exchange::Paste);
  Keep(exchange::PasteCatchCorner);
  Keep(exchange::FittingCatchOffsetY);
  // exchange/pdf/pdf_content.h
  Keep(pdf::Pdf);
  // exchange/pdf/pdf_document.h
  Keep(pdf::PdfEmitSheetContent);
  // exchange/pdf/pdf_patterns.h
  Keep(pdf::PdfPatterns);
  // exchange/pdf/pdf_settings.h
  Keep(pdf::PdfFolders);
  Keep(pdf::PdfProgressRange);
  Keep(pdf::PdfProgressPosition);
  // exchange/pdf/pdf_sheet_internal.h
  Keep(pdf::sheet::Sheet);
  // exchange/pdf/pdf_table.h
  Keep(pdf::PdfTableTextsLeftOut);
  // exchange/xlsx/excel_import.h
  Keep(xlsx::ExcelImport);
  // files/file_hooks.h
  Keep(files::Hook);
  // model/file_state.h
  Keep(files::Files);
  Keep(files::MaxInflatedImageBytes);
  // free/arrange/arrow_keys.h
  Keep(freearrange::Run);
  // free/dims/dimension_painter.h
  Keep(freedims::DxfWriters);
  // free/dims/dimension_tool_state.h
  Keep(freedims::DimTool);
  // free/dims/paint_settings.h
  Keep(freedims::Dimension);
  Keep(freedims::Paint);
  // free/edit/edit_hooks.h
  Keep(freeedit::Hooks);
  // model/free_edit_state.h
  Keep(freeedit::Edit);
  // free/feedback/feedback_state.h
  Keep(freefeedback::Fb);
  Keep(freefeedback::Outline);
  // model/element_constructors.h
  Keep(freedata::Constructors);
  // free/geometry/polyline_chains.h
  Keep(freegeom::MetafileChain);
  // free/geometry/rotated_shapes.h
  Keep(freegeom::EdgeEndMove);
  Keep(freegeom::GroupRotationFlag);
  Keep(freegeom::OverviewCanvas);
  Keep(freegeom::RotatedEdgeDashKind);
  // free/geometry/snap_state.h
  Keep(freegeom::Snap);
  // model/spline.h
  Keep(freedata::Spline);
  // free/input/input_hooks.h
  Keep(freeinput::InHooks);
  // free/input/input_state.h
  Keep(freeinput::Input);
  // free/lineproc/line_ends.h
  Keep(lineproc::Hooks);
  // free/lineproc/wire_bundling.h
  Keep(lineproc::Bundling);
  // free/paint/hatch_painter.h
  Keep(freepaint::PatternSampleCanvas);
  // free/paint/pattern_apply.h
  Keep(freepaint::Hooks);
  Keep(freepaint::PaintPat);
  // free/paint/pattern_settings.h
  Keep(freepaint::Pattern);
  Keep(freepaint::PatternPaletteMode);
  // free/render/arm_device.h
  Keep(freerender::LastDimensionEnd);
  // free/render/curve_ticks.h
  Keep(freerender::MetafileScale);
  // free/render/device_scale.h
  Keep(freerender::MetafileZoom);
  // free/render/render_hooks.h
  Keep(freerender::Hook);
  // free/render/render_state.h
  Keep(freerender::Render);
  // free/render/text_element.h
  Keep(freerender::DimensionText);
  // free/select/select_hooks.h
  Keep(freeselect::Hooks);
  // free/transform/block_to_free.h
  Keep(freetransform::AreaCopyConversion);
  Keep(freetransform::AreaCopyFirstElement);
  // model/circuit_schedule.h
  Keep(generators::Schedule);
  // model/fitting_settings.h
  Keep(generators::Fittings);
  // model/generator_state.h
  Keep(generators::Generators);
  Keep(generators::ServicePoleAnnotationPending);
  // generators/grounding/grounding.h
  Keep(generators::GroundingWindows);
  // block/grounding_routers.h
  Keep(generators::Grounding);
  // An example of a namespace that differs from the folder: the header lies under block, the
  // globals belong to generators.
  Keep(generators::GroundingRouters);
  // model/app_state.h
  Keep(app::App);
  // model/block_state.h
  Keep(block::BlockMode);
  // model/command_state.h
  Keep(app::Commands);
  Keep(app::Connection);
  // model/element_store.h
  Keep(freedata::FreeDataStore);
  // model/environment.h
  Keep(app::Environment);
  // model/free_mode_state.h
  Keep(freeinput::Free);
  Keep(freeinput::FreeModeFlag);
  Keep(freeinput::FreeToolCode);
  Keep(freeinput::SavedFreeTool);
  // model/group_table.h
  Keep(freedata::GroupTable);
  // model/grid_hold.h
  Keep(app::GridHold);
  Keep(app::GridHoldHook);
  // model/live_settings.h
  Keep(app::Live);
  // model/pan_state.h
  Keep(sheets::Pan);
  // model/selection_state.h
  Keep(freeselect::Selection);
  // model/sheet_reset.h
  Keep(sheets::Reset);
  Keep(sheets::ResetHook);
  // model/surface_state.h
  Keep(sheets::Ctl);
  Keep(sheets::Surfaces);
  // model/table_model.h
  Keep(tables::TableModel);
  Keep(tables::TablePens);
  // model/table_state.h
  Keep(tables::Tables);
  // model/text_table.h
  Keep(freedata::TextTable);
  // model/undo_store.h
  Keep(undo::Controls);
  // The whole value is copied here and once more at each restore, so the cost of both grows with
  // what the global holds when the copies are taken.
  Keep(undo::UndoStore);
  // parts/code_drawings_group_a.h
  Keep(parts::PasAdjust);
  // parts/custom_parts.h
  Keep(parts::UserParts);
  // parts/part_draw.h
  Keep(parts::TargetCanvases);
  // parts/part_hooks.h
  Keep(parts::Hook);
  // parts/part_state.h
  Keep(parts::BlockTool);
  Keep(parts::Parts);
  Keep(parts::PrintMapping);
  // parts/part_writers.h
  Keep(parts::DxfWriter);
  Keep(parts::PdfWriter);
  // platform/message_box.h
  Keep(plat::MessageWindow);
  // print/figures/export_folder.h
  Keep(printfig::LastExportFolder);
  // print/figures/figure_library.h
  Keep(printfig::Import);
  Keep(printfig::Library);
  Keep(printfig::Paste);
  // print/job/print_hooks.h
  Keep(printjob::Hook);
  // print/job/print_state.h
  Keep(printjob::Job);
  // print/preview_render.h
  Keep(printrender::Preview);
  // print/printer_arms.h
  Keep(printrender::Frame);
  // print/printer_pens.h
  Keep(printrender::PrintPens);
  // print/ui/figure_library_window.h
  Keep(printui::LibraryHooks);
  // print/view/header_footer.h
  Keep(printview::HeaderFooterFontChanged);
  Keep(printview::HeaderFooterClock);
  // print/view/print_view_state.h
  Keep(printview::View);
  // sheets/main_window_hooks.h
  Keep(sheets::MainHook);
  // sheets/overview.h
  Keep(sheets::OverviewHook);
  // sheets/parts_box_hooks.h
  Keep(sheets::PartsBoxHook);
  // sheets/sheet_hooks.h
  Keep(sheets::Hook);
  // sheets/sheet_window.h
  Keep(block::PartNameBox);
  // sheets/sheet_tabs_state.h
  Keep(sheets::Tabs);
  // tables/cell_clipboard.h
  Keep(tables::CellClipboard);
  // tables/cell_editor.h
  Keep(tables::CellEditorPort);
  // tables/cell_format.h
  Keep(tables::CellFormat);
  Keep(tables::CellFormatLastTab);
  // tables/markup.h
  Keep(tables::TextPenColors);
  // tables/table_draw.h
  Keep(tables::CellTextGapX);
  Keep(tables::CellTextGapY);
  Keep(tables::CellTextOrigin);
  Keep(tables::TextAttributeCaches);
  // tables/table_edit.h
  Keep(tables::Edit);
  Keep(tables::EditingSurface);
  // If a test replaces a hook such as this one and does not put it back, the restore does so,
  // provided that the hook was already set when the copies were taken. One set later is reset to
  // its earlier value.
  Keep(tables::Hook);
  // tables/table_keys.h
  Keep(tables::KeyEventText);
  // tables/table_overlay.h
  Keep(tables::HeaderBands);
  // tables/target_primitives.h
  Keep(tables::Caches);
  Keep(tables::Emitters);
  Keep(tables::PrintedBorderWidths);
  // free/text_edit/font_apply.h
  Keep(text::FontAttributeValues);
  Keep(text::FormatDialogAngleText);
  Keep(text::ReplacedPenColor);
  Keep(text::TextStyleCode);
  // model/font_codes.h
  Keep(text::CurrentFontCode);
  Keep(text::CurrentFontName);
  // text/font_settings.h
  Keep(text::Font);
  // text/free_text.h
  Keep(text::FreeText);
  // text/table_palettes.h
  Keep(text::TablePalette);
  // free/text_edit/text_editor.h
  Keep(text::Editor);
  // text/text_hooks.h
  Keep(text::Hooks);
  // free/text_edit/text_search.h
  Keep(text::AbortRequested);
  Keep(text::DotFormMode);
  Keep(text::DotFormShown);
  Keep(text::PointRadius);
  Keep(text::PointShape);
  Keep(text::Search);
  // undo/undo_services.h
  Keep(undo::Services);
}

// Can be called as often as needed, since the closures stay in the list; before the first
// KeepProgramState the list is empty and nothing happens. The globals are assigned one after
// another without a lock, so no other thread should be using them meanwhile. Windows and other
// objects that are not in the list are not rebuilt or told of the change.
void RestoreProgramState() {
  // Until the loop ends, some globals hold their starting values and others still those of the
  // last test. If copying a value throws, the loop stops there and the globals after it stay as
  // they were.
  for (const auto& restore : Restores()) restore();
}

}  // namespace testenv
