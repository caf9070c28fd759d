/*
 * Keeps the restaurant's equipment pack and the items worn by the employees, and draws the
 * cookware tips and quality colours. Server messages arrive as property lists, plain or
 * compressed, and are unpacked into pack slots or into an employee's slots, which are found by id.
 * A serial of 0 marks a slot as empty throughout, so emptying a slot means clearing its serial
 * while the rest of the record may stay. The window side picks an employee with
 * SubmitCurEmployeeId and a cell with SubmitType, and the head getters then hand out pointers into
 * the chosen employee's slots.
 */
#include "model/restaurant/RestaurantEquipMgr.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Compress.h"
#include "gui/HoverTipBox.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "model/restaurant/RestaurantEmployee.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/Character.h"

CRestaurantEmloyeeEquipMgr g_RestaurantEquipMgr;

namespace {

// A pack record starts with its slot number in this many bytes; what follows is the item image.
constexpr int kSlotBytes = 2;
constexpr int kIdBytes = 4;  // an id or slot entry longer than this takes its first four bytes
constexpr int kItemQualityAt = 50, kItemLevelAt = 141, kItemValueAt = 142, kItemNeedLevelAt = GOOD_OFS_NEED_LEVEL;
constexpr int kCookwareClassFirst = 60;

// Pairs a tip text colour index with the background colour drawn for the same quality.
struct SQualityColour {
  int nIndex;
  DWORD dwBack;
};
// Quality 1-5; quality 0 or above 5 reads as the first.
constexpr SQualityColour kQualityColours[] = {{1, 0x00FFFFFF}, {4, 0x3000FF00}, {9, 0x300096FF},
                                              {8, 0x30FF00FF}, {10, 0x30FF4600}};

// Quality 3, for example, gives index 9, whose background is 0x300096FF.
int QualityIndex(DWORD quality) { return quality >= 1 && quality <= 5 ? kQualityColours[quality - 1].nIndex : 1; }

// Searches by colour index, not by quality, so callers must pass a result of QualityIndex; passing
// the quality itself would pick a wrong row or none.
DWORD BackColour(int index) {
  for (const SQualityColour& q : kQualityColours) {
    if (q.nIndex == index) return q.dwBack;
  }
  return 0xFFFFFFFF;
}

// An item image of up to 156 bytes into a cleared record.
void FillItem(tagGood& item, const BYTE* image, int length) {
  // SetData is given no length, so the buffer has the full image size, with zeros behind a short
  // image.
  BYTE wire[GOOD_IMAGE_SIZE] = {};
  memcpy(wire, image, static_cast<size_t>(std::clamp(length, 0, GOOD_IMAGE_SIZE)));
  tagGood fresh;
  fresh.SetData(wire);
  item.CopyFrom(fresh);
}

// Entries shorter than four bytes are filled up with zeros behind, and an empty one gives 0.
DWORD LeadingValue(const BYTE* data, int length) {
  BYTE bytes[kIdBytes] = {};
  memcpy(bytes, data, static_cast<size_t>(std::clamp(length, 0, kIdBytes)));
  return ImageDword(bytes, kIdBytes, 0);
}

const char* const kItemLabels[] = {"增加选料:", "增加刀工:", "增加调味:", "增加火候:"};
const char* const kDescLabels[] = {"选料:", "刀工:", "调味:", "火候:"};

// The four lines of a cookware tip.
void PopCookwareTip(const std::string& name, int quality, int classWord, WORD value, int level, int needLevel,
                    const char* const* labels) {
  const int q = QualityIndex(static_cast<DWORD>(quality));
  char line[128];
  if (level != 0) {
    snprintf(line, sizeof line, "%s+%d", name.c_str(), level);
    g_HoverTipBox.AddLine(q, line);
  } else {
    g_HoverTipBox.AddLine(q, name.c_str());
  }
  // Classes 60 to 63 select the four labels in order: class 62 gives kind 2, the third label.
  // Another class takes the first label instead of reading outside the array.
  const int kind = classWord - kCookwareClassFirst;
  const char* label = labels[kind >= 0 && kind < 4 ? kind : 0];
  if (level != 0) {
    snprintf(line, sizeof line, "%s%d+%d", label, value,
             g_XmlRestaurantMgr.CalcStrengthenBonus(value, static_cast<DWORD>(level)));
  } else {
    snprintf(line, sizeof line, "%s%d", label, value);
  }
  g_HoverTipBox.AddLine(1, line);
  // A level without an entry in the strengthening table simply has no experience line.
  if (const CStrenthenLvlInfo* info = g_XmlRestaurantMgr.GetStrengthenLvlInfo(level)) {
    snprintf(line, sizeof line, "厨师做菜时有%d%%的概率获得双倍经验", info->m_nExpAdd);
    g_HoverTipBox.AddLine(6, line);
  }
  snprintf(line, sizeof line, "需要员工等级:%d", needLevel);
  g_HoverTipBox.AddLine(1, line);
}

}  // namespace

