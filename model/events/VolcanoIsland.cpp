/*
 * Keeps the client's copy of the volcano event and answers the windows' questions about it.
 * ParseProperty writes server records straight into the island's fields and stamps the three
 * countdowns with the frame tick on arrival; the time left is worked out from seconds and stamp
 * when asked, so nothing has to tick. Records in a list build on one another: a reward row's name
 * comes before its experience, a slot's item before its count. The team table must be filled by
 * SyncGroupMembers or AddMember before UpdateTeam can change a state. The row button combines that
 * state with the altar flag and the coin total RecountPackTotal last stored.
 */
#include "model/events/VolcanoIsland.h"

#include <cstring>

#include "world/GoodPacks.h"
#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;
CXmlVolcanoMgr g_XmlVolcanoMgr;
CVolcanoTeamAdcMgr g_VolcanoTeamAdcMgr;
CCountDownReliveMgr g_CountDownReliveMgr;

namespace {

constexpr int kIslandBagPack = 47;  // the bag, all 43 slots
constexpr int kHoldWhole = 1, kHoldPart = 3;

// The record's bytes over the low bytes of the field: a short record changes
// only as many bytes as it has.
template <class T>
void PatchField(T& field, const SPropRecord& record) {
  // Bytes beyond the field's size are ignored. The first byte is the lowest: a two-byte record AA
  // BB over the DWORD 0x11223344 leaves 0x1122BBAA.
  const int count = record.wLength < sizeof(T) ? record.wLength : static_cast<int>(sizeof(T));
  auto value = static_cast<uint64_t>(field);
  for (int i = 0; i < count; i++) {
    value &= ~(uint64_t{0xFF} << (8 * i));
    value |= uint64_t{record.pData[i]} << (8 * i);
  }
  field = static_cast<T>(value);
}

// A name carried by a record: its bytes up to the first zero.
std::string RecordName(const SPropRecord& record) {
  const char* bytes = reinterpret_cast<const char*>(record.pData);
  // The search is bounded by the record's length because a name may fill its record without a
  // terminator; then the whole record is the name.
  const void* nul = memchr(bytes, 0, record.wLength);
  return std::string(bytes, nul ? static_cast<const char*>(nul) - bytes : record.wLength);
}

}  // namespace

DWORD VolcanoFrameTick() { return g_pCharacter ? g_pCharacter->m_dwFrameTick : 0; }

DWORD VolcanoRemainSec(DWORD seconds, DWORD stamp, DWORD now) {
  if (!stamp) return 0;
  const uint64_t length = uint64_t{seconds} * 1000;
  // Unsigned subtraction carries over the tick's wrap: a stamp of 0xFFFFFF00 and a tick of 0x100
  // give 512 ms elapsed.
  const DWORD elapsed = now - stamp;
  // Rounds down: 10 seconds stamped at 1000 and read at 3500 leave 7500 ms, which is 7. During the
  // last 999 ms the answer is already 0.
  return elapsed <= length ? static_cast<DWORD>((length - elapsed) / 1000) : 0;
}

// ---- island state -------------------------------------------------------

