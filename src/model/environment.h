#pragma once
// The user's options of the whole system, each named by the value name it
// is stored under (registry and settings text file), with its stored value.
// Live copies that the drawing code reads are set from these at start.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct EnvironmentSettings {
  // Pen families, index 1..8 at [0..7].
  std::array<int, 8> ExPEN{}, ExPW{4, 4, 4, 4, 4, 4, 4, 4}, ExMPEN{}, ExBPEN{}, BMPEN{}, BSPEN{}, BMOJI{};
  // Print and paper.
  int KPS = 9, KPO = 1, KPDC = 0x808080, KWON = 0, KPWON = 0, KDPC = 0, KPW = 4;
  // Coordinates and scale.
  int KSN = 1, KSD = 100, KSDLC = 0x808080, KSDMC = 0x808080, KSDP = 0, KSI = 1, KSP = 0, KSLD = 0, KSXP = 0,
      KSFT = 96;
  // Folders.
  int KRF = 0, KWF = 0;
  std::string FRF, FWF, BAF;
  int KEW = 0, KBW = 0, KFB = 1;
  // Block Mode.
  int BMC1 = 0, BMC2 = 32768, BMCM = 0xFF0000, BMCMW = 0x8000, BMC1W = 4, BMC2W = 2, BMCMF = 96, BAPM = 1, BPMD = 0,
      BMPW = 0, BMGD = 1, BMGCD = 0xC0C0C0, BMGCK = 0;
  // Free Mode.
  int FMCFB = 0x8000, FMEC = 0xFF0000, FMEW = 2, FMMV = 0, FMHV = 0, FMTF = 96, FMTC = 0, FMTS = 13, FMTM = 0, FMTG = 3;
  std::array<int, 33> KA{};  // KA0 .. KA32
  std::array<std::string, 5> KAS{};  // KAS0 .. KAS4
  int BMPCM = 0, FMPCM = 0;
  std::array<int, 25> FPPC{};  // FPPC00 .. FPPC24
  std::string KAS60;
  std::array<std::string, 5> KAS6x{};  // reserved KAS61 .. KAS65

  EnvironmentSettings();
};

// One named value of the record.
struct EnvValue {
  std::string name;
  bool isString;
  int* i;
  std::string* s;
};

// The values in their stored order: STATEAUX3 (ExPEN1 .. KAS4), then
// STATEAUX7 (BMPCM, FMPCM, FPPC00 .. FPPC24). KAS60 .. KAS65 are separate.
std::vector<EnvValue> EnvValuesInOrder(EnvironmentSettings& e);
size_t kStateAux3Count();  // 142

inline EnvironmentSettings Environment;

}  // namespace app