CRestaurantEmloyeeEquipMgr::CRestaurantEmloyeeEquipMgr() : m_Pack(new tagGood[kPackSlots]) { InitEquipCell(); }

void CRestaurantEmloyeeEquipMgr::InitEquipCell() {
  // The first two lists share number 0 for the hat but have their own numbers for the other two
  // cells. The cookware numbers 5 to 8 are the same range that GetChujuByType accepts as pages.
  m_Cells[0] = {{0, "装饰帽子"}, {1, "装饰武器"}, {2, "装饰外套"}};
  m_Cells[1] = {{0, "装饰帽子"}, {3, "装饰武器"}, {4, "装饰外套"}};
  m_Cells[2] = {{5, "砧板"}, {6, "菜刀"}, {7, "铲"}, {8, "锅"}};
}

void CRestaurantEmloyeeEquipMgr::Clear() {
  m_nList = m_nListCopy = m_nCell = m_nCellCopy = 0;
  m_dwCurEmployee = 0;
  m_Equip.clear();
  // The pack array is kept and its slots are only marked empty, whereas the employees' entries are
  // removed, so pointers from the head getters are invalid afterwards.
  for (int i = 0; i < kPackSlots; i++) {
    if (m_Pack[i].GetSerial()) m_Pack[i].SetSerial(0);
  }
}

// Applies changes slot by slot: a slot the list does not name keeps its item, so a full pack and a
// single update can take the same path.
void CRestaurantEmloyeeEquipMgr::ParseEquipDataCompress(const BYTE* data, int length) {
  std::vector<SPropRecord> props;
  if (data && length > 0) ReadPropList(data, length, props);
  for (const SPropRecord& prop : props) {
    if (prop.wType != 0 || prop.wLength < kSlotBytes) continue;
    const WORD slot = ImageWord(prop.pData, prop.wLength, 0);
    if (slot >= kPackSlots) {
      LogDroppedFrame("restaurant: pack slot %u skipped", slot);
      continue;
    }
    tagGood& item = m_Pack[slot];
    // A record holding nothing but the slot number means that the slot is now empty.
    if (prop.wLength == kSlotBytes) {
      item.SetSerial(0);
      item.SetFromPack(0);
    } else {
      FillItem(item, prop.pData + kSlotBytes, prop.wLength - kSlotBytes);
      item.SetFromPack(kPack);
    }
  }
  // Sent once after the whole list, even when it held no usable record, so listeners see the
  // finished pack.
  RestaurantNotifyLater(1, 1, 133, 0);
}

void CRestaurantEmloyeeEquipMgr::ParseEquipUpdate(const SMsg& msg) {
  if (msg.nLength < MsgHeader::kSize) return;
  ParseEquipDataCompress(msg.pPayload + MsgHeader::kSize, msg.nLength - MsgHeader::kSize);
}

