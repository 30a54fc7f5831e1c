/*
 * Sets starting values in KA and lists the record's stored values as named pointers, in a fixed
 * order. The pointers lead into the record passed in, so writing through one changes that record,
 * and the list is valid only while the record lives. The first kStateAux3Count() entries form one
 * group and the rest a second, so a moved entry changes its place in the stored order.
 */
#include "model/environment.h"

#include <cstdio>

namespace app {

// The KA entries not set here keep the zero of the member initializer, which runs before this
// body.
EnvironmentSettings::EnvironmentSettings() {
  KA[2] = 500;
  KA[3] = 363;
  KA[5] = 1;
  KA[9] = 3;
  KA[10] = 1;
  KA[19] = 0xFFFFFF;
  KA[20] = 0xFFFFFF;
}

// 56 pen values, 48 from KPS to FMTG, 33 KA and 5 KAS; an entry added before BMPCM changes the
// sum.
size_t kStateAux3Count() { return 142; }

std::vector<EnvValue> EnvValuesInOrder(EnvironmentSettings& e) {
  std::vector<EnvValue> v;
  auto I = [&](const std::string& n, int& x) { v.push_back({n, false, &x, nullptr}); };
  auto S = [&](const std::string& n, std::string& x) { v.push_back({n, true, nullptr, &x}); };
  auto pens = [&](const char* n, std::array<int, 8>& a) {
    for (int k = 0; k < 8; ++k) I(n + std::to_string(k + 1), a[static_cast<size_t>(k)]);
  };
  pens("ExPEN", e.ExPEN);
  pens("ExPW", e.ExPW);
  pens("ExMPEN", e.ExMPEN);
  pens("ExBPEN", e.ExBPEN);
  pens("BMPEN", e.BMPEN);
  pens("BSPEN", e.BSPEN);
  pens("BMOJI", e.BMOJI);
  I("KPS", e.KPS); I("KPO", e.KPO); I("KPDC", e.KPDC); I("KWON", e.KWON); I("KPWON", e.KPWON);
  I("KDPC", e.KDPC); I("KPW", e.KPW);
  I("KSN", e.KSN); I("KSD", e.KSD); I("KSDLC", e.KSDLC); I("KSDMC", e.KSDMC); I("KSDP", e.KSDP);
  I("KSI", e.KSI); I("KSP", e.KSP); I("KSLD", e.KSLD); I("KSXP", e.KSXP); I("KSFT", e.KSFT);
  I("KRF", e.KRF); I("KWF", e.KWF);
  S("FRF", e.FRF); S("FWF", e.FWF); S("BAF", e.BAF);
  I("KEW", e.KEW); I("KBW", e.KBW); I("KFB", e.KFB);
  I("BMC1", e.BMC1); I("BMC2", e.BMC2); I("BMCM", e.BMCM); I("BMCMW", e.BMCMW); I("BMC1W", e.BMC1W);
  I("BMC2W", e.BMC2W); I("BMCMF", e.BMCMF); I("BAPM", e.BAPM); I("BPMD", e.BPMD); I("BMPW", e.BMPW);
  I("BMGD", e.BMGD); I("BMGCD", e.BMGCD); I("BMGCK", e.BMGCK);
  I("FMCFB", e.FMCFB); I("FMEC", e.FMEC); I("FMEW", e.FMEW); I("FMMV", e.FMMV); I("FMHV", e.FMHV);
  I("FMTF", e.FMTF); I("FMTC", e.FMTC); I("FMTS", e.FMTS); I("FMTM", e.FMTM); I("FMTG", e.FMTG);
  for (int k = 0; k <= 32; ++k) I("KA" + std::to_string(k), e.KA[static_cast<size_t>(k)]);
  for (int k = 0; k <= 4; ++k) S("KAS" + std::to_string(k), e.KAS[static_cast<size_t>(k)]);
  I("BMPCM", e.BMPCM);
  I("FMPCM", e.FMPCM);
  for (int k = 0; k <= 24; ++k) {
    // Padded to two digits, unlike KA0: k = 3 gives FPPC03, six characters and the terminator.
    char n[8];
    std::snprintf(n, sizeof n, "FPPC%02d", k);
    I(n, e.FPPC[static_cast<size_t>(k)]);
  }
  return v;
}

}  // namespace app
