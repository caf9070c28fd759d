#include "house/HouseData.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/SharedTables.h"
#include "engine/core/TextFile.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

CHomeHelpMgr g_HomeHelpMgr;
CSeriesContentMgr g_SeriesContentMgr;

namespace {

constexpr int kFurnitureElements = 5;  // the five feng-shui elements of a furniture item
bool g_bElementsTried = false;
bool g_bElementsLoaded = false;
int g_nMappedItemRebuilds = 0;
int g_nUpgradeTargetOffers = 0;
int g_nLastCardFlag = -1;
int g_nLastWndFx = -1;

}  // namespace

bool LoadHouseElements(const char* path) {
  if (g_bElementsTried) return g_bElementsLoaded;
  g_bElementsTried = true;
  g_bElementsLoaded = g_HElementMgr.Load(path) > 0;
  CHouseScene::InitDefaultFloorAndWall();
  return g_bElementsLoaded;
}

bool HouseElementsLoaded() { return g_bElementsLoaded; }

void ClearHouseScene() { CHouseScene::Reset(); }

std::string& CHomeHelpMgr::CardInfo() {
  static std::string info;
  return info;
}

void CHomeHelpMgr::ClearCardInfo() { CardInfo().clear(); }

void CHomeHelpMgr::UpdateCard(const BYTE* body, int length, int flag) {
  CardInfo().assign(reinterpret_cast<const char*>(body), body && length > 0 ? length : 0);
  g_nLastCardFlag = flag;
}

int CHomeHelpMgr::LastCardFlag() { return g_nLastCardFlag; }

std::vector<int>& CHouseMiscMgr::Items() {
  static std::vector<int> items;
  return items;
}

tagGood& CHouseMiscMgr::FurUpgradeTarget() {
  static tagGood target;
  return target;
}

void CHouseMiscMgr::Clear() {
  Items().clear();
  FurUpgradeTarget().Clear();
  HouseMode() = 0;
}

void CHouseMiscMgr::UpdatePackMap() { PostWnd(AUTO_HOME_EDIT, 9, 0); }

void CHouseMiscMgr::UpdateMappedItems() { g_nMappedItemRebuilds++; }

void CHouseMiscMgr::UpdateFurUpgradeTarget(const tagGood* good) {
  if (good) g_nUpgradeTargetOffers++;
}

int CHouseMiscMgr::MappedItemRebuilds() { return g_nMappedItemRebuilds; }

std::pair<int, DWORD>& CHouseMiscMgr::LastDoodadClick() {
  static std::pair<int, DWORD> last;
  return last;
}

void CHouseMiscMgr::DoodadClickMsg(int param, DWORD id) { LastDoodadClick() = {param, id}; }

int CHouseMiscMgr::UpgradeTargetOffers() { return g_nUpgradeTargetOffers; }

namespace {

// The seven house windows.
const UINT kHomeWindows[] = {AUTO_HOME_SETTING, AUTO_HOME_DETAIL, AUTO_HOME_EDIT, AUTO_HOME_ENTRY,
                             AUTO_DOODAD_ENTRY, AUTO_HOUSE_REPAIR, AUTO_HOUSE_POWER};

}  // namespace

int& CHouseMiscMgr::HouseState() {
  static int state = 0;
  return state;
}

bool CHouseMiscMgr::IsHomeWndOpen() {
  if (!g_pMainWnd) return false;
  for (UINT code : kHomeWindows) {
    if (g_pMainWnd->FindAutoWnd(static_cast<int>(code))) return true;
  }
  return false;
}

void CHouseMiscMgr::CloseAllHomeWnd() {
  for (UINT code : kHomeWindows) PostWnd(code, AUTO_TYPE_CLOSE, 0);
}

void CHouseMiscMgr::CreateEditWnd() { PostWnd(AUTO_HOME_EDIT, AUTO_TYPE_OPEN, 0); }

void CSeriesContentMgr::OpenBook() { PostWnd(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0); }

std::string& CHouseMiscMgr::Text(int index) {
  static std::string texts[2];
  return texts[index & 1];
}

BYTE& CHouseMiscMgr::Flag() {
  static BYTE flag = 0;
  return flag;
}

int& CHouseMiscMgr::Value(int index) {
  static int values[3] = {};
  return values[((index % 3) + 3) % 3];
}

void CHouseMiscMgr::WndFx(const BYTE* body, int length, int operation) {
  s_WndFxKept.Keep(body, length);
  g_nLastWndFx = operation;
}

int CHouseMiscMgr::LastWndFx() { return g_nLastWndFx; }

