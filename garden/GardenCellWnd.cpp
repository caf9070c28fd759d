/*
 * Shows the hive as a staggered grid of cell buttons and lets the garden's owner open and activate
 * cells. The selection, states and records live in CGardenCellMgr and the layout in
 * g_XmlGardenMgr; the window itself holds the buttons, effects and waiting marks. DoClick is the
 * centre: it selects a cell and derives the fairy's text and the two action buttons from its
 * state, and it runs again when a notice reports a change to the selected cell. Actions only send
 * requests, so the picture changes once the server's records arrive. Drawing also drives the
 * polling.
 */
#include "garden/GardenCellWnd.h"

#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

enum : WORD { REQ_CELL_FRUIT = 17, REQ_CELL_ACTION = 44, REQ_CELL_POLL = 45 };
enum : WORD { CELL_DO_OPEN = 2, CELL_DO_ACTIVATE = 3 };
constexpr WORD kCellChildCode = 4469, kCellAllType = 6, kCellChangedType = 7;
constexpr int kCellButtonBase = 871, kOpenButtonType = 876, kActiveButtonType = 877;
constexpr POINT kCellButtonAt{560, 137};
constexpr int kActivatingPic = 7997, kOpenDisabledPic = 7998, kActiveDisabledPic = 7999, kWaitMarkPic = 7996;
constexpr int kDiamondLoop = 3856, kOpenedEffect = 3858, kActivatedEffect = 3859;
constexpr DWORD kCellWhite = 0xFFFFFFFF, kCellGreen = 0xFF00FF00, kCellRed = 0xFFFF0000;
constexpr DWORD kActivatingShade = 0xD0FFFFFF;
constexpr POINT kInfoPicAt{595, 105};
constexpr POINT kEffectShift{127, 96};
constexpr DWORD kBalloonFinal = 5000, kBalloonOpened = 7000, kBalloonShort = 3000, kBalloonPlain = 5000;
constexpr WORD kLongHintClicks = 7;

// Fails for a gap in the grid and for a cell that has no record yet, since an id of -1 finds none.
bool CellAndRecord(int n, CCell& cell, SHoneyRecord& record) {
  return g_XmlGardenMgr.GetCell(n, cell) && CGardenCellMgr::GetCellData(cell.m_nId, record);
}

BYTE CharacterLevel() { return g_pCharacter ? g_pCharacter->GetLevel() : 0; }

}  // namespace

CGardenCellWnd::~CGardenCellWnd() {
  m_Effects.clear();
  m_DiamondEffect.Clear();
}