void CRestaurantEmloyeeEquipMgr::ParseEquipData(const SMsg& msg) {
  if (msg.nLength < MsgHeader::kSize) return;
  const BYTE* body = msg.pPayload + MsgHeader::kSize;
  const int length = msg.nLength - MsgHeader::kSize;
  // param2 selects the form of the body: 0 a plain pack list, 1 the items worn by employees, 2 a
  // compressed pack list.
  switch (msg.head.param2) {
    case 0: ParseEquipDataCompress(body, length); break;
    case 1: {
      std::vector<SPropRecord> props;
      ReadPropList(body, length, props);
      // Employee and slot carry over from record to record, so an item (type 2) goes to the last
      // id and slot read before it. The types 0, 1, 2, 1, 2 thus fill two slots of one employee.
      DWORD employee = 0, slot = 0;
      for (const SPropRecord& prop : props) {
        if (prop.wType == 0) employee = LeadingValue(prop.pData, prop.wLength);
        if (prop.wType == 1) slot = LeadingValue(prop.pData, prop.wLength);
        if (prop.wType != 2) continue;
        if (slot >= RestaurantEmployeeEquip::kSlots) {
          LogDroppedFrame("restaurant: equipment slot %u skipped", slot);
          continue;
        }
        tagGood& item = EquipOf(employee).slots[slot];
        // An item record without data empties the worn slot.
        if (prop.wLength) {
          FillItem(item, prop.pData, prop.wLength);
        } else {
          item.SetSerial(0);
        }
        item.SetFromPack(kPack);
      }
      break;
    }
    case 2: {
      int inflated = 0;
      const BYTE* bytes = DeCompMsg(inflated, body, length);
      // The inflated bytes have the same layout as case 0. If inflating fails, the pack stays as
      // it was and no notice is sent.
      if (bytes && inflated > 0) ParseEquipDataCompress(bytes, inflated);
      break;
    }
    default: break;
  }
}

void CRestaurantEmloyeeEquipMgr::ParseEmployeeEquip(const SMsg& msg) {
  if (msg.nLength < MsgHeader::kSize) return;
  // The message has no list to read: param2 itself is the pack slot to empty.
  if (msg.head.param2 < kPackSlots) m_Pack[msg.head.param2].SetSerial(0);
}

void CRestaurantEmloyeeEquipMgr::ParseGoodMoveFail(const SMsg& msg) {
  if (msg.nLength < MsgHeader::kSize || !g_pCharacter) return;
  tagGood& held = g_pCharacter->m_SubmitItem;
  // The refused move is undone only for an item taken from this pack; one held from elsewhere is
  // left alone.
  if (!held.GetSerial() || held.m_nFromPack != kPack) return;
  // The copy must come before held.Clear(), which would otherwise wipe the item being put back.
  if (held.m_nFromPos >= 0 && held.m_nFromPos < kPackSlots) m_Pack[held.m_nFromPos].CopyFrom(held);
  held.Clear();
}

bool CRestaurantEmloyeeEquipMgr::IsHaveEquipData() const {
  // Looks at the pack alone; items worn by employees do not count.
  for (int i = 0; i < kPackSlots; i++) {
    if (m_Pack[i].GetSerial()) return true;
  }
  return false;
}

RestaurantEmployeeEquip& CRestaurantEmloyeeEquipMgr::EquipOf(DWORD id) {
  // Creates the entry on first use. The id is written each time because a new entry does not know
  // its key.
  RestaurantEmployeeEquip& equip = m_Equip[id];
  equip.dwEmployee = id;
  return equip;
}

void CRestaurantEmloyeeEquipMgr::SubmitCurEmployeeId(DWORD id) {
  m_dwCurEmployee = id;
  // Creating the entry now lets the head getters return empty slots instead of null for an
  // employee whose items have not arrived.
  EquipOf(id);
}

const RestaurantEmployeeEquip* CRestaurantEmloyeeEquipMgr::FindEquip(DWORD id) const {
  const auto found = m_Equip.find(id);
  return found == m_Equip.end() ? nullptr : &found->second;
}

tagGood* CRestaurantEmloyeeEquipMgr::GetEmployeeEquipHead() {
  const auto found = m_Equip.find(m_dwCurEmployee);
  return found == m_Equip.end() ? nullptr : &found->second.slots[0];
}

tagGood* CRestaurantEmloyeeEquipMgr::GetEmployeeChujuHead() { return GetEmployeeChujuById(m_dwCurEmployee); }

tagGood* CRestaurantEmloyeeEquipMgr::GetEmployeeChujuById(DWORD id) {
  const auto found = m_Equip.find(id);
  // Cookware shares the array with the decorations and starts right behind them, at kEquipSlots.
  return found == m_Equip.end() ? nullptr : &found->second.slots[kEquipSlots];
}

void CRestaurantEmloyeeEquipMgr::DeleteEmpDismissed(DWORD id) { m_Equip.erase(id); }

