// A click on a slot, and the item requests recorded instead of sent; the
// item request submits its record as the hub does, so that the item leaves
// the mouse or its slot.
#pragma once

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

namespace test {

// A press and release over a slot of a pack, under the parent when given.
inline void ClickSlot(int pack, int slot, CControl* parent = nullptr) {
  CCtrlGoodIcon icon;
  icon.m_pParent = parent;
  icon.m_nPack = pack;
  icon.m_nSlot = slot;
  icon.OnLeftButtonDown(0, 0);
  icon.OnLeftButtonUp(0, 0);
}

class DragRecordingSeams : public IPlayerSeams {
 public:
  // The extra (the open shop) is written only when there is one.
  void SendGoodOperate(tagGood* good, int fromPack, int fromSlot, int toPack, int toSlot, int amount, DWORD extra,
                       DWORD) override {
    log.push_back("1000(" + std::to_string(good->GetSerial()) + "," + std::to_string(fromPack) + ":" +
                  std::to_string(fromSlot) + ">" + std::to_string(toPack) + ":" + std::to_string(toSlot) + "," +
                  std::to_string(amount) + (extra ? ",shop " + std::to_string(extra) : "") + ")");
    g_pCharacter->m_SelfHelper.Submit(good, fromPack, fromSlot, toPack, toSlot);
  }
  void SendCombineGood(DWORD target, DWORD source, WORD packs, WORD amount) override {
    log.push_back("4112(" + std::to_string(target) + "," + std::to_string(source) + "," + std::to_string(packs) + "," +
                  std::to_string(amount) + ")");
  }
  std::vector<std::string> log;
};

}  // namespace test
