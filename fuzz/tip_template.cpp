// Tip templates filled from an item record: the input is a 156-byte item
// image (short inputs padded with zeros) and then the template text. The
// expansion must stay within the shared work buffer and add whole lines.
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/CtrlTip.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "data/XmlDocument.h"
#include "engine/core/SharedTables.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// A rule for every class with every tag in its templates.
CTipsMgr& Rules() {
  static CTipsMgr rules;
  return rules;
}

const char kRules[] =
    "<tips><StdMode StdModeId=\"0\">[DURA] [AC] [AC2] [MAC] [MAC2] [LONGMAC] [LONGAC] [RcvHP] [RcvMP]\n"
    "[DC] [DAY] [DC2] [HOUR] [MC] [MIN] [MC2] [SEC] [LONGMC] [LONGDC]<Shape ShapeId=\"0\">"
    "[ITEMLEVEL] [NEEDLEVEL] [EX]\n[DCTIME] [ACTIME] [DCHOUR]</Shape></StdMode></tips>";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  CXmlDocument doc;
  doc.Parse(kRules, sizeof kRules - 1);
  Rules().Init(doc.RootElement());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  const size_t head = size < sizeof image ? size : sizeof image;
  memcpy(image, data, head);
  tagGood good;
  good.SetWire(image, 1);
  const std::string text(reinterpret_cast<const char*>(data) + head, size - head);
  const std::string out = ExpandTipTemplate(text, good);
  if (out.size() > SHARE_TEXT_SIZE - 1) fuzz::Fail("expansion beyond the shared buffer");

  // The rules of class 0, sub-type 0, for the record made of the same image.
  good.SetStdMode(0);
  good.SetShape(0);
  CCtrlTip tip;
  Rules().DumpTips(&good, &tip);
  for (const CCtrlTip::SLine& line : tip.Lines()) {
    if (line.strText.find('\n') != std::string::npos) fuzz::Fail("a tooltip line holds a line feed");
  }
  return 0;
}