void CVolcanoIslandMgr::ParseProperty(const BYTE* body, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  // Set by types 1 to 4 only, so a list with several of them posts a single message to the monitor
  // window, after all its records are applied.
  bool changed = false;
  for (const SPropRecord& r : records) {
    switch (r.wType) {
      case 1: PatchField(m_dwGemExp, r), changed = true; break;
      case 2: PatchField(m_dwGemCap, r), changed = true; break;
      case 3: PatchField(m_dwBallExp, r), changed = true; break;
      case 4: PatchField(m_dwBallCap, r), changed = true; break;
      case 5: PatchField(m_byIsland, r); break;
      case 6: PatchField(m_byAltar, r); break;
      case 7:
        PatchField(m_dwAltarSec, r);
        // Seconds and stamp belong together: without a new stamp the new length would be counted
        // from the old arrival. Before a player exists the tick is 0, which GetRemainSec reads as
        // no countdown.
        m_dwStamps[0] = VolcanoFrameTick();
        break;
      case 8: PatchField(m_dwAltarTotal, r); break;
      case 9:
        PatchField(m_dwTimer1Sec, r);
        m_dwStamps[1] = VolcanoFrameTick();
        break;
      case 10: PatchField(m_dwProp10, r); break;
      case 11: PatchField(m_byProp11, r); break;
      case 12:
        PatchField(m_byWave, r);
        // Only a nonzero wave notifies the wizard window; a zero is just stored.
        if (m_byWave) PostWnd(AUTO_VOLCANO_WIZARD, 6, 0);
        break;
      case 13:
        PatchField(m_dwWaveSec, r);
        m_dwStamps[2] = VolcanoFrameTick();
        break;
      case 14: PatchField(m_byHideMonitor, r); break;
      case 15: PatchField(m_byMonitorMode, r); break;
      case 16: PatchField(m_byWizardMana, r); break;
      case 17:
        // A full list gives up its newest row, not its oldest: the twelfth name takes the eleventh
        // place and the first ten rows stay.
        if (m_Rows.size() >= static_cast<size_t>(kKeptRows)) m_Rows.pop_back();
        m_Rows.push_back({RecordName(r), 0, 0});
        break;
      case 18:
        // The experience goes to the row added last, so it has to follow its name record. With no
        // row yet it is dropped.
        if (!m_Rows.empty()) {
          PatchField(m_Rows.back().dwExp, r);
          m_Rows.back().dwShown = 0;
        }
        break;
      case 19:
        PatchField(m_Slots[m_nSlotIndex].wItem, r);
        // A real item marks a new reward and stops the choose timer; item 0 leaves both flags
        // alone.
        if (m_Slots[m_nSlotIndex].wItem) {
          m_bNewReward = 1;
          m_bChooseTimerOn = 0;
        }
        break;
      case 20:
        PatchField(m_Slots[m_nSlotIndex].wCount, r);
        // The count closes the slot, so the index moves here and not at the item. After the third
        // count it returns to 0, and a further pair overwrites the first slot.
        if (++m_nSlotIndex >= kRewardSlots) m_nSlotIndex = 0;
        break;
      case 21:
        if (r.wLength > 0) AddOpenedBag(r.pData[0]);
        break;
      case 22: m_strChooser = RecordName(r); break;
      // Copies at most kLooksSize bytes; a shorter record leaves the remaining bytes as they were.
      case 23: memcpy(m_byChooserLooks, r.pData, r.wLength < kLooksSize ? r.wLength : kLooksSize); break;
      case 24: PatchField(m_byChooserProfession, r); break;
      case 25: PatchField(m_byChooserSex, r); break;
      default: break;
    }
  }
  if (changed) PostWnd(AUTO_VOLCANO_ISLAND_MON, 6, 0);
}

void CVolcanoIslandMgr::Reset() {
  memset(m_byChooserLooks, 0, sizeof m_byChooserLooks);
  for (SVolcanoRewardSlot& slot : m_Slots) slot = {};
  m_nSlotIndex = 0;
  m_Rows.clear();
  m_OpenedBags.clear();
  m_bNewReward = 0;
  // This stamp comes from GetTickCount, not from the frame tick the island's countdowns use, so
  // its elapsed time must be measured with GetTickCount too.
  m_dwChooseStamp = GetTickCount();
  m_bAutoPickSent = 0;
  m_bChooseTimerOn = 1;
}

void CVolcanoIslandMgr::Clear() {
  m_byIsland = m_byAltar = 0;
  m_dwGemExp = m_dwGemCap = m_dwBallExp = m_dwBallCap = 0;
  // A total of 0 makes IsTimeOut answer false, so a cleared altar doesn't count as open even
  // though no seconds are left.
  m_dwAltarSec = m_dwAltarTotal = 0;
  m_byProp11 = m_byWave = 0;
  m_dwWaveSec = 0;
  m_byHideMonitor = m_byMonitorMode = m_byWizardMana = 0;
  m_dwCoinTotal = 0;
}

DWORD CVolcanoIslandMgr::GetRemainSec(int index) const {
  // The order must match m_dwStamps as ParseProperty fills it: altar, timer 1, wave.
  const DWORD seconds[3] = {m_dwAltarSec, m_dwTimer1Sec, m_dwWaveSec};
  if (index < 0 || index > 2) return 0;
  return VolcanoRemainSec(seconds[index], m_dwStamps[index], VolcanoFrameTick());
}

