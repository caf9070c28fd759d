/*
 * Keeps a player's pick-up, potion and flag settings as differences from the defaults of an XML
 * file. LoadFile builds the groups, the current settings by name and the two drug lists;
 * SaveConfig compares current settings with the groups and writes what differs. ReadConfig replays
 * those records by flipping settings, so the current settings must hold the defaults when it
 * starts, as after LoadFile or ClearConfig. SetAutoFlagOn and SetAutoDrinkValue post a window
 * refresh unless g_bAutoPickReloading is set. FindSuitableItem stands apart and only searches the
 * bag.
 */
#include "data/AutoPickMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "world/GoodPacks.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Stream.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

bool g_bAutoPickReloading = false;

namespace {

const tagXmlAttr kAutoPickItemAttrs[] = {
    XmlAttr<&CXmlAutoPickItem::m_strName>("Name"),
    XmlAttr<&CXmlAutoPickItem::m_nPick>("Pick", "1"),
    XmlAttr<&CXmlAutoPickItem::m_nSemiDrug>("SemiDrug", "0"),
    XmlAttr<&CXmlAutoPickItem::m_nUseSemiOn>("UseSemiOn", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kAutoPickTypeAttrs[] = {XmlAttr<&CXmlAutoPickType::m_strName>("Name"), kXmlAttrEnd};

// The labels of the three drink thresholds in the settings file.
const char* const kDrinkLabels[CXmlAutoPickMgr::kDrinkCount] = {"体力:", "魔力:", "活力:"};
const char kFlagsKey[] = "Flags";
const char kWholeGroup[] = "全部";  // followed by a group's name
const char kItemConfigFormat[] = "../data/help/item.%s.cfg";

// Settings that differ from the defaults, one bit each in a record's value.
constexpr int kPickDiffers = 0x1;
constexpr int kUseSemiDiffers = 0x2;

// The skills automatic play may cast, each with its flag.
struct SAutoMagic {
  int nSkill;
  int nFlag;
};
const SAutoMagic kAutoMagic[] = {{60, 1}, {62, 2}, {61, 3}, {50, 4}, {6, 5}, {2, 6}};

// The flags a player starts with (bit 0 keeps its value).
const int kDefaultFlagsOn[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 16};
constexpr int kAutoPlayStatusBit = 10;
constexpr int kBagRecords = 43;

// A slot kind that also takes items of another kind.
int AlsoAccepted(int slotKind) {
  // The widening goes one way: slot kind 8 also takes items of kind 7, but slot kind 7 does not
  // take items of kind 8.
  switch (slotKind) {
    case 8: return 7;
    case 6: return 5;
    default: return -1;
  }
}

// An element of that name (any case) read into a new object at the end of the list.
template <class T>
bool AppendChild(TiXmlElement* element, const char* name, std::vector<T>& list) {
  if (!CXmlObj::CmpName(element, name, true)) return false;
  // Init fills the entry in place. Growing the list may move the earlier entries, so pointers into
  // it must not be kept while a file is still being read.
  list.emplace_back();
  list.back().Init(element);
  return true;
}

// One record's 32-bit word, read through the reader.
bool ReadWord(SStreamHandle* file, int* out) {
  BYTE bytes[4];
  // Fewer than four bytes is a failure, and at the end of the file this is what ends the loop in
  // ReadConfig.
  if (g_pStream->Read(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  ByteReader r(bytes, sizeof bytes);
  *out = r.I32();
  return !r.Failed();
}

}  // namespace

const tagXmlAttrTable CXmlAutoPickItem::s_AttrTable = {&CXmlObj::s_AttrTable, kAutoPickItemAttrs};
const tagXmlAttrTable CXmlAutoPickType::s_AttrTable = {&CXmlObj::s_AttrTable, kAutoPickTypeAttrs};

bool MakeItemConfigPath(const char* name, char* out, int size) {
  if (!out || size <= 0 || !IsPlainGbkFileName(name)) return false;
  // snprintf returns the length the whole path needs, without the NUL, so n < size rejects a cut
  // path. The name "abc" gives 25 characters and needs a size of 26. After a false result out may
  // hold a cut path and must not be used.
  const int n = snprintf(out, static_cast<size_t>(size), kItemConfigFormat, name);
  return n > 0 && n < size;
}

// ---- the settings file's records ----------------------------------------------------------

bool CItemConfig::WriteItem(SStreamHandle* file, const char* key, int value) {
  if (!file || !key || !g_pStream) return false;
  const int length = static_cast<int>(strlen(key));
  // The record is built in memory and written with one call; the 8 bytes are the two 32-bit words
  // around the key. "Flags" gives 4 + 5 + 4 = 13 bytes.
  std::vector<BYTE> record(8 + static_cast<size_t>(length));
  ByteWriter w(record.data(), static_cast<int>(record.size()));
  w.I32(length);
  w.Bytes(key, length);
  w.I32(value);
  return !w.Failed() && g_pStream->Write(record.data(), 1, record.size(), file) == record.size();
}

bool CItemConfig::ReadItem(SStreamHandle* file, const char** key, int* value) {
  // The extra byte holds the NUL. The next call overwrites this buffer, so a caller must use or
  // copy the key before reading on.
  static char s_szKey[kMaxKey + 1];
  if (!file || !key || !value || !g_pStream) return false;
  int length = 0;
  // A key longer than the buffer ends the reading: it can only be damage.
  if (!ReadWord(file, &length) || length < 0 || length > kMaxKey) return false;
  if (length > 0 && g_pStream->Read(s_szKey, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
    return false;
  }
  s_szKey[length] = '\0';
  // The caller's key is set only after the value has been read, so a record cut short after its
  // key is not reported.
  if (!ReadWord(file, value)) return false;
  *key = s_szKey;
  return true;
}

// ---- the groups ----------------------------------------------------------

bool CXmlAutoPickType::InitChildElement(TiXmlElement* element) { return AppendChild(element, "Item", m_Items); }

const char* CXmlAutoPickType::GetItemName(int i) const {
  return i >= 0 && i < static_cast<int>(m_Items.size()) ? m_Items[i].m_strName.c_str() : nullptr;
}

bool CXmlAutoPickMgr::InitChildElement(TiXmlElement* element) { return AppendChild(element, "ItemType", m_Types); }

bool CXmlAutoPickMgr::LoadFile(const char* path) {
  GUARD("CXmlAutoPickMgr::LoadFile");
  if (path) m_strPath = path;
  if (!LoadPlainFile(m_strPath.c_str())) return false;
  for (const CXmlAutoPickType& type : m_Types) {
    for (const CXmlAutoPickItem& item : type.m_Items) {
      // An item listed in two groups ends with the later group's defaults, the same choice
      // ClearConfig and SaveConfig make.
      m_Current[item.m_strName] = item;
      if (item.m_nSemiDrug > 0) m_Drugs[0].push_back(item);
      if (item.m_nSemiDrug < 0) {
        m_Drugs[1].push_back(item);
        // The second list holds the sign turned round, so -3 becomes 3 and both lists sort upwards
        // by size. m_Current keeps the negative value, which SemiDrugKind needs to tell the kinds
        // apart, so entries of this list must not be passed to it.
        m_Drugs[1].back().m_nSemiDrug = -item.m_nSemiDrug;
      }
    }
  }
  for (std::vector<CXmlAutoPickItem>& drugs : m_Drugs) {
    // The stable sort leaves drugs of equal value in file order.
    std::stable_sort(drugs.begin(), drugs.end(), [](const CXmlAutoPickItem& a, const CXmlAutoPickItem& b) {
      return a.m_nSemiDrug < b.m_nSemiDrug;
    });
  }
  return true;
}

// m_strPath stays, because ReloadDefault needs it to find the file again.
void CXmlAutoPickMgr::Clear() {
  m_Current.clear();
  m_Types.clear();
  m_Drugs[0].clear();
  m_Drugs[1].clear();
  std::fill(std::begin(m_nDrink), std::end(m_nDrink), 0);
  m_byOption[0] = m_byOption[1] = 0;
  m_dwFlags &= 1;
  m_dwState = 0;
}

void CXmlAutoPickMgr::ReloadDefault() {
  GUARD("CXmlAutoPickMgr::ReloadDefault");
  g_bAutoPickReloading = true;
  // The copy means that LoadFile does not assign m_strPath from its own buffer.
  const std::string path = m_strPath;
  LoadFile(path.c_str());
  std::fill(std::begin(m_nDrink), std::end(m_nDrink), 0);
  SetDefaultDrinkValue();
  SetDefaultFlag();
  // The flag has to drop before UpdateViewer, which posts nothing while it is set; the whole
  // reload thus causes one refresh.
  g_bAutoPickReloading = false;
  UpdateViewer();
}

// Undoes the player's changes so that ReadConfig can flip from the defaults. With an item on by
// default and saved as off, reading the file twice without this step would turn it off and then on
// again.
void CXmlAutoPickMgr::ClearConfig() {
  for (const CXmlAutoPickType& type : m_Types) {
    for (const CXmlAutoPickItem& item : type.m_Items) {
      CXmlAutoPickItem& current = m_Current[item.m_strName];
      current.m_strName = item.m_strName;
      current.m_nPick = item.m_nPick;
      current.m_nSemiDrug = item.m_nSemiDrug;
      current.m_nUseSemiOn = item.m_nUseSemiOn;
    }
  }
}

// ---- the settings file ----------------------------------------------------------

void CXmlAutoPickMgr::ReadConfig() {
  GUARD("CXmlAutoPickMgr::ReadConfig");
  char path[300];
  const bool named = g_pCharacter && MakeItemConfigPath(g_pCharacter->GetName(), path, sizeof path);
  SStreamHandle* file = named && g_pStream ? g_pStream->Open(path, "rb") : nullptr;
  // The threshold defaults go in before the file is looked at, so they stand when there is no
  // file, and a threshold record replaces its own value only.
  SetDefaultDrinkValue();
  if (!file) {
    SetDefaultFlag();
    return;
  }
  const char* key = nullptr;
  int value = 0;
  while (CItemConfig::ReadItem(file, &key, &value)) {
    if (strcmp(key, kFlagsKey) == 0) {
      m_dwFlags = static_cast<DWORD>(value);
      continue;
    }
    // Threshold records pass through these two tests as well: a value of 701 has bit 0 set, but
    // the setters find no setting under such a label and change nothing unless an item bears that
    // name.
    if (value & kPickDiffers) SetItemPickOn(key, !IsItemPickOn(key));
    if (value & kUseSemiDiffers) SetUseSemiOn(key, !IsUseSemiOn(key));
    for (int i = 0; i < kDrinkCount; i++) {
      if (strcmp(key, kDrinkLabels[i]) == 0) m_nDrink[i] = value;
    }
  }
  g_pStream->Close(file);
}

// An item of two groups is written once, against the default its current
// setting was reset to (the later group's): reading toggles a setting per
// record, so a second record would undo the first.
void CXmlAutoPickMgr::SaveConfig() {
  GUARD("CXmlAutoPickMgr::SaveConfig");
  char path[300];
  if (!g_pCharacter || !g_pStream || !MakeItemConfigPath(g_pCharacter->GetName(), path, sizeof path)) return;
  SStreamHandle* file = g_pStream->Open(path, "wb");
  if (!file) return;
  std::map<std::string, const CXmlAutoPickItem*> defaults;
  for (const CXmlAutoPickType& type : m_Types) {
    // A later group overwrites the entry, so the comparison uses the default that m_Current
    // started from. If the groups say 1 and then 0 and the player chose 1, bit 0 is written, and
    // reading flips 0 back to 1. The pointers hold because m_Types is not changed here.
    for (const CXmlAutoPickItem& item : type.m_Items) defaults[item.m_strName] = &item;
  }
  std::set<std::string> written;
  for (const CXmlAutoPickType& type : m_Types) {
    for (const CXmlAutoPickItem& item : type.m_Items) {
      if (!written.insert(item.m_strName).second) continue;
      const CXmlAutoPickItem* current = FindSetting(item.m_strName.c_str());
      const CXmlAutoPickItem& base = *defaults[item.m_strName];
      if (!current) continue;
      int mask = 0;
      if (current->m_nPick != base.m_nPick) mask |= kPickDiffers;
      // Only drugs can differ here, matching SetUseSemiOn, which ignores items whose m_nSemiDrug
      // is 0.
      if (current->m_nSemiDrug != 0 && current->m_nUseSemiOn != base.m_nUseSemiOn) mask |= kUseSemiDiffers;
      if (mask) CItemConfig::WriteItem(file, item.m_strName.c_str(), mask);
    }
  }
  for (int i = 0; i < kDrinkCount; i++) {
    if (m_nDrink[i]) CItemConfig::WriteItem(file, kDrinkLabels[i], m_nDrink[i]);
  }
  CItemConfig::WriteItem(file, kFlagsKey, static_cast<int>(m_dwFlags));
  g_pStream->Close(file);
}

// ---- settings ----------------------------------------------------------

const CXmlAutoPickItem* CXmlAutoPickMgr::FindSetting(const char* name) const {
  if (!name) return nullptr;
  const auto found = m_Current.find(name);
  return found == m_Current.end() ? nullptr : &found->second;
}

// An unknown name gives null and adds no entry, so a record for an item no longer in the XML file
// has no effect.
CXmlAutoPickItem* CXmlAutoPickMgr::Setting(const char* name) {
  if (!name) return nullptr;
  const auto found = m_Current.find(name);
  return found == m_Current.end() ? nullptr : &found->second;
}

const CXmlAutoPickType* CXmlAutoPickMgr::FindType(const char* name) const {
  if (!name) return nullptr;
  for (const CXmlAutoPickType& type : m_Types) {
    if (type.m_strName == name) return &type;
  }
  return nullptr;
}

const CXmlAutoPickType* CXmlAutoPickMgr::GetTypeByIndex(int i) const {
  return i >= 0 && i < static_cast<int>(m_Types.size()) ? &m_Types[i] : nullptr;
}

void CXmlAutoPickMgr::SetItemPickOn(const char* name, int on) {
  if (!name) return;
  if (CXmlAutoPickItem* item = Setting(name)) item->m_nPick = on;
  // The size without the NUL, so that name + prefix is the bare group name. A name that starts
  // this way but matches no group changes at most the setting of that exact name.
  const size_t prefix = sizeof kWholeGroup - 1;
  if (strncmp(name, kWholeGroup, prefix) != 0) return;
  if (const CXmlAutoPickType* type = FindType(name + prefix)) {
    for (const CXmlAutoPickItem& member : type->m_Items) {
      if (CXmlAutoPickItem* item = Setting(member.m_strName.c_str())) item->m_nPick = on;
    }
  }
}

int CXmlAutoPickMgr::IsItemPickOn(const char* name) const {
  const CXmlAutoPickItem* item = FindSetting(name);
  // An item the XML file does not list counts as picked up.
  return item ? item->m_nPick : 1;
}

void CXmlAutoPickMgr::SetUseSemiOn(const char* name, int value) {
  CXmlAutoPickItem* item = Setting(name);
  if (item && item->m_nSemiDrug != 0) item->m_nUseSemiOn = value;
}

int CXmlAutoPickMgr::IsUseSemiOn(const char* name) const {
  if (!name) return 0;
  const CXmlAutoPickItem* item = FindSetting(name);
  // Unknown items and items that are not drugs count as switched on; a null name gives 0 here but
  // 1 in the overload with a kind.
  if (!item || item->m_nSemiDrug == 0) return 1;
  return item->m_nUseSemiOn;
}

namespace {
// The potion kind of a semi-made drug setting: above 0 the first, below 0 the second.
int SemiDrugKind(const CXmlAutoPickItem& item) { return item.m_nSemiDrug > 0 ? 0 : 1; }
}  // namespace

void CXmlAutoPickMgr::SetUseSemiOn(const char* name, int kind, int value) {
  const CXmlAutoPickItem* known = FindSetting(name);
  // The zero test must come before SemiDrugKind, which would answer 1 for an item that is not a
  // drug.
  if (!known || known->m_nSemiDrug == 0 || SemiDrugKind(*known) != kind) return;
  SetUseSemiOn(name, value);
}

int CXmlAutoPickMgr::IsUseSemiOn(const char* name, int kind) const {
  const CXmlAutoPickItem* item = name ? FindSetting(name) : nullptr;
  if (!item || item->m_nSemiDrug == 0 || SemiDrugKind(*item) != kind) return 1;
  return item->m_nUseSemiOn;
}

void CXmlAutoPickMgr::SetAutoDrinkValue(int index, int value) {
  // The index wraps in both directions: 3 becomes 0, and -1 becomes (-1 + 3) % 3 = 2.
  m_nDrink[((index % kDrinkCount) + kDrinkCount) % kDrinkCount] = value;
  UpdateViewer();
}

void CXmlAutoPickMgr::SetDefaultDrinkValue() {
  if (!g_pCharacter) return;
  // The fraction is cut off, so a maximum of 1001 gives 700. The third threshold has no default
  // and keeps its value.
  m_nDrink[0] = static_cast<int>(static_cast<float>(g_pCharacter->GetHpMax()) * 0.7f);
  m_nDrink[1] = static_cast<int>(static_cast<float>(g_pCharacter->GetMpMax()) * 0.2f);
}

void CXmlAutoPickMgr::SetAutoFlagOn(int bit, bool on) {
  bit &= 31;
  const DWORD mask = 1u << bit;
  // Without the helper's status bit, a request to switch automatic play on clears the flag
  // instead, so callers should read the flag back rather than assume it was set.
  if (bit == AUTOPICK_AUTO_FIGHT && !(GetSelfHelper() && GetSelfHelper()->CheckStatus(kAutoPlayStatusBit))) {
    m_dwFlags &= ~mask;
  } else if (on) {
    m_dwFlags |= mask;
    if (bit == AUTOPICK_AUTO_FIGHT) {
      // Starting automatic play also switches potions on; stopping it later leaves that flag as it
      // is.
      m_dwFlags |= 1u << AUTOPICK_POTIONS;
      CAutoFight::ResetStat();
    }
    // Each of these two flags clears the other when switched on, so a run of calls ends with the
    // one set last.
    if (bit == AUTOPICK_PICK_NEAR) m_dwFlags &= ~(1u << AUTOPICK_PICK_LISTED);
    if (bit == AUTOPICK_PICK_LISTED) m_dwFlags &= ~(1u << AUTOPICK_PICK_NEAR);
  } else {
    m_dwFlags &= ~mask;
  }
  UpdateViewer();
}

// The viewer is refreshed once, at the end.
void CXmlAutoPickMgr::SetDefaultFlag() {
  // The old value is restored rather than set to false because ReloadDefault calls this with the
  // flag already set; clearing it here would let a refresh out before the reload is done.
  const bool reloading = g_bAutoPickReloading;
  g_bAutoPickReloading = true;
  m_dwFlags &= 1;
  for (int bit : kDefaultFlagsOn) SetAutoFlagOn(bit, true);
  SetAutoFlagOn(AUTOPICK_NEARBY_LIST, false);
  g_bAutoPickReloading = reloading;
  UpdateViewer();
}

// A skill missing from kAutoMagic answers false whatever the flags are; skill 61, for instance,
// depends on flag 3.
bool CXmlAutoPickMgr::IsAutoMagicOn(int skill) const {
  for (const SAutoMagic& m : kAutoMagic) {
    if (m.nSkill == skill) return IsAutoFlagOn(m.nFlag) != 0;
  }
  return false;
}

void CXmlAutoPickMgr::SetStateFlag(int bit, bool on) {
  // A bit out of range is ignored here, while SetAutoFlagOn wraps it: 33 does nothing here but
  // means bit 1 there.
  if (bit < 0 || bit > 31) return;
  if (on) {
    m_dwState |= 1u << bit;
  } else {
    m_dwState &= ~(1u << bit);
  }
}

void CXmlAutoPickMgr::UpdateViewer() const {
  if (!g_bAutoPickReloading) PostWnd(WND_HANDS_FREE, 3, 0);
}

// ---- equipment ----------------------------------------------------------

bool CXmlAutoPickMgr::FindSuitableItem(int slotKind, tagGood** record, int* slot) const {
  if (!g_pCharacter) return false;
  tagGood* bag = CGoodPacks::FindPackHead(1);
  if (!bag) return false;
  const CCharacter& me = *g_pCharacter;
  // Each test drops a record the player cannot use, and the highest level among the rest wins.
  // With usable levels 0, 3, 5, 5 in slots 0 to 3 the answer is slot 2: level 0 is not taken, and
  // the strict comparison keeps the first of equals.
  const int best = [&] {
    int found = -1;
    for (int i = 0; i < kBagRecords; i++) {
      const tagGood& good = bag[i];
      // Needs are stored one above the player's value, with 0 for no need, so profession 2 matches
      // a need of 3. The sex test below works the same way.
      if (good.GetNeed() && good.GetNeed() != me.GetProfession() + 1) continue;
      const BYTE needLevel = good.GetByte(GOOD_OFS_NEED_LEVEL);
      if (needLevel && needLevel > me.GetLevel()) continue;
      const int sex = GetClassSexNeed(good.GetStdMode());
      if (sex && sex != me.GetSex() + 1) continue;
      const int kind = GetEquipSlotKind(good.GetStdMode());
      if (kind != slotKind && kind != AlsoAccepted(slotKind)) continue;
      if (good.GetDura() < CAutoFight::GetMinDura()) continue;
      if (good.GetLevel() > 0 && (found < 0 || good.GetLevel() > bag[found].GetLevel())) found = i;
    }
    return found;
  }();
  if (best < 0) return false;
  // This points into the bag itself, not to a copy, so it shows whatever the slot holds later.
  // Both outputs are optional and stay untouched when nothing suits.
  if (record) *record = &bag[best];
  if (slot) *slot = best;
  return true;
}