void CRestaurantEmloyeeEquipMgr::GetChujuByType(int page, std::list<tagGood>& out) const {
  out.clear();
  if (page < 5 || page > 8) return;
  // Each page is a run of kPageSlots pack slots; empty ones are left out, so a position in the
  // list is not a slot number.
  for (int slot = page * kPageSlots; slot < (page + 1) * kPageSlots; slot++) {
    if (!m_Pack[slot].GetSerial()) continue;
    out.emplace_back();
    out.back().CopyFrom(m_Pack[slot]);
  }
}

int CRestaurantEmloyeeEquipMgr::GetCellCount(int list) const {
  return list >= 0 && list < 3 ? static_cast<int>(m_Cells[list].size()) : 0;
}

const SRestaurantEquipCell* CRestaurantEmloyeeEquipMgr::GetCell(int list, int index) const {
  // The list number wraps in both directions: 3 gives list 0 and -1 gives list 2. The added 3 is
  // needed because % keeps the sign of a negative number.
  const std::vector<SRestaurantEquipCell>& cells = m_Cells[((list % 3) + 3) % 3];
  return index >= 0 && index < static_cast<int>(cells.size()) ? &cells[static_cast<size_t>(index)] : nullptr;
}

void CRestaurantEmloyeeEquipMgr::SubmitType(int list, int index) {
  // Here an unknown list is clamped, not wrapped as in GetCell: 5 becomes 2.
  m_nList = m_nListCopy = std::clamp(list, 0, 2);
  m_nCell = m_nCellCopy = std::clamp(index, 0, GetCellCount(m_nList));
}

int CRestaurantEmloyeeEquipMgr::GetQualityColorIndex(const tagGood* item) {
  return item ? QualityIndex(item->GetWord(kItemQualityAt)) : 1;
}

int CRestaurantEmloyeeEquipMgr::GetDescQualityColorIndex(const BYTE* desc) {
  return desc ? QualityIndex(ImageWord(desc, kCookwareDescSize, 20)) : 1;
}

DWORD CRestaurantEmloyeeEquipMgr::GetChujuBackColor(const tagGood* item) {
  return BackColour(GetQualityColorIndex(item));
}

DWORD CRestaurantEmloyeeEquipMgr::GetDescChujuBackColor(const BYTE* desc) {
  return BackColour(GetDescQualityColorIndex(desc));
}

DWORD CRestaurantEmloyeeEquipMgr::GetQualityArgb(const tagGood* item) {
  // Takes the colour from the tip box's own palette, so a name drawn with it matches the tip's
  // first line.
  return CHoverTipBox::GetColor(GetQualityColorIndex(item));
}

int CRestaurantEmloyeeEquipMgr::GetChujuBonus(const tagGood* item) {
  if (!item || !item->GetSerial()) return 0;
  const WORD value = item->GetWord(kItemValueAt);
  // Returns the base value and the strengthening bonus together: a value of 20 with a bonus of 6
  // gives 26.
  return value + g_XmlRestaurantMgr.CalcStrengthenBonus(value, item->GetByte(kItemLevelAt));
}

BYTE CRestaurantEmloyeeEquipMgr::GetChujuLevel(const tagGood* item) { return item ? item->GetByte(kItemLevelAt) : 0; }

void CRestaurantEmloyeeEquipMgr::PopChuJuTips(const tagGood* item, int level) const {
  if (!item) return;
  char name[GOOD_NAME_SIZE];
  item->GetName(name, sizeof name);
  PopCookwareTip(name, item->GetWord(kItemQualityAt), item->GetStdMode(), item->GetWord(kItemValueAt),
                 level == -1 ? item->GetByte(kItemLevelAt) : level, item->GetByte(kItemNeedLevelAt), kItemLabels);
}

void CRestaurantEmloyeeEquipMgr::PopChuJuTips2(const BYTE* desc, int level) const {
  if (!desc) return;
  const int n = kCookwareDescSize;
  // The description holds the name in its first 16 bytes, then the value at 18, quality at 20,
  // class at 22, level at 24 and needed level at 25.
  PopCookwareTip(ImageText(desc, n, 0, 16), ImageWord(desc, n, 20), ImageWord(desc, n, 22), ImageWord(desc, n, 18),
                 level == -1 ? desc[24] : level, desc[25], kDescLabels);
}