// Counts from zero on every call and stores the result only at the end. The total is a snapshot,
// so it has to be recounted after the bag or the held item changes.
void CVolcanoIslandMgr::RecountPackTotal() {
  DWORD total = 0;
  auto count = [&total](const tagGood& good) {
    if (!good.GetSerial() || good.GetStdMode() != kCoinStdMode || good.GetShape() != kCoinShape) return;
    // A stack counts its amount and anything else counts one: a stack of 5 and a single coin make
    // 6.
    total += good.IsItem() && good.GetAmount() ? good.GetAmount() : 1;
  };
  const tagGood* bag = CGoodPacks::FindPackHead(kIslandBagPack);
  const int slots = CGoodPacks::FindPackMax(kIslandBagPack);
  // A missing bag skips the loop, but a coin held on the mouse is still counted below.
  for (int i = 0; bag && i < slots; i++) count(bag[i]);
  if (g_pCharacter && (g_pCharacter->m_nHoldMode == kHoldWhole || g_pCharacter->m_nHoldMode == kHoldPart)) {
    count(g_pCharacter->m_HandItem);
  }
  m_dwCoinTotal = total;
}

void CVolcanoIslandMgr::StartBagOpen(int option) {
  m_bOpening = 1;
  m_dwOpenStamp = GetTickCount();
  m_nCloverOption = option;
  // Once a bag is being opened the choice is made, so the choose timer stops.
  m_bChooseTimerOn = 0;
}

void CVolcanoIslandMgr::AddOpenedBag(BYTE bag) {
  // Bag 0, bag 11 and a repeated number are all ignored.
  if (bag >= 1 && bag <= kBags && !IsBagOpened(bag)) m_OpenedBags.push_back(bag);
}

bool CVolcanoIslandMgr::IsBagOpened(int bag) const {
  for (BYTE opened : m_OpenedBags) {
    if (opened == bag) return true;
  }
  return false;
}

// ---- script texts -------------------------------------------------------

const char* const CXmlVolcanoMgr::kNames[kScripts] = {
    "SoleBall",   "AltarBasic",       "AltarClose", "AltarOpen",        "Coin",           "FullDrug",
    "PubSoulBallExp", "Protection",   "ProtectionDetail", "Unprotect", "ConfirmUnprotect", "SaleReviveCoin",
    "SaleFullDrug", "Sale2855",       "Sale3690",   "Sale3486",
};

// Empties the sixteen scripts; the custom text isn't part of the file and stays.
void CXmlVolcanoMgr::Clear() {
  for (std::string& script : m_strScripts) script.clear();
}

// The position in kNames is the slot number GetScript takes, so reordering the names changes which
// text a caller gets. A repeated element replaces the earlier text, and an unknown name returns
// false.
bool CXmlVolcanoMgr::InitChildElement(TiXmlElement* element) {
  for (int slot = 0; slot < kScripts; slot++) {
    if (!CmpName(element, kNames[slot], true)) continue;
    CXmlVolcanoScripts script;
    script.Init(element);
    m_strScripts[slot] = script.m_strText;
    return true;
  }
  return false;
}

// The pointer refers to the stored string and is good only until that text is changed.
const char* CXmlVolcanoMgr::GetScript(int slot) const {
  if (slot >= 0 && slot < kScripts) return m_strScripts[slot].c_str();
  if (slot == kCustomSlot) return m_strCustom.c_str();
  return nullptr;
}