void CGardenCellWnd::OnCreate() {
  GUARD("CGardenCellWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  m_bFixed = 1;
  SetCloseButton(m_nWidth - 39, 5, 1);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  for (int i = 0; i < kRows; ++i) {
    for (int j = 0; j < kColumns; ++j) {
      const int n = kColumns * i + j;
      POINT& centre = m_Centres[static_cast<size_t>(n)];
      // Odd columns sit 25 lower, which makes the honeycomb. Row 1, column 3 gives x = 61 + 132 =
      // 193 and y = 87 + 50 + 25 = 162.
      centre.x = 61 + 44 * j;
      centre.y = 87 + 50 * i + (j % 2 ? 25 : 0);
      CCell cell;
      // A gap gets no button but keeps its centre, so the centres can be indexed by any grid
      // number.
      if (!g_XmlGardenMgr.GetCell(n, cell)) continue;
      auto* button = new CCtrlButtonS;
      AddControl(button, -1);
      // The button type follows the level: level 2 gives 873. Level 5 would reach 876, the type of
      // the open button.
      button->Create(this, centre.x, centre.y, kCellButtonBase + cell.m_nLevel, 1);
      button->m_dwAlphaHitTest = 1;  // hit where the picture has pixels
      // The button is created with its corner on the centre and then moved back by half its own
      // size.
      button->Move(centre.x - button->m_nWidth / 2, centre.y - button->m_nHeight / 2);
      m_CellButtons[static_cast<size_t>(n)] = button;
    }
  }
  // Both action buttons share one place, so at most one may be shown at a time; DoClick hides both
  // before it shows one.
  CreateButton(kCellButtonAt.x, kCellButtonAt.y, &m_pOpen, kOpenButtonType, 0, 0, nullptr);
  CreateButton(kCellButtonAt.x, kCellButtonAt.y, &m_pActive, kActiveButtonType, 0, 0, nullptr);
  // The fairy is drawn at the window's origin, so her places are the window's.
  m_Fairy.InitFairyPos(20, 180, kBalloonPlain);
  // Starts the poll interval now, so the first poll waits a full interval after the window opens.
  m_dwLastRequest = GetTickCount();
  m_DiamondEffect.Push(kDiamondLoop);
  m_wDiamondGrid = kDiamondGrid;
  RequestFruit();
  // The cell list may have arrived before the window existed, so the board is set up from the
  // records already held.
  OnGetAllCell();
}

void CGardenCellWnd::RequestFruit() { CGardenMgr::SendRequest(REQ_CELL_FRUIT); }

void CGardenCellWnd::UpdateCellData() {
  if (!g_pGameControl || !CGardenMgr::IsOwnGarden()) return;
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
  if (now - m_dwLastRequest <= kPollInterval) return;
  m_dwLastRequest = now;
  CGardenMgr::SendRequest(REQ_CELL_POLL);
}

void CGardenCellWnd::SetButtons(CCtrlButtonS* button, bool enabled, bool shown) {
  if (!button) return;
  button->SetEnable(enabled ? 1 : 0);
  button->SetShow(shown ? 1 : 0);
}

void CGardenCellWnd::OnClickCloseButton() {
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenCellWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenCellWnd::Msg");
  if (code == CN_CLICK && data) {
    // Clicks are told apart by the sender's address, which arrives in data; a cell button is
    // turned back into its grid number by its place in the array.
    if (data == reinterpret_cast<intptr_t>(m_pCloseButton)) return OnClickCloseButton(), true;
    if (data == reinterpret_cast<intptr_t>(m_pOpen)) return DoOpen(), true;
    if (data == reinterpret_cast<intptr_t>(m_pActive)) return DoActive(), true;
    for (int n = 0; n < kCells; ++n) {
      if (m_CellButtons[static_cast<size_t>(n)] && data == reinterpret_cast<intptr_t>(m_CellButtons[static_cast<size_t>(n)])) {
        DoClick(n);
        return true;
      }
    }
  }
  if (code == kCellChildCode && type == kCellAllType) return OnGetAllCell(), true;
  if (code == kCellChildCode && type == kCellChangedType) return OnUpdateCell(data), true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// ---- actions ------------------------------------------------------------------------------

DWORD CGardenCellWnd::FruitCount(WORD plantId) {
  for (const SGardenItem& fruit : CGardenMgr::FruitStore()) {
    if (fruit.wId == plantId) return static_cast<DWORD>(fruit.nValue1);
  }
  // A plant the store does not list counts as none held.
  return 0;
}

bool CGardenCellWnd::IsNeedMet(const SHoneyRecord& record, int i) {
  const WORD plant = record.NeedPlant(i), count = record.NeedCount(i);
  // A need with plant 0 or count 0 is an unused entry and counts as met, so a record without needs
  // can be activated at once.
  return plant == 0 || count == 0 || FruitCount(plant) >= count;
}

bool CGardenCellWnd::CanActivate(const SHoneyRecord& record) {
  for (int i = 0; i < SHoneyRecord::kNeeds; ++i) {
    if (!IsNeedMet(record, i)) return false;
  }
  return true;
}

std::string CGardenCellWnd::NeedText(const SHoneyRecord& record) {
  std::string text = record.Id() == kFinalCellId
                         ? "恭喜你，你已经打开其他所有的蜂格，现在需要这些植物制作最后的精华："
                         : "要解除这个蜂格的封印，我需要这些植物制作精华：";
  char line[160];
  for (int i = 0; i < SHoneyRecord::kNeeds; ++i) {
    const WORD plant = record.NeedPlant(i), count = record.NeedCount(i);
    // Skips the same unused entries that IsNeedMet treats as met, so the text and the button
    // agree.
    if (plant == 0 || count == 0) continue;
    std::snprintf(line, sizeof line, "\n%d个%s", count, g_XmlGardenMgr.GetPlantName(plant).c_str());
    text += line;
    const DWORD held = FruitCount(plant);
    // The shortfall is added only when there is one: with 5 needed and 3 held the line ends in a
    // note that 2 are missing. The test also keeps the unsigned subtraction from wrapping.
    if (held < count) {
      std::snprintf(line, sizeof line, "/（缺%d个）", static_cast<int>(count - held));
      text += line;
    }
  }
  std::snprintf(line, sizeof line, "\n需要人物等级：%d", record.LevelNeeded());
  return text + line;
}

void CGardenCellWnd::DoClick(int n) {
  GUARD("CGardenCellWnd::DoClick");
  // Done before the early return, so the waiting marks are renewed even when the cell has no
  // record.
  UpdateWaitActive();
  CCell cell;
  SHoneyRecord record;
  if (!CellAndRecord(n, cell, record)) return;
  // Both are hidden first, because the cases below show only the button that belongs to the state
  // and some show none.
  SetButtons(m_pOpen, false, false);
  SetButtons(m_pActive, false, false);
  CGardenCellMgr::SetSelect(n);
  SetFairyTipPos(n);
  // A locked cell keeps the duration chosen here; the opened, activating and active cases below
  // set their own.
  SetFairyPersist(cell.m_nId);
  const bool own = CGardenMgr::IsOwnGarden();
  char text[320];
  switch (CGardenCellMgr::GetCellState(cell.m_nId)) {
    case CGardenCellMgr::CELL_LOCKED:
      if (own) {
        // The old value is tested, so counts 0 to 7 give the long text that explains how honey is
        // earned: eight clicks from zero, and the short text after them.
        const WORD before = s_wSealedHints++;
        const DWORD honey = CGardenMgr::OwnInfo().Honey();
        // Both formats take the same arguments in the same order: honey needed, level needed,
        // honey held. A change to one text must keep that order in the other.
        std::snprintf(text, sizeof text,
                      before <= kLongHintClicks
                          ? "要打开这个蜂格需要%d点蜂蜜，\n需要人物等级：%d\n每获得100点财富将会自动获\n得1点蜂蜜\n当前蜂蜜：%d"
                          : "要打开这个蜂格需要%d点蜂蜜，\n需要人物等级：%d\n当前蜂蜜：%d",
                      record.HoneyNeeded(), record.LevelNeeded(), static_cast<int>(honey));
        m_Fairy.SetInfo(text);
        // The button is shown in any case and enabled only when both level and honey suffice;
        // DrawButtonDisable paints the disabled look.
        SetButtons(m_pOpen, CharacterLevel() >= record.LevelNeeded() && honey >= record.HoneyNeeded(), true);
      } else {
        VisitOtherHint();
        SetButtons(m_pOpen, false, true);
      }
      break;
    case CGardenCellMgr::CELL_OPENED:
      m_Fairy.m_dwInfoDuration = kBalloonOpened;
      if (!own) {
        VisitOtherHint();
        // The final cell also needs the other held records to be active, whatever fruit the player
        // has.
        SetButtons(m_pActive, false, true);
      } else if (cell.m_nId == kFinalCellId && !CGardenCellMgr::IsAllOtherActive()) {
        m_Fairy.SetInfo("要获得这个最终封印蜂格的宝物，需要激活其他所有蜂格才行哦！");
        SetButtons(m_pActive, false, true);
      } else {
        m_Fairy.SetInfo(NeedText(record));
        SetButtons(m_pActive, CanActivate(record), true);
      }
      break;
    case CGardenCellMgr::CELL_ACTIVATING:
      m_Fairy.m_dwInfoDuration = kBalloonShort;
      if (own) {
        // Whole minutes, rounded down, but never shown as 0: 150 seconds give 2, and 40 seconds
        // give 1.
        const int minutes = record.SecondsLeft() / 60;
        std::snprintf(text, sizeof text, "距离蜂格激活还需要%d分钟。\n每来访一位玩家，将会减少\n30分钟。",
                      minutes == 0 ? 1 : minutes);
        m_Fairy.SetInfo(text);
      } else {
        VisitOtherHint();
      }
      break;
    case CGardenCellMgr::CELL_ACTIVE:
      m_Fairy.m_dwInfoDuration = kBalloonShort;
      if (own) m_Fairy.SetInfo("这个蜂格已经激活生效了！"); else VisitOtherHint();
      break;
    default: break;
  }
}

void CGardenCellWnd::DoOpen() {
  CCell cell;
  if (!g_pGameControl || !g_XmlGardenMgr.GetCell(CGardenCellMgr::GetSelect(), cell)) return;
  CGardenMgr::SendRequest(REQ_CELL_ACTION, 0, CELL_DO_OPEN, static_cast<WORD>(cell.m_nId));
  // Disabled so that a second click does not repeat the request. The state is left alone; the
  // button is judged again at the next DoClick, which an update of the selected cell brings about.
  SetButtons(m_pOpen, false, true);
}

void CGardenCellWnd::DoActive() {
  const int n = CGardenCellMgr::GetSelect();
  CCell cell;
  SHoneyRecord record;
  // The needs are checked again here, because the fruit store may have changed since the button
  // was enabled.
  if (!CellAndRecord(n, cell, record) || !CanActivate(record)) return;
  CGardenMgr::SendRequest(REQ_CELL_ACTION, 0, CELL_DO_ACTIVATE, static_cast<WORD>(cell.m_nId));
  DebugPrint("激活确认：select:%d|id:%d|number:%d\n", n, cell.m_nId, cell.m_nNumber);
  SetButtons(m_pActive, false, true);
}

// The board has gaps: a grid number without a cell (or without a record) is
// passed over, so the cells after it are still offered.
void CGardenCellWnd::UpdateWaitActive() {
  m_WaitActive.clear();
  if (!CGardenMgr::IsOwnGarden()) return;
  for (int n = 0; n < kCells; ++n) {
    CCell cell;
    SHoneyRecord record;
    if (!CellAndRecord(n, cell, record)) continue;
    if (CGardenCellMgr::GetCellState(cell.m_nId) == CGardenCellMgr::CELL_OPENED && CanActivate(record)) {
      // Holds grid numbers and not cell ids, as DrawWaitActiveCell uses them to index the centres.
      m_WaitActive.push_back(static_cast<WORD>(n));
    }
  }
}

void CGardenCellWnd::VisitOtherHint() {
  const auto& hints = g_XmlGardenMgr.GetVisitCellHints();
  // Also keeps the remainder below from dividing by zero.
  if (hints.empty()) return;
  const int r = platform::Random() % static_cast<int>(hints.size());
  // The number drawn is looked up as a key, not as a position, so the hints need keys from 0 to
  // size - 1 for each draw to find one. A missing key empties the balloon.
  auto it = hints.find(r);
  m_Fairy.SetInfo(it != hints.end() ? it->second.m_strStr.c_str() : "");
}

void CGardenCellWnd::SetFairyTipPos(int n) {
  // Sends the fairy to the side away from the cell and to its own half in height: column 2, row 6
  // gives (320, 380), while column 7, row 1 gives (20, 180).
  m_Fairy.AddPath(n % kColumns < 5 ? 320 : 20, n / kColumns < 5 ? 180 : 380);
}

void CGardenCellWnd::SetFairyPersist(int cellId) {
  // Tested before the state, so the final cell has the same duration in any state.
  if (cellId == kFinalCellId) {
    m_Fairy.m_dwInfoDuration = kBalloonFinal;
    return;
  }
  switch (CGardenCellMgr::GetCellState(cellId)) {
    case CGardenCellMgr::CELL_OPENED: m_Fairy.m_dwInfoDuration = kBalloonOpened; break;
    case CGardenCellMgr::CELL_ACTIVE:
    case CGardenCellMgr::CELL_ACTIVATING: m_Fairy.m_dwInfoDuration = kBalloonShort; break;
    default: m_Fairy.m_dwInfoDuration = kBalloonPlain; break;
  }
}

void CGardenCellWnd::OnGetAllCell() {
  // Goes through DoClick to set the selection, buttons and waiting marks together; the text it
  // gave the fairy is then cleared, so the window opens without a balloon. If that grid cell has
  // no record, the selection stays as it was.
  DoClick(kDiamondGrid);
  m_Fairy.SetInfo("");
  SetDiamondOpenEffect();
}

void CGardenCellWnd::OnUpdateCell(intptr_t data) {
  const auto* notice = reinterpret_cast<const GardenNotice*>(data);
  if (!notice) return;
  // The manager sends the cell's grid number with the notice, not its id.
  const int n = static_cast<int>(notice->value);
  // Only the selected cell is refreshed through DoClick, which would otherwise move the selection
  // to whichever cell changed.
  if (n == CGardenCellMgr::GetSelect()) DoClick(n);
  SetEffect(n);
}

void CGardenCellWnd::SetEffect(int n) {
  CCell cell;
  if (!CGardenMgr::IsOwnGarden() || !g_XmlGardenMgr.GetCell(n, cell)) return;
  const int state = CGardenCellMgr::GetCellState(cell.m_nId);
  // Only a change to opened or active is celebrated; any other state gives 0 and nothing is
  // started.
  const int effect = state == CGardenCellMgr::CELL_OPENED ? kOpenedEffect
                     : state == CGardenCellMgr::CELL_ACTIVE ? kActivatedEffect
                                                            : 0;
  if (!effect) return;
  CellEffect* slot = nullptr;
  // An entry whose effect has ended is reused before the list grows, so the list need not gain one
  // for each change.
  for (CellEffect& record : m_Effects) {
    if (!record.bActive) {
      slot = &record;
      break;
    }
  }
  if (!slot) slot = &m_Effects.emplace_back();
  slot->nGrid = n;
  slot->bActive = true;
  slot->players.clear();
  slot->players.emplace_back().Push(effect);
}

void CGardenCellWnd::SetDiamondOpenEffect() {
  for (int n = 0; n < kCells; ++n) {
    CCell cell;
    // Searched by id, because the server's list decides which grid cell holds the final one.
    if (!g_XmlGardenMgr.GetCell(n, cell) || cell.m_nId != kFinalCellId) continue;
    CellEffect& record = m_Effects.emplace_back();
    record.nGrid = n;
    record.bActive = true;
    CMagicEffectPlayer& player = record.players.emplace_back();
    player.Push(kDiamondLoop);
    // Repeats, so that it goes on playing where the one-shot effects of SetEffect come to an end.
    player.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
    return;
  }
}

// ---- drawing ------------------------------------------------------------------------------

void CGardenCellWnd::DrawCentred(int x, int y, int image, DWORD colour) {
  // Picture 0 means nothing to draw; CellPicture relies on this for locked cells and gaps.
  if (image <= 0 || !g_pTexManage) return;
  CTexture* tex = g_pTexManage->GetTex(0, kInterfacePack, image, 0, 0);
  if (!tex) return;
  DrawTex(x - tex->GetWidth() / 2, y - tex->GetHeight() / 2, tex, colour);
}

int CGardenCellWnd::CellPicture(int n, bool lit) {
  CCell cell;
  if (!g_XmlGardenMgr.GetCell(n, cell)) return 0;
  // Four pictures in a row from t: opened or activating plain and lit, then active plain and lit.
  // With t = 100 a lit active cell gives 103.
  const int t = g_XmlGardenMgr.GetCellTex(cell.m_nId);
  switch (CGardenCellMgr::GetCellState(cell.m_nId)) {
    case CGardenCellMgr::CELL_LOCKED: return 0;
    case CGardenCellMgr::CELL_OPENED:
    case CGardenCellMgr::CELL_ACTIVATING: return lit ? t + 1 : t;
    case CGardenCellMgr::CELL_ACTIVE: return lit ? t + 3 : t + 2;
    default: return 0;
  }
}

void CGardenCellWnd::DrawCellAt(int n, bool lit) {
  const POINT c = m_Centres[static_cast<size_t>(n)];
  DrawCentred(c.x, c.y, CellPicture(n, lit), kCellWhite);
  CCell cell;
  if (g_XmlGardenMgr.GetCell(n, cell) && CGardenCellMgr::GetCellState(cell.m_nId) == CGardenCellMgr::CELL_ACTIVATING) {
    CTexture* tex = g_pTexManage ? g_pTexManage->GetTex(0, kInterfacePack, kActivatingPic, 0, 0) : nullptr;
    if (tex) DrawTex(c.x - tex->GetWidth() / 2 + 6, c.y - tex->GetHeight() / 2 - 9, tex, kActivatingShade);
  }
}

int CGardenCellWnd::HoveredCell() const {
  const int selected = CGardenCellMgr::GetSelect();
  for (int n = 0; n < kCells; ++n) {
    const CCtrlButtonS* button = m_CellButtons[static_cast<size_t>(n)];
    // The selected cell is never reported as hovered, since DrawSelectCell already draws it lit.
    if (button && button->m_bPointerInside && n != selected) return n;
  }
  return -1;
}

void CGardenCellWnd::OnDraw() {
  GUARD("CGardenCellWnd::OnDraw");
  TextOutAlign(0, 15, m_nWidth, "花园蜂巢", 1, kCellWhite, 0, 0, 1, 1);
  DrawSelectCellInfo();
  DrawPropertyInfo();
  // Polling hangs on drawing, so no polls go out while the window is not drawn; UpdateCellData
  // limits their rate.
  UpdateCellData();
}

void CGardenCellWnd::DrawSelectCellInfo() {
  CCell cell;
  SHoneyRecord record;
  if (!CellAndRecord(CGardenCellMgr::GetSelect(), cell, record)) return;
  const int state = CGardenCellMgr::GetCellState(cell.m_nId);
  char text[128];
  int picture = 0;
  if (state == CGardenCellMgr::CELL_ACTIVE) TextOut(565, 145, "—已激活—", kCellRed, 0, 0, 0, 1);
  if (state == CGardenCellMgr::CELL_ACTIVATING) TextOut(570, 145, "激活中…", kCellRed, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "等级：%d", cell.m_nLevel + 1);
  TextOut(635, 80, text, kCellGreen, 0, 0, 1, 1);
  if (state == CGardenCellMgr::CELL_LOCKED) {
    TextOut(635, 100, "效果：？？？", kCellGreen, 0, 0, 1, 1);
    std::snprintf(text, sizeof text, "需要蜂蜜：%d", record.HoneyNeeded());
    TextOut(635, 120, text, kCellWhite, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "需要等级：%d", record.LevelNeeded());
    TextOut(635, 140, text, kCellWhite, 0, 0, 0, 1);
    picture = g_XmlGardenMgr.GetCellLevelTex(cell.m_nLevel);
  } else if (state <= CGardenCellMgr::CELL_ACTIVATING) {
    // The locked state was handled above, so this branch covers opened, active and activating.
    // CELL_NO_STATE is 4 and falls outside it, which leaves picture at 0.
    TextOut(635, 100, "效果：", kCellGreen, 0, 0, 1, 1);
    int k = 0;
    for (int id = 0; id < SHoneyRecord::kValues; ++id) {
      CCellProperty property;
      if (!g_XmlGardenMgr.GetCellProperty(id, property) || record.Value(id) == 0) continue;
      // Properties from 8 on are percentages, as in DrawPropertyInfo: a value of 5 shows as +5%,
      // below 8 as +5.
      std::snprintf(text, sizeof text, id >= 8 ? "%s：+%d%%" : "%s：+%d", property.GetName().c_str(), record.Value(id));
      // k counts the lines drawn and not the ids, so skipped properties leave no gaps: the first
      // line is at 115, the next at 130.
      TextOut(635, 115 + 15 * k++, text, kCellWhite, 0, 0, 0, 1);
    }
    picture = g_XmlGardenMgr.GetCellTex(cell.m_nId);
    // The same step of two to the active pictures that CellPicture takes.
    if (state == CGardenCellMgr::CELL_ACTIVE && picture) picture += 2;
  }
  DrawCentred(kInfoPicAt.x, kInfoPicAt.y, picture, kCellWhite);
}

void CGardenCellWnd::DrawPropertyInfo() {
  const SHoneyRecord& totals = CGardenCellMgr::GetSummary();
  char text[128];
  // Visits 1, 3, 5, 6, 7, 8 and 9. The first three are ranges that take their width from the value
  // before them, so 2 and 4 are passed over as partners of 3 and 5.
  for (int i = 1; i <= 9; ++i) {
    CCellProperty property;
    if (!g_XmlGardenMgr.GetCellProperty(i, property)) {
      if (i < 5) ++i;  // a range and its partner go together
      continue;
    }
    const int y = 225 + 50 * property.m_nPos;
    if (i == 1 && CGardenCellMgr::GetBoardVariant() == 1) DrawTexById(564, 294, property.GetTex() + 2, kInterfacePack, kCellWhite);
    const char* name = property.GetName().c_str();
    if (i == 1 || i == 3 || i == 5) {
      // The upper end is the lower end plus the partner's value: Value(1) = 20 and Value(0) = 5
      // show as 20 - 25.
      std::snprintf(text, sizeof text, "%s：%d - %d", name, totals.Value(i), totals.Value(i) + totals.Value(i - 1));
      if (i < 5) ++i;  // the range partner
    } else if (i <= 7) {
      std::snprintf(text, sizeof text, "%s：%d", name, totals.Value(i));
    } else {
      std::snprintf(text, sizeof text, "%s：%d%%", name, totals.Value(i));
    }
    TextOut(625, y, text, kCellGreen, 0, 0, 1, 1);
  }
}

void CGardenCellWnd::OnDrawTop() {
  GUARD("CGardenCellWnd::OnDrawTop");
  // The order is the layering: later calls paint over earlier ones, so waiting marks lie on the
  // plain cells, the selected cell covers its own mark, and the fairy comes last, above the
  // effects.
  DrawButtonDisable();
  DrawHoverCell();
  DrawCell();
  DrawWaitActiveCell();
  DrawSelectCell();
  DrawDiamondEffect();
  DrawEffect();
  DrawFairyTip();
}

void CGardenCellWnd::DrawButtonDisable() {
  if (m_pOpen && m_pOpen->m_bVisible && !m_pOpen->m_bEnabled) {
    DrawTexById(kCellButtonAt.x, kCellButtonAt.y, kOpenDisabledPic, kInterfacePack, kCellWhite);
  } else if (m_pActive && m_pActive->m_bVisible && !m_pActive->m_bEnabled) {
    DrawTexById(kCellButtonAt.x, kCellButtonAt.y, kActiveDisabledPic, kInterfacePack, kCellWhite);
  }
}

void CGardenCellWnd::DrawHoverCell() {
  const int n = HoveredCell();
  if (n < 0) return;
  CCell cell;
  if (!g_XmlGardenMgr.GetCell(n, cell)) return;
  if (CGardenCellMgr::GetCellState(cell.m_nId) == CGardenCellMgr::CELL_LOCKED) {
    const POINT c = m_Centres[static_cast<size_t>(n)];
    // CellPicture gives 0 for a locked cell, so its hover picture comes from the level instead,
    // one after the plain one.
    DrawCentred(c.x, c.y, g_XmlGardenMgr.GetCellLevelTex(cell.m_nLevel) + 1, kCellWhite);
    return;
  }
  DrawCellAt(n, true);
}

void CGardenCellWnd::DrawCell() {
  const int hovered = HoveredCell(), selected = CGardenCellMgr::GetSelect();
  for (int n = 0; n < kCells; ++n) {
    // The hovered and selected cells are left to their own methods, which draw them lit.
    if (m_CellButtons[static_cast<size_t>(n)] && n != hovered && n != selected) DrawCellAt(n, false);
  }
}

void CGardenCellWnd::DrawWaitActiveCell() {
  for (WORD n : m_WaitActive) {
    if (n >= kCells) continue;
    const POINT c = m_Centres[n];
    DrawCentred(c.x + 2, c.y + 4, kWaitMarkPic, kCellWhite);
  }
}

void CGardenCellWnd::DrawSelectCell() {
  const int n = CGardenCellMgr::GetSelect();
  CCell cell;
  if (n < 0 || n >= kCells || !g_XmlGardenMgr.GetCell(n, cell)) return;
  const POINT c = m_Centres[static_cast<size_t>(n)];
  // The frame goes first, so that the cell's picture lies on top of it.
  DrawCentred(c.x + 2, c.y + 4, g_XmlGardenMgr.GetCellLevelFrameTex(cell.m_nLevel), kCellWhite);
  DrawCellAt(n, true);
}

void CGardenCellWnd::DrawDiamondEffect() {
  const POINT c = m_Centres[m_wDiamondGrid % kCells];
  // Effects are placed on the screen, hence the window's origin is added; the shift sets the
  // effect around the cell's centre. A false result means the effect has run out, and rewinding
  // makes it loop.
  if (!m_DiamondEffect.Draw(m_nScreenX + c.x - kEffectShift.x, m_nScreenY + c.y - kEffectShift.y)) {
    m_DiamondEffect.Rewind();
  }
}

void CGardenCellWnd::DrawEffect() {
  for (CellEffect& record : m_Effects) {
    if (!record.bActive || record.nGrid < 0 || record.nGrid >= kCells) continue;
    const POINT c = m_Centres[static_cast<size_t>(record.nGrid)];
    bool running = true;
    for (CMagicEffectPlayer& player : record.players) {
      // The last player decides whether the entry goes on. SetEffect and SetDiamondOpenEffect give
      // each entry exactly one.
      running = player.Draw(m_nScreenX + c.x - kEffectShift.x, m_nScreenY + c.y - kEffectShift.y);
    }
    // Frees the entry for SetEffect to use again.
    if (!running) record.bActive = false;
  }
}

void CGardenCellWnd::DrawFairyTip() { m_Fairy.DrawSelf(m_nScreenX, m_nScreenY); }

bool CGardenCellWnd::OnMouseMove(int x, int y) {
  CCell cell;
  // The edges themselves count as outside.
  const bool inside = x > m_HoneyRect.left && x < m_HoneyRect.right && y > m_HoneyRect.top && y < m_HoneyRect.bottom;
  if (inside && g_XmlGardenMgr.GetCell(CGardenCellMgr::GetSelect(), cell)) {
    if (CGardenCellMgr::GetCellState(cell.m_nId) == CGardenCellMgr::CELL_LOCKED) {
      SetTips("每获得100点财富将自动获得1点蜂蜜");
    }
  } else {
    // Reached when the pointer is outside the honey area or no cell is selected, so the honey hint
    // does not linger.
    SetTips(nullptr);
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}
