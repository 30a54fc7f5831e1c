/*
 * Moves the program's persistent settings between the global state objects (App, Layout,
 * Environment, Connection, pdf::PdfFolders) and the registry, one key per group of values. The
 * readers overwrite the globals in place, mostly with the value already in memory as the fallback,
 * so defaults must be set before a read. SaveAllSettings writes the same value names back and ends
 * with one flush. Only the names and the order of the environment list tie reading to writing, so
 * a change on one side needs its match on the other. App.PerUserRegistry must be settled before
 * the first call.
 */
#include "app/settings/registry_state.h"

#include "exchange/pdf/pdf_settings.h"

#include "model/app_state.h"
#include "model/command_state.h"
#include "model/environment.h"
#include "platform/registry.h"
#include "print/figures/figure_library.h"

#include <algorithm>

namespace app {
namespace {

// Reader and writer of a key must pass the same name here, or its values are saved under one root
// and looked for under the other. With PerUserRegistry off, STATE goes to LocalMachine while
// STATEAUX6 still goes to CurrentUser.
plat::RegRoot RootFor(const char* key) {
  const std::string k = key;
  // The table defaults, the fixed export folder and the print colours are
  // always kept per user.
  if (k == "STATEAUX5" || k == "STATEAUX6" || k == "STATEAUX7") return plat::RegRoot::CurrentUser;
  return App.PerUserRegistry ? plat::RegRoot::CurrentUser : plat::RegRoot::LocalMachine;
}

// The prefix p and a one-letter suffix form the value names: "TB3" gives TB3L, TB3T and TB3V, and
// withSize adds W and H. The fields of w are passed as fallbacks, so a missing value leaves its
// field as it was.
void ReadPlace(const plat::Registry& r, const std::string& p, WindowPlace& w, bool withSize = false) {
  if (withSize) {
    w.width = r.ReadInteger(p + "W", w.width);
    w.height = r.ReadInteger(p + "H", w.height);
  }
  w.left = r.ReadInteger(p + "L", w.left);
  w.top = r.ReadInteger(p + "T", w.top);
  w.visible = r.ReadBool(p + "V", w.visible);
}

// The suffixes must match those of ReadPlace, and a prefix must use the same withSize on both
// sides; "VW" is the one that passes true.
void WritePlace(plat::Registry& r, const std::string& p, const WindowPlace& w, bool withSize = false) {
  if (withSize) {
    r.WriteInteger(p + "W", w.width);
    r.WriteInteger(p + "H", w.height);
  }
  r.WriteInteger(p + "L", w.left);
  r.WriteInteger(p + "T", w.top);
  r.WriteBool(p + "V", w.visible);
}

}  // namespace

std::string RegistryKey(const char* name) { return std::string(kRegistryBase) + name; }

// One root serves both lookups because RootFor treats HISTORY and STATE alike. SeedFirstStart
// creates STATE, so this question has to be asked before seeding.
bool EarlierStartRecorded() {
  plat::Registry r(RootFor("HISTORY"));
  return r.KeyExists(RegistryKey("HISTORY")) || r.KeyExists(RegistryKey("STATE"));
}

bool ReadHistoryKey() {
  plat::Registry r(RootFor("HISTORY"));
  if (!r.OpenKey(RegistryKey("HISTORY"), false)) return false;
  App.PendingMaxFreeData = r.ReadInteger("MaxFreeData", App.PendingMaxFreeData);
  // Names count from 1 and the array from 0: FileHistory1 goes to slot 0, FileHistory9 to slot 8.
  // An empty result becomes kEmptyHistory, which marks the slot as unused.
  for (int i = 0; i < 9; ++i) {
    const std::string v = r.ReadString("FileHistory" + std::to_string(i + 1));
    App.FileHistory[static_cast<size_t>(i)] = v.empty() ? std::string(kEmptyHistory) : v;
  }
  // The folder strings are read without a fallback, so once the key is open they replace what was
  // in memory.
  App.OpenDlgDir = r.ReadString("OpenDlgDir");
  App.SaveDlgDir = r.ReadString("SaveDlgDir");
  pdf::PdfFolders.SaveFolderMode = r.ReadInteger("SaveFolderMode", pdf::PdfFolders.SaveFolderMode);
  pdf::PdfFolders.LastPdfFolder = r.ReadString("LastPdfFolder");
  pdf::PdfFolders.LastMergedPdfFolder = r.ReadString("LastMergedPdfFolder");
  pdf::PdfFolders.FixedSaveFolder = r.ReadString("FixedSaveFolder");
  // Reads from the HISTORY key opened above, so it has to run while r is still open on it;
  // WriteLibrarySettings is the counterpart when saving.
  printfig::ReadLibrarySettings(r);
  return true;
}

void ReadStartCounter() {
  plat::Registry r(RootFor("STATEAUX"));
  // The key is not created here; when it is missing the counter keeps the value it had.
  if (!r.OpenKey(RegistryKey("STATEAUX"), false)) return;
  App.StartCounter = r.ReadInteger("KK", App.StartCounter);
}

// Writes to the registry and leaves Layout untouched, so the seeds take effect when
// ReadLayoutAndSettings next reads STATE. No tool bar places are seeded, so on a fresh key that
// read leaves ToolBarPlacesRead false.
void SeedFirstStart(int maxTrackingWidth) {
  plat::Registry r(RootFor("STATE"));
  r.OpenKey(RegistryKey("STATE"), true);
  r.WriteInteger("VWW", 170);
  r.WriteInteger("VWH", App.PerUserRegistry ? 132 : 136);
  // With the width of 170 this leaves a gap of 10 at the right: for a maxTrackingWidth of 1920 the
  // left edge is 1740 and the right edge 1910.
  r.WriteInteger("VWL", maxTrackingWidth - 180);
  r.WriteInteger("VWT", 0);
  r.WriteBool("VWV", true);
  r.WriteBool("HS", true);
}

// Each block has its own Registry object, which is gone before the next key is opened. The flags
// ending in Read are set only after a key was opened, so they tell stored places from defaults.
void ReadLayoutAndSettings() {
  {
    plat::Registry r(RootFor("STATE"));
    if (r.OpenKey(RegistryKey("STATE"), false)) {
      Layout.PartsCategory = r.ReadInteger("PK", Layout.PartsCategory);
      Layout.PartsPage = r.ReadInteger("PP", Layout.PartsPage);
      ReadPlace(r, "F2", Layout.PartsBox);
      ReadPlace(r, "F4", Layout.ToolPalette);
      ReadPlace(r, "VW", Layout.Overview, true);
      Layout.OverviewRead = true;
      // Starts true and drops to false at the first bar without a stored L or T; the && then keeps
      // it false. The loop still visits all 11 bars, so with only TB7T missing the other stored
      // places are read all the same.
      Layout.ToolBarPlacesRead = true;
      for (int t = 1; t <= 11; ++t) {
        const std::string p = "TB" + std::to_string(t);
        Layout.ToolBarPlacesRead = Layout.ToolBarPlacesRead && r.ValueExists(p + "L") && r.ValueExists(p + "T");
        ReadPlace(r, p, Layout.ToolBars[static_cast<size_t>(t)]);
      }
      Layout.ToolBarsRead = true;
      App.HintShown = r.ReadBool("HS", App.HintShown);
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX2"));
    if (r.OpenKey(RegistryKey("STATEAUX2"), false)) {
      ReadPlace(r, "ST", Layout.PartChooser);
      Layout.PartChooserRead = true;
      // The fallback is a fixed 0 here, not the page held in memory.
      App.PartChooserPage = r.ReadInteger("STPC", 0);
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX4"));
    if (r.OpenKey(RegistryKey("STATEAUX4"), false)) {
      ReadPlace(r, "LU", Layout.LayerWindow);
      Layout.LayerWindowRead = true;
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX3"));
    if (r.OpenKey(RegistryKey("STATEAUX3"), false)) {
      // The entries point into Environment, so storing through v.s or v.i changes the setting
      // itself. The first kStateAux3Count() entries belong to STATEAUX3, the rest to STATEAUX7.
      const auto values = EnvValuesInOrder(Environment);
      for (size_t k = 0; k < kStateAux3Count(); ++k) {
        const EnvValue& v = values[k];
        if (v.isString) {
          // The existence check keeps the default for a missing string, while a string stored
          // empty is still taken.
          if (r.ValueExists(v.name)) *v.s = r.ReadString(v.name);
        } else {
          *v.i = r.ReadInteger(v.name, *v.i);
        }
      }
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX5"));
    if (r.OpenKey(RegistryKey("STATEAUX5"), false)) {
      // Held in 16 and 8 bits in memory.
      App.Hyo0 = static_cast<int16_t>(r.ReadInteger("Hyo0", App.Hyo0));
      App.Hyo1 = static_cast<int16_t>(r.ReadInteger("Hyo1", App.Hyo1));
      App.Hyo2 = static_cast<int16_t>(r.ReadInteger("Hyo2", App.Hyo2));
      // The cast keeps the low 8 bits: a stored 44 stays 44, and a stored 300 arrives as 44 too.
      App.Hyo3 = static_cast<uint8_t>(r.ReadInteger("Hyo3", App.Hyo3));
      App.Hyo4 = static_cast<uint8_t>(r.ReadInteger("Hyo4", App.Hyo4));
      App.Hyo5 = static_cast<uint8_t>(r.ReadInteger("Hyo5", App.Hyo5));
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX6"));
    if (r.OpenKey(RegistryKey("STATEAUX6"), false)) {
      if (r.ValueExists("KAS60")) Environment.KAS60 = r.ReadString("KAS60");
      for (int k = 0; k < 5; ++k) {
        const std::string n = "KAS6" + std::to_string(k + 1);
        if (r.ValueExists(n)) Environment.KAS6x[static_cast<size_t>(k)] = r.ReadString(n);
      }
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX7"));
    if (r.OpenKey(RegistryKey("STATEAUX7"), false)) {
      const auto values = EnvValuesInOrder(Environment);
      // The tail of the list is read through .i without a look at isString, so entries from
      // kStateAux3Count() on must be integers. SaveAllSettings depends on the same rule.
      for (size_t k = kStateAux3Count(); k < values.size(); ++k) *values[k].i = r.ReadInteger(values[k].name, *values[k].i);
    }
  }
}

// Saves what the globals hold and asks no window, so they must be up to date before the call.
// Every call also advances the start counter, so it belongs once at the end of a run.
bool SaveAllSettings(QString* error) {
  {
    plat::Registry r(RootFor("HISTORY"));
    r.OpenKey(RegistryKey("HISTORY"), true);
    r.WriteInteger("MaxFreeData", App.PendingMaxFreeData);
    for (int i = 0; i < 9; ++i) r.WriteString("FileHistory" + std::to_string(i + 1), App.FileHistory[static_cast<size_t>(i)]);
    r.WriteString("OpenDlgDir", App.OpenDlgDir);
    r.WriteString("SaveDlgDir", App.SaveDlgDir);
    r.WriteInteger("SaveFolderMode", pdf::PdfFolders.SaveFolderMode);
    r.WriteString("LastPdfFolder", pdf::PdfFolders.LastPdfFolder);
    r.WriteString("LastMergedPdfFolder", pdf::PdfFolders.LastMergedPdfFolder);
    r.WriteString("FixedSaveFolder", pdf::PdfFolders.FixedSaveFolder);
    printfig::WriteLibrarySettings(r);
  }
  {
    plat::Registry r(RootFor("STATE"));
    r.OpenKey(RegistryKey("STATE"), true);
    r.WriteInteger("PK", Layout.PartsCategory);
    r.WriteInteger("PP", Layout.PartsPage);
    WritePlace(r, "F2", Layout.PartsBox);
    WritePlace(r, "F4", Layout.ToolPalette);
    WritePlace(r, "VW", Layout.Overview, true);
    for (int t = 1; t <= 11; ++t) WritePlace(r, "TB" + std::to_string(t), Layout.ToolBars[static_cast<size_t>(t)]);
    r.WriteBool("HS", App.HintShown);
  }
  // Every shut-down counts one start; the counter wraps above 100,000.
  App.StartCounter += 1;
  // 99,999 becomes 100,000 and is kept; the next save reaches 100,001 and stores 0.
  if (App.StartCounter > 100000) App.StartCounter = 0;
  {
    plat::Registry r(RootFor("STATEAUX"));
    r.OpenKey(RegistryKey("STATEAUX"), true);
    r.WriteInteger("KK", App.StartCounter);
    for (int k = 0; k <= 9; ++k) r.WriteInteger("STA" + std::to_string(k), 0);
  }
  {
    plat::Registry r(RootFor("STATEAUX2"));
    r.OpenKey(RegistryKey("STATEAUX2"), true);
    WritePlace(r, "ST", Layout.PartChooser);
    r.WriteInteger("STPC", App.PartChooserPage);
  }
  {
    plat::Registry r(RootFor("STATEAUX4"));
    r.OpenKey(RegistryKey("STATEAUX4"), true);
    WritePlace(r, "LU", Layout.LayerWindow);
  }
  const auto values = EnvValuesInOrder(Environment);
  {
    plat::Registry r(RootFor("STATEAUX3"));
    r.OpenKey(RegistryKey("STATEAUX3"), true);
    for (size_t k = 0; k < kStateAux3Count(); ++k) {
      if (values[k].isString) r.WriteString(values[k].name, *values[k].s);
      else r.WriteInteger(values[k].name, *values[k].i);
    }
  }
  {
    plat::Registry r(RootFor("STATEAUX5"));
    r.OpenKey(RegistryKey("STATEAUX5"), true);
    r.WriteInteger("Hyo0", App.Hyo0);
    r.WriteInteger("Hyo1", App.Hyo1);
    r.WriteInteger("Hyo2", App.Hyo2);
    r.WriteInteger("Hyo3", App.Hyo3);
    r.WriteInteger("Hyo4", App.Hyo4);
    r.WriteInteger("Hyo5", App.Hyo5);
  }
  {
    plat::Registry r(RootFor("STATEAUX6"));
    r.OpenKey(RegistryKey("STATEAUX6"), true);
    r.WriteString("KAS60", Environment.KAS60);
    for (int k = 0; k < 5; ++k) r.WriteString("KAS6" + std::to_string(k + 1), Environment.KAS6x[static_cast<size_t>(k)]);
  }
  {
    plat::Registry r(RootFor("STATEAUX7"));
    r.OpenKey(RegistryKey("STATEAUX7"), true);
    for (size_t k = kStateAux3Count(); k < values.size(); ++k) r.WriteInteger(values[k].name, *values[k].i);
  }
  WriteConnectionSettings();
  // The flush comes after the connection settings so that they are written before it too. Its
  // result alone decides the return value.
  plat::Registry flusher;
  return flusher.Flush(error);
}

void ReadConnectionSettings() {
  plat::Registry r(plat::RegRoot::CurrentUser);
  // A missing key returns before the clamp below, so the defaults stay exactly as they are.
  if (!r.OpenKey(RegistryKey("CONNECTION"), false)) return;
  Connection.ProxyMode = r.ReadInteger("ProxyMode", Connection.ProxyMode);
  if (r.ValueExists("ProxyAddress")) Connection.ProxyAddress = r.ReadString("ProxyAddress");
  if (r.ValueExists("ProxyPort")) Connection.ProxyPort = r.ReadString("ProxyPort");
  if (r.ValueExists("ProxyBypass")) Connection.ProxyBypass = r.ReadString("ProxyBypass");
  if (r.ValueExists("VersionUrl")) Connection.VersionUrl = r.ReadString("VersionUrl");
  if (r.ValueExists("NoticeUrl")) Connection.NoticeUrl = r.ReadString("NoticeUrl");
  if (r.ValueExists("SiteUrl")) Connection.SiteUrl = r.ReadString("SiteUrl");
  // The clamp covers the fallback as well as a stored number: 100 becomes 500 and 90000 becomes
  // 60000.
  Connection.TimeoutMilliseconds = std::clamp(r.ReadInteger("TimeoutMilliseconds", Connection.TimeoutMilliseconds), 500, 60000);
}

// Uses CurrentUser directly, as ReadConnectionSettings does, so PerUserRegistry has no influence
// on this key.
void WriteConnectionSettings() {
  plat::Registry r(plat::RegRoot::CurrentUser);
  r.OpenKey(RegistryKey("CONNECTION"), true);
  r.WriteInteger("ProxyMode", Connection.ProxyMode);
  r.WriteString("ProxyAddress", Connection.ProxyAddress);
  r.WriteString("ProxyPort", Connection.ProxyPort);
  r.WriteString("ProxyBypass", Connection.ProxyBypass);
  r.WriteString("VersionUrl", Connection.VersionUrl);
  r.WriteString("NoticeUrl", Connection.NoticeUrl);
  r.WriteString("SiteUrl", Connection.SiteUrl);
  r.WriteInteger("TimeoutMilliseconds", Connection.TimeoutMilliseconds);
}

}  // namespace app
