/*
 * Exports the environment settings to a text file and imports them again. The values stand one per
 * line in the order of EnvValuesInOrder, so position alone ties a line to its setting. Import
 * reads the lines, checks and parses them into a working copy, and replaces Environment only when
 * every value passed. ApplyImportedSettings then carries the values over to Live, the sheets and
 * the check marks, after which the reload hook runs and the sheets repaint.
 */
#include "app/settings/settings_file.h"

#include "model/environment.h"
#include "app/settings/environment_hooks.h"
#include "model/live_settings.h"
#include "app/settings/setting_switches.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/surface_state.h"

#include <QFileInfo>

#include <charconv>
#include <limits>

namespace app {
namespace {

// The largest 24-bit colour, 16,777,215.
constexpr long long kColorMax = 0xFFFFFF;

// Accepts one whole decimal number with blanks around it: " 12 " gives 12, while "12x" and an
// empty line are refused. On failure out is not touched.
bool ParseInt(const std::string& line, int& out) {
  size_t b = 0, e = line.size();
  while (b < e && line[b] == ' ') ++b;
  while (e > b && line[e - 1] == ' ') --e;
  if (b == e) return false;
  long long v = 0;
  const auto r = std::from_chars(line.data() + b, line.data() + e, v);
  // from_chars stops at the first character it cannot use, so the end pointer must be compared to
  // catch trailing text.
  if (r.ec != std::errc() || r.ptr != line.data() + e) return false;
  // Parsing in 64 bits lets a number such as 2147483648 be recognised as too large for 32 bits
  // here.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// With start position 0, rfind can match only at the beginning and does not search the rest of the
// string.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The first list holds prefixes, which cover whole families of names; the second needs an exact
// match, so that KA11 does not take in other KA names.
bool IsColorName(const std::string& n) {
  for (const char* p : {"ExPEN", "ExMPEN", "ExBPEN", "BMPEN", "BSPEN", "BMOJI", "FPPC"})
    if (StartsWith(n, p)) return true;
  for (const char* c : {"KPDC", "KSDLC", "KSDMC", "BMC1", "BMC2", "BMCM", "BMCMW", "BMGCD", "BMGCK", "FMCFB", "FMEC", "FMTC",
                        "KA11", "KA19", "KA20"})
    if (n == c) return true;
  return false;
}

// Whether a value may be stored under its name.
bool InRange(const std::string& n, int v) {
  auto between = [v](long long lo, long long hi) { return v >= lo && v <= hi; };
  if (n == "KDPC")  // a colour, or the code of a linked line colour or of a fixed pen
    return between(0, kColorMax) || between(20000001, 20000002) || between(30000001, 30000008);
  if (IsColorName(n)) return between(0, kColorMax);
  if (StartsWith(n, "ExPW") || n == "KPW" || n == "BMC1W" || n == "BMC2W" || n == "FMEW") return between(0, 100);
  if (n == "KSFT" || n == "BMCMF" || n == "FMTF") return between(0, 615);
  if (n == "KPS") return between(1, 32767);
  if (n == "KPO") return between(1, 2);
  if (n == "KSN") return between(1, 100);
  if (n == "KSD") return between(1, 1000000);
  if (n == "KSI" || n == "KRF" || n == "KWF" || n == "BMPCM") return between(0, 1);
  // 4 is left out because the block separator styles are 0, 1, 2, 3 and 5.
  if (n == "BMGD") return between(0, 5) && v != 4;
  if (n == "KA18" || n == "KA0" || n == "KA23" || n == "FMPCM") return between(0, 2);
  if (n == "KA9") return between(0, 255);
  if (n == "FMTS") return between(1, 255);
  if (n == "FMTM" || n == "FMTG") return between(-100, 100);
  return true;  // switches (any non-zero is on), sizes, positions, reserved values
}

// A stored width outside the list 1..60 is taken at its end; 0 is the default 4.
int ClampWidth(int w) { return w <= 0 ? 4 : std::min(w, 60); }

}  // namespace

QString SettingsFilePath() { return sjis::ToUnicode(Environment.BAF) + QStringLiteral("/korval2aux.kva"); }

std::string SettingsFileBytes(const EnvironmentSettings& settings, const QDateTime& stamp) {
  // EnvValuesInOrder hands out writable pointers into its argument, so it gets a copy here and the
  // const settings stay untouched. The copy must live as long as the loop uses those pointers.
  EnvironmentSettings copy = settings;
  textfile::LineWriter w;
  w.Line("KORVAL2");
  w.Line(sjis::FromUtf8("環境設定ファイル"));
  w.Line("VersionNo300");
  w.Line(stamp.toString(QStringLiteral("yyyy/MM/dd H:mm:ss")).toStdString());
  w.Line("---------------------");
  for (const EnvValue& v : EnvValuesInOrder(copy)) {
    if (v.isString) {
      // One value per line: a line break inside a string would shift every later value.
      std::string s = *v.s;
      std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
      w.Line(s);
    } else {
      w.Line(static_cast<long long>(*v.i));
    }
  }
  w.Line("EOF");
  return w.Bytes();
}

bool ParseSettingsFile(const std::vector<std::string>& lines, EnvironmentSettings& out, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // This check comes before any indexing. Of the 175 lines, five are header and one is the end
  // line, which leaves 169 for values; a change in the number of settings has to go together with
  // kSettingsFileLines.
  if (lines.size() != static_cast<size_t>(kSettingsFileLines))
    return fail(QStringLiteral("行数が%1行ではありません（%2行）。").arg(kSettingsFileLines).arg(lines.size()));
  // Lines 1 to 5 (header, title, version, date, rule) are not checked: a
  // file of another header or version is taken as it is.
  if (lines[kSettingsFileLines - 1] != "EOF") return fail(QStringLiteral("最後の行が\"EOF\"ではありません。"));
  // Values are parsed into next through the pointers in the list, and out is assigned only after
  // the last one passed. A failure halfway therefore leaves the caller's settings whole.
  EnvironmentSettings next = out;
  const std::vector<EnvValue> values = EnvValuesInOrder(next);
  for (size_t k = 0; k < values.size(); ++k) {
    const std::string& line = lines[5 + k];
    const EnvValue& v = values[k];
    if (v.isString) {
      *v.s = line;
      continue;
    }
    int n = 0;
    if (!ParseInt(line, n))
      return fail(QStringLiteral("%1行目（%2）が数値ではありません。").arg(6 + k).arg(QString::fromStdString(v.name)));
    if (!InRange(v.name, n))
      return fail(QStringLiteral("%1行目（%2）の値 %3 は範囲外です。").arg(6 + k).arg(QString::fromStdString(v.name)).arg(n));
    *v.i = n;
  }
  out = next;
  return true;
}

// Writes what Environment holds; a value changed only in Live does not reach the file.
bool ExportSettingsFile() {
  QString error;
  if (!textfile::WriteAll(SettingsFilePath(), SettingsFileBytes(Environment, QDateTime::currentDateTime()), &error)) {
    plat::MessageBox(QStringLiteral("環境設定ファイルを保存できませんでした。\r\n") + error, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return false;
  }
  return true;
}

// Expects Environment to hold the imported values already. It does not repaint every sheet itself;
// ImportSettingsFile does that afterwards.
void ApplyImportedSettings() {
  EnvironmentSettings& e = Environment;
  LiveSettings& l = Live;
  // The widths are corrected in Environment first, because the lines below copy them into Live.
  for (int& w : e.ExPW) w = ClampWidth(w);
  for (int* w : {&e.KPW, &e.BMC1W, &e.BMC2W, &e.FMEW}) *w = ClampWidth(*w);
  if (e.KWON == 1) ShowZoomedLineWidthOn();
  else ShowZoomedLineWidthOff();
  SetPrintWidthRatio(e.KPWON != 0 ? 1 : 0);
  l.CurrentColor = e.KDPC;
  l.CurrentWidth = e.KPW;
  const int w = sheets::Surfaces.CurrentSurface;
  // Scale and coordinate display are taken over by the current sheet only, and only when there is
  // a valid one.
  if (sheets::ValidSurface(w)) {
    sheets::Doc(w).ScaleNumerator = e.KSN;
    sheets::Doc(w).ScaleDenominator = e.KSD;
  }
  l.CoordLineColor = e.KSDLC;
  l.CoordNumberColor = e.KSDMC;
  if (sheets::ValidSurface(w)) sheets::Doc(w).CoordOriginShown = e.KSDP != 0;
  ShowCoordinateScale(e.KSDP != 0);
  RepaintSurface(w);
  // 0 stands for the default of 3 sheets; other numbers are used as they are.
  l.NewFileSheets = e.KA[9] == 0 ? 3 : e.KA[9];
  l.MainLineCode = e.BMC1;
  l.SubLineCode = -e.BMC2;
  l.BlockTextColor = e.BMCM;
  l.TextCaretColor = e.BMCMW;
  l.MainLineWidth = e.BMC1W;
  l.SubLineWidth = e.BMC2W;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) sheets::Doc(s).BlockTextFontCode = e.BMCMF;
  l.PartsBoxFrames = e.BMPW != 0;
  // Stored directly, not through SetBlockSeparatorStyle, so the mark is set even if the style is
  // unchanged and no extra repaint happens here.
  l.BlockSeparatorStyle = e.BMGD;
  ShowBlockSeparatorMark(e.BMGD);
  l.MovingColor = e.FMCFB;
  l.FillColor = e.KA[11];
  l.GroundingColor = e.FMEC;
  l.GroundingWidth = e.FMEW;
  SetMoveAmountDisplay(e.FMMV != 0 ? 1 : 0);
  SetProportionalTransform(e.FMHV != 0 ? 1 : 0);
  // The stored switch is inverted: 0 means that a double click edits text.
  l.DblClickEditsText = e.KA[8] == 0;
  l.TextFont = e.FMTF;
  l.TextColor = e.FMTC;
  l.TextSize = e.FMTS;
  l.TextSpacing = e.FMTM;
  l.TextLineSpacing = e.FMTG;
  l.ProportionalAsFixed = e.KA[21] != 0;
  // Live counts the pens from 1 and Environment from 0, so pen 1 takes ExPEN[0] and pen 8 takes
  // ExPEN[7].
  for (int p = 1; p <= 8; ++p) {
    l.FixedPenColor[p] = e.ExPEN[static_cast<size_t>(p - 1)];
    l.FixedPenWidth[p] = e.ExPW[static_cast<size_t>(p - 1)];
  }
}

bool ImportSettingsFile() {
  const QString path = SettingsFilePath();
  if (!QFileInfo::exists(path)) {
    plat::MessageBox(QStringLiteral("指定されたファイルがありません"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }
  std::vector<std::string> lines;
  QString error;
  // Parsing is skipped when reading fails, so error holds the reason of the step that failed. In
  // both cases Environment is unchanged, as the message says.
  if (!textfile::ReadLines(path, lines, &error) || !ParseSettingsFile(lines, Environment, &error)) {
    plat::MessageBox(QStringLiteral("環境設定ファイルを読み込めませんでした。設定は変更されていません。\r\n") + error,
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }
  ApplyImportedSettings();
  if (EnvironmentHook.Reload) EnvironmentHook.Reload();
  // The current sheet is saved and put back so that it is the same after the repaint, whatever the
  // repaint does to it.
  const int saved = sheets::Surfaces.CurrentSurface;
  RepaintAllSurfaces();
  sheets::Surfaces.CurrentSurface = saved;
  return true;
}

}  // namespace app
