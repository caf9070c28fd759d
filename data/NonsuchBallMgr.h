// The equipment upgrade options of the enchanting ball ("nonsuchball.xml"):
// item classes (StdMode values) grouped into seventeen equipment slots, each
// with its list of option texts. Slot 0 stands for an item without options.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"

// One child of a type; only its text is used.
class CItem : public CXmlTextRecord {};

// One element "type": its name, the classes of its "stdmode" children and the
// texts of its "item" children.
class CType : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  void Clear() override;
  bool InitChildElement(TiXmlElement* element) override;

  std::string m_strName;
  std::vector<int> m_StdModes;
  std::vector<std::string> m_Items;
};

class CNonsuchBallMgr : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  static constexpr int kSlotCount = 18;  // 0 and the slots 1-17 of the type names

  // From empty lists: the file's types, then the slot list 1-17 and slot 0's
  // one option "没有可升级的选项", also without the file.
  bool LoadFile(const char* path);
  void Clear() override;
  // Children named exactly "type" whose name is a slot's; a later type of a
  // slot replaces the earlier one.
  bool InitChildElement(TiXmlElement* element) override;

  const std::vector<int>& GetSlotList() const { return m_SlotList; }
  // Slots 1-17; slot 0's lists for any other number.
  const std::vector<int>& GetSlotStdModes(int slot) const { return m_Slots[SlotOrNone(slot)].stdModes; }
  const std::vector<std::string>& GetSlotName(int slot) const { return m_Slots[SlotOrNone(slot)].items; }

  std::string m_strName;

 private:
  struct SSlot {
    std::vector<int> stdModes;
    std::vector<std::string> items;
  };
  static int SlotOrNone(int slot) { return slot >= 1 && slot < kSlotCount ? slot : 0; }

  SSlot m_Slots[kSlotCount];
  std::vector<int> m_SlotList;
};