void CXmlVolcanoMgr::SetCustomText(const char* text) {
  // The copy makes null an empty text and lets a caller pass in GetCustomText's own pointer, since
  // m_strCustom is written later.
  const std::string source = text ? text : "";
  if (source.find('/') == std::string::npos) {
    m_strCustom = source;
    return;
  }
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = source.find('/', start);
    const std::string piece = source.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const int n = static_cast<int>(piece.size());
    // A piece over 31 bytes is neither cut nor padded. No line break is written, so the fixed
    // width alone separates the lines. Widths are counted in bytes, not characters.
    if (n > kLineBytes) {
      out += piece;
    } else {
      // An odd space goes to the right: a 4-byte piece gets 13 spaces before and 14 after. An
      // empty piece, as between two slashes, becomes 31 spaces.
      const int before = (kLineBytes - n) / 2;
      out.append(static_cast<size_t>(before), ' ');
      out += piece;
      out.append(static_cast<size_t>(kLineBytes - n - before), ' ');
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  m_strCustom = out;
}

// ---- team protection ----------------------------------------------------

DWORD SVolcanoTeamState::GetRemainSec() const {
  // A negative value is caught before the cast, which would turn it into a countdown of many
  // years.
  return nSeconds < 0 ? 0 : VolcanoRemainSec(static_cast<DWORD>(nSeconds), dwStamp, VolcanoFrameTick());
}

void CVolcanoTeamAdcMgr::UpdateTeam(const char* name, int subType, int value) {
  if (!name) return;
  auto it = m_Teams.find(name);
  // Names enter the table only through AddMember, so an update for someone outside the group
  // creates no entry.
  if (it == m_Teams.end()) return;
  SVolcanoTeamState& team = it->second;
  switch (subType) {
    case 1: team.nState = 0, team.nSeconds = 0; break;
    case 2: team.nState = 1, team.nSeconds = 0; break;
    case 3: team.nState = 3, team.nSeconds = 0; break;
    case 4:
      team.nState = 2;
      team.nSeconds = value;
      team.dwStamp = VolcanoFrameTick();
      break;
    default: break;
  }
}

// The result points into the table and dangles once Clear or SyncGroupMembers empties it.
const SVolcanoTeamState* CVolcanoTeamAdcMgr::GetTeamInfo(const char* name) const {
  if (!name) return nullptr;
  auto it = m_Teams.find(name);
  return it == m_Teams.end() ? nullptr : &it->second;
}

namespace {
TeamMemberPosFn g_pfnTeamMemberPos = nullptr;
}

void SetTeamMemberPosHook(TeamMemberPosFn fn) { g_pfnTeamMemberPos = fn; }

bool TeamMemberPos(const char* name, int& x, int& y) {
  // With no name or no lookup installed, x and y are left untouched.
  return name && g_pfnTeamMemberPos && g_pfnTeamMemberPos(name, x, y);
}

void CVolcanoTeamAdcMgr::SyncGroupMembers() {
  // Emptied before the game data is checked, so without it the table ends up empty instead of
  // keeping old members.
  m_Teams.clear();
  if (!g_pGameData) return;
  for (const STeamMember& member : g_pGameData->m_TeamMembers) AddMember(member.szName);
}

// ---- death countdown ----------------------------------------------------

void CCountDownReliveMgr::ParseData(const BYTE* list, int length) {
  if (!list || length <= 0) return;
  std::vector<SPropRecord> records;
  ReadPropList(list, length, records);
  for (const SPropRecord& r : records) {
    // Other types are skipped, and a list without type 1 keeps the previous loss.
    if (r.wType == 1) PatchField(m_dwLostExp, r);
  }
}

// For example sub-type 7 gives variant 2, while 9 is not in the table and gives -1.
int CCountDownReliveMgr::VariantOf(int subType) {
  static const int kVariants[][2] = {{3, 0}, {4, 1}, {7, 2}, {10, 3}, {11, 4}, {12, 5}, {13, 6}};
  for (const auto& v : kVariants) {
    if (v[0] == subType) return v[1];
  }
  return -1;
}

// ---- the team window's member rows ----------------------------------------------------------

void SendVolcanoProtection(int op, const std::string& name) {
  if (g_pGameControl) g_pGameControl->SEND_Protection_Oper(static_cast<BYTE>(op), name.c_str());
}

// An unknown member and state 1 both return the default button, with no look and hidden.
SVolcanoTeamButton VolcanoTeamRowButton(const char* member, bool isSelf) {
  SVolcanoTeamButton button;
  const SVolcanoTeamState* team = g_VolcanoTeamAdcMgr.GetTeamInfo(member);
  if (!team) return button;
  const bool altar = g_VolcanoIslandMgr.IsProp6On();
  switch (team->nState) {
    case 0: button.nLook = 726; break;
    case 2:
      button.nLook = 727;
      // Needs a revive coin, another member's row and the altar flag all at once. The seconds are
      // filled in even when the button stays hidden.
      button.bShown = g_VolcanoIslandMgr.m_dwCoinTotal != 0 && !isSelf && altar;
      button.bSeconds = button.bShown;
      button.dwSeconds = team->GetRemainSec();
      break;
    case 3:
      button.nLook = 736;
      button.bShown = altar;
      break;
    default: break;
  }
  return button;
}

void VolcanoTeamRowClick(const char* member, int x, int y) {
  const SVolcanoTeamState* team = g_VolcanoTeamAdcMgr.GetTeamInfo(member);
  if (!team) return;
  if (team->nState == 2) {
    SendVolcanoProtection(4, member);
  } else if (team->nState == 3) {
    // Packs the point into one value, x in the low 16 bits and y above: (300, 200) becomes 200 *
    // 65536 + 300 = 13107500.
    PostWnd(AUTO_UNPROTECTION, AUTO_TYPE_OPEN, static_cast<intptr_t>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF)));
    PostWnd(AUTO_UNPROTECTION, kVolcanoTargetNameType, reinterpret_cast<intptr_t>(member));
  }
}