int& CHouseMiscMgr::HouseMode() {
  static int mode = 0;
  return mode;
}

void CHomeDetailMgr::CHomeProperty::Clear() {
  m_dwHouseId = 0;
  m_strName.clear();
  m_strOwner.clear();
  m_dwTopic = 0;
}

void CHomeDetailMgr::CHomeProperty::ParseData(const BYTE* bytes, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(bytes, length, records);
  for (const SPropRecord& record : records) {
    const std::string text(reinterpret_cast<const char*>(record.pData), record.wLength);
    switch (record.wType) {
      case PROP_HOUSE_ID: {
        // A short record keeps the bytes it does not carry.
        BYTE id[4] = {BYTE(m_dwHouseId), BYTE(m_dwHouseId >> 8), BYTE(m_dwHouseId >> 16), BYTE(m_dwHouseId >> 24)};
        memcpy(id, record.pData, std::min<int>(record.wLength, 4));
        const DWORD value = ByteReader(id, 4).U32();
        if (value != m_dwHouseId) Clear();
        m_dwHouseId = value;
        break;
      }
      case PROP_NAME:
        m_strName = text;
        break;
      case PROP_OWNER:
        m_strOwner = text;
        break;
      case PROP_TOPIC: {
        ByteReader r(record.pData, record.wLength);
        const DWORD topic = r.U32();
        m_dwTopic = r.Failed() ? 0 : topic;
        break;
      }
      default:
        break;
    }
  }
}

void CHomeDetailMgr::CPopRandProperty::ParseRecord(const BYTE* bytes, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(bytes, length, records);
  for (const SPropRecord& record : records) {
    ByteReader r(record.pData, record.wLength);
    if (record.wType == 0) {
      m_Records.push_back({std::string(reinterpret_cast<const char*>(record.pData), record.wLength)});
    } else if (m_Records.empty()) {
      continue;
    } else if (record.wType == 1) {
      const WORD value = r.U16();
      if (!r.Failed()) m_Records.back().wValue = value;
    } else if (record.wType == 2) {
      const DWORD value = r.U32();
      if (!r.Failed()) m_Records.back().dwValue = value;
    }
  }
}

CHomeDetailMgr::CHomeProperty& CHomeDetailMgr::Property() {
  static CHomeProperty property;
  return property;
}

CHomeDetailMgr::CPopRandProperty& CHomeDetailMgr::PopRand() {
  static CPopRandProperty records;
  return records;
}

DWORD& CHomeDetailMgr::EntranceId() {
  static DWORD id = 0;
  return id;
}

SKeptBytes& CFireplaceTransportMgr::Kept(int form) {
  static SKeptBytes kept[FORM_COUNT];
  return kept[form >= 0 && form < FORM_COUNT ? form : 0];
}

int& CFireplaceTransportMgr::Flag() {
  static int flag = 0;
  return flag;
}

WORD& CFurUpgradeMgr::Value() {
  static WORD value = 0;
  return value;
}

DWORD& CFurUpgradeMgr::Mode() {
  static DWORD mode = 0;
  return mode;
}

tagGood& CFurUpgradeMgr::Target() {
  static tagGood target;
  return target;
}

tagGood& CFurUpgradeMgr::UsedItem() {
  static tagGood used;
  return used;
}

void CFurUpgradeMgr::SetTarget(const tagGood* item) {
  if (item) {
    Target().CopyFrom(*item);
  } else {
    Target() = tagGood();
  }
}

void CFurUpgradeMgr::SetUsedItem(const tagGood* item) {
  if (item) {
    UsedItem().CopyFrom(*item);
  } else {
    UsedItem() = tagGood();
  }
}

void CFurUpgradeMgr::TakeUsedItem() { SetTarget(UsedItem().GetSerial() ? &UsedItem() : nullptr); }

bool CFurUpgradeMgr::HasElements() {
  const tagGood& target = Target();
  if (!target.GetSerial()) return false;
  for (int i = 0; i < kFurnitureElements; i++) {
    if (target.GetElementLevel(i) != 0) return true;
  }
  return false;
}

namespace {
std::string g_strHouseText;
}  // namespace

bool AppendHouseText(const BYTE* body, int length) {
  if (!body || length <= 0) return true;
  if (g_strHouseText.size() + length >= static_cast<size_t>(SHARE_TEXT_SIZE)) return false;
  g_strHouseText.append(reinterpret_cast<const char*>(body), length);
  return true;
}

std::string TakeHouseText() {
  std::string text;
  text.swap(g_strHouseText);
  return text;
}
