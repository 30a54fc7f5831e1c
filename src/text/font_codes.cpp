#include "text/font_codes.h"

#include "platform/sjis.h"

namespace text {

std::string FontNameFromCode(int code) {
  switch (code) {
    case 92: return sjis::FromUtf8("ＭＳ Ｐゴシック");
    case 93: return sjis::FromUtf8("ＭＳ Ｐ明朝");
    case 97: return sjis::FromUtf8("ＭＳ 明朝");
    default: return sjis::FromUtf8("ＭＳ ゴシック");
  }
}

}  // namespace text
