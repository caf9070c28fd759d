/*
 * Lets the player pick from four pages of cells and turns a click into a message for the chat line
 * or a Ctrl key binding. A mouse position goes through ItemAt to an item index, which
 * OnLeftButtonDown hands to the handler of the current page; the drawing methods go the other way,
 * from slot to pixel, through CellOrigin. Both directions read the same grid table, so a cell is
 * hit where it is drawn. ShowPage makes the page changes and keeps tabs, hover state and preview
 * in step. The static members outlive the window and carry its place over to the next opening.
 */
#include "chat/FaceWnd.h"

#include <algorithm>
#include <cstdio>

#include "model/chat/EmoteMgr.h"
#include "chat/SelfDBlockData.h"
#include "data/OtherSimpleData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/MenuManager.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CFaceWndQ, CCtrlWindowS, "CFaceWndQ", 1);

DWORD g_dwOpenPickers = 0;

namespace {

constexpr int kFaceTabLook = 413, kFaceTabX = 15, kFaceTabY = 12, kFaceTabSpacing = 4;
constexpr int kFacePrevLook = 88, kFaceNextLook = 89;
constexpr int kFacePrevX = 225, kFaceNextX = 296, kFacePagerY = 35;
constexpr int kFacePageNumberX = 266, kFacePageNumberY = 37;
constexpr int kFacePreviewX = 20, kFacePreviewY = 222, kFacePreviewW = 290, kFacePreviewH = 100;
constexpr int kFaceIconPack = 4;
// A face's picture number is its code plus this base: code 37 is picture 137.
constexpr int kFacePictureBase = 100;
constexpr int kFaceCtrlPicture = 3127, kFaceDigitPicture = 3130;
// Keeps the colour and cuts the alpha: 0xFFDE9B41 becomes 0x40DE9B41, a quarter-opaque fill under
// the full-colour frame.
constexpr DWORD kFaceFillMask = 0x40FFFFFF;
constexpr int kFaceCloseLook = 1, kFaceCloseInset = 20, kFaceCloseTop = 4;
// Four entries, because the index is masked with 3; each masked value must find a colour here.
constexpr DWORD kFaceHighlights[4] = {0xFFDE9B41, 0xFFEA9191, 0xFF7A7ADE, 0xFFDE9B41};
constexpr int kFacePreviewKind = 12;
constexpr int kFacePreviewColor = 0xFFFF;
constexpr int kFaceDefaultMenuColor = 0;
constexpr int kFaceStickerTimeY = 52;  // below the cell
const char kFacePreviewHint[] = "（可在关键字后面加对象名称）";

const char* const kFaceStickerNames[CFaceWndQ::kStickers] = {
    "感情", "成功", "机会", "委屈", "我爱你", "对不起", "呕吐", "厚道", "生气", "挑衅", "解释", "无知",
    "不说", "回来", "品味", "化身", "感谢", "恭喜", "马屁", "鄙视", "开心", "乞讨", "收礼"};

// One row for each page, in the order of the page enum. The actions row, for example, has cells of
// 51 by 45 at steps of 60 and 71, 5 columns by 4 rows, so 20 on a sub-page. The 23 stickers
// therefore need two sub-pages, the second holding 3.
const CFaceWndQ::SGrid kFaceGrids[CFaceWndQ::PAGES] = {
    {29, 62, 20, 20, 22, 22, 13, 0, CFaceWndQ::kFaces},
    {26, 60, 51, 45, 60, 71, 5, 4, FACE_COUNT},
    {25, 55, 51, 49, 60, 71, 5, 4, CFaceWndQ::kStickers},
    {23, 54, 72, 25, 74, 31, 4, 5, 23},
};

// The face codes by display position: runs of consecutive codes.
struct SFaceRun {
  int nFirstPosition, nFirstCode, nCount;
};
// The runs join without gaps over positions 0 to 155 and use each code from 1 to 156 once. A
// changed run must keep both properties, or a face is shown twice or cannot be reached.
constexpr SFaceRun kFaceRuns[] = {{0, 37, 22}, {22, 114, 30}, {52, 59, 55}, {107, 144, 13}, {120, 1, 36}};

COtherSimpleData* SimpleData() { return g_pGameData ? &g_pGameData->m_OtherSimpleData : nullptr; }

// Zero rows means that the whole list lies on a single sub-page.
int PerSubPage(const CFaceWndQ::SGrid& grid) { return grid.nRows > 0 ? grid.nRows * grid.nColumns : grid.nItems; }

}  // namespace

// The clamp makes a page number out of range read the nearest existing row instead of memory
// outside the table.
const CFaceWndQ::SGrid& CFaceWndQ::Grid(int page) { return kFaceGrids[std::clamp(page, 0, PAGES - 1)]; }

// Finds the run that holds the position and counts on from its first code: position 25 lies in the
// run starting at 22, so its code is 114 + 25 - 22 = 117. Codes begin at 1, which leaves 0 free to
// mean no face.
int CFaceWndQ::FaceCode(int position) {
  for (const SFaceRun& run : kFaceRuns) {
    if (position >= run.nFirstPosition && position < run.nFirstPosition + run.nCount) {
      return run.nFirstCode + position - run.nFirstPosition;
    }
  }
  return 0;
}

// Shows the two largest fitting units and drops the rest: 90000 seconds give 1 day 1 hour, 3725
// give 1 hour 2 minutes, 59 give 0 minutes 59 seconds. An expired time, which arrives negative,
// reads as zero.
std::string CFaceWndQ::StickerTimeText(int seconds) {
  seconds = std::max(seconds, 0);
  char text[32];
  if (seconds >= 86400) {
    snprintf(text, sizeof text, "%d天%d时", seconds / 86400, seconds % 86400 / 3600);
  } else if (seconds >= 3600) {
    snprintf(text, sizeof text, "%d时%d分", seconds / 3600, seconds % 3600 / 60);
  } else {
    snprintf(text, sizeof text, "%d分%d秒", seconds / 60, seconds % 60);
  }
  return text;
}

// The bit follows the life of the object, not its visibility: it is set here and cleared in the
// destructor.
CFaceWndQ::CFaceWndQ() { g_dwOpenPickers |= kOpenFlag; }

CFaceWndQ::~CFaceWndQ() {
  g_dwOpenPickers &= ~kOpenFlag;
  // The place is stored again on every destruction, so ForgetRemembered forgets it for good only
  // when it is called after the picker is gone.
  s_bPlaced = true;
  s_nX = m_nX;
  s_nY = m_nY;
  // Members are destroyed before the base class, the document among them, so the viewer must let
  // go of its borrowed pointer first.
  if (m_pPreview) m_pPreview->SetDoc(nullptr);
}

void CFaceWndQ::OnCreate() {
  GUARD("CFaceWndQ::OnCreate");
  // A window that got no size from its look becomes a plain panel. This has to come before the
  // placing, which uses the height.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  const int screenHeight = g_pGraphic ? g_pGraphic->GetHeight() : 600;
  if (!s_bPlaced) {
    s_bPlaced = true;
    s_nX = 128;
    // The first opening leaves 128 pixels under the picker: on a screen 600 high with a height of
    // 335, y is 600 - 128 - 335 = 137.
    s_nY = screenHeight - 128 - m_nHeight;
  }
  Move(s_nX, s_nY);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, kFaceTabX, kFaceTabY, kFaceTabLook, PAGES, s_nLastPage, 0, 0);
  for (CCtrlButtonS* tab : m_pTabs->m_Buttons) {
    // A button without a picture has no width and could not be hit, so it gets a size of its own.
    if (tab && tab->m_nWidth <= 0) tab->ReSize(40, 18);
  }
  // Puts the tabs at steps of 44 pixels: 0, 44, 88 and 132 from the group's left edge.
  for (int i = 0; i < PAGES; i++) m_pTabs->m_Buttons[i]->Move(i * (40 + kFaceTabSpacing), 0);
  m_pTabs->ReSize(PAGES * (40 + kFaceTabSpacing), 18);
  m_pPrev = new CCtrlButtonS;
  AddControl(m_pPrev, -1);
  m_pPrev->Create(this, kFacePrevX, kFacePagerY, kFacePrevLook, 1);
  if (m_pPrev->m_nWidth <= 0) m_pPrev->ReSize(14, 14);
  m_pNext = new CCtrlButtonS;
  AddControl(m_pNext, -1);
  m_pNext->Create(this, kFaceNextX, kFacePagerY, kFaceNextLook, 1);
  if (m_pNext->m_nWidth <= 0) m_pNext->ReSize(14, 14);
  // The close cross at the top right corner, inside the picker and above its
  // pager.
  SetCloseButton(m_nWidth - kFaceCloseInset, kFaceCloseTop, kFaceCloseLook);
  m_nSubPage = s_nLastSubPage;
  ShowPage(s_nLastPage);
}

// Makes a page current and brings all that depends on it into line; a number out of range changes
// nothing.
void CFaceWndQ::ShowPage(int page) {
  if (page < 0 || page >= PAGES) return;
  // A sub-page number belongs to one grid only and could lie past the end of another, so a change
  // of page starts at the first. Showing the current page again keeps it.
  if (page != m_nPage) m_nSubPage = 0;
  m_nPage = s_nLastPage = page;
  s_nLastSubPage = m_nSubPage;
  // The hover indexes counted cells of the old grid; nothing is lit until the mouse moves again.
  m_nHoverFace = m_nHoverItem = -1;
  if (m_pTabs) m_pTabs->SetState(page);
  // The viewer is built on the first visit to the emote page and then kept. This window owns the
  // document; the viewer only points to it.
  if (page == PAGE_EMOTES && !m_pPreview) {
    m_pPreviewDoc = std::make_unique<CTextContext>();
    m_pPreview = new CRichTextViewer;
    AddControl(m_pPreview, -1);
    m_pPreview->Create(this, kFacePreviewX, kFacePreviewY, kFacePreviewW, kFacePreviewH, CS_NOBACK, 0, nullptr);
    m_pPreview->SetDoc(m_pPreviewDoc.get());
  }
  if (m_pPreview) {
    // The preview spans y 222 to 322, where the other three grids have cells, so it must be hidden
    // and disabled on their pages.
    m_pPreview->SetShow(page == PAGE_EMOTES);
    m_pPreview->SetEnable(page == PAGE_EMOTES);
  }
  // The chat line types faces with single keys while the faces page is open.
  PostWnd(GP_STORE_VALUE, page == PAGE_FACES ? 1 : 0, 0);
}

void CFaceWndQ::SwitchToPage(int page) {
  CCtrlWindowS::SwitchToPage(page);
  ShowPage(page);
}

void CFaceWndQ::OnClickCloseButton() { PostWnd(WND_FACE, 0, 0); }

// ---- codes ----------------------------------------------------------------

bool CFaceWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFaceWndQ::Msg");
  if (code == CN_CLICK) {
    // A click names its sender by the control's address in data; for the tab group, type is the
    // number of the tab.
    if (m_pTabs && data == reinterpret_cast<intptr_t>(m_pTabs)) {
      ShowPage(static_cast<int>(type));
      return true;
    }
    const bool prev = m_pPrev && data == reinterpret_cast<intptr_t>(m_pPrev);
    const bool next = m_pNext && data == reinterpret_cast<intptr_t>(m_pNext);
    if (prev || next) {
      const SGrid& grid = Grid(m_nPage);
      const int sub = m_nSubPage + (next ? 1 : -1);
      const int first = grid.nRows * grid.nColumns * sub;
      // A step is taken only if the new sub-page has a first item. With 23 stickers and 20 to a
      // sub-page, sub-page 1 starts at 20 and is accepted, 2 would start at 40 and is refused, and
      // -1 gives -20 and is refused.
      if (first >= 0 && first <= grid.nItems - 1) m_nSubPage = s_nLastSubPage = sub;
      return true;
    }
  }
  if (code == MW_FACE_WND) {
    // The Ctrl menu of an action: slot 0-9 binds it, slot 10 unbinds it.
    COtherSimpleData* simple = SimpleData();
    const int action = static_cast<int>(type), slot = static_cast<int>(data);
    if (!simple || action < 0 || action >= FACE_COUNT) return true;
    if (slot == kSlotUnbind) {
      // Only the action is known here, so every slot is searched and each one holding it is
      // cleared.
      for (int s = 0; s < CTRL_KEY_SLOTS; s++) {
        if (simple->GetCtrlKey(s) == action) simple->SetCtrlKey(s, -1);
      }
    } else if (slot >= 0 && slot < CTRL_KEY_SLOTS) {
      simple->SetCtrlKey(slot, action);
    }
    return true;
  }
  if (code == BC_CHAT_TEXT) {
    if (m_nPage == PAGE_EMOTES) SetPreviewText(reinterpret_cast<const char*>(data));
    return false;  // every window may hear it
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- grid ----------------------------------------------------------------

void CFaceWndQ::CellOrigin(int slot, int& x, int& y) const {
  // The slot counts inside the sub-page, not through the whole list. Slot 7 of the actions page is
  // column 2, row 1: x = 26 + 2 * 60 = 146, y = 60 + 71 = 131.
  const SGrid& grid = Grid(m_nPage);
  x = grid.nX + (slot % grid.nColumns) * grid.nStepX;
  y = grid.nY + (slot / grid.nColumns) * grid.nStepY;
}

int CFaceWndQ::ItemAt(int x, int y) const {
  const SGrid& grid = Grid(m_nPage);
  // Needed before the division, which rounds toward zero: a point just left of the grid would
  // otherwise count as column 0.
  if (x < grid.nX || y < grid.nY) return -1;
  const int column = (x - grid.nX) / grid.nStepX, row = (y - grid.nY) / grid.nStepY;
  if (column >= grid.nColumns || (grid.nRows > 0 && row >= grid.nRows)) return -1;
  // Inside the cell, not in the gap after it.
  if ((x - grid.nX) % grid.nStepX >= grid.nCellW || (y - grid.nY) % grid.nStepY >= grid.nCellH) return -1;
  // On the actions page the point (150, 140) gives column 2 and row 1, so item 7 on the first
  // sub-page and 27 on the second.
  const int item = m_nSubPage * PerSubPage(grid) + row * grid.nColumns + column;
  // The emote page's item count only bounds its sub-pages: its cells hold
  // every emote of the list they show.
  const int items = m_nPage == PAGE_EMOTES && g_pGlobalData ? g_pGlobalData->m_EmoteMgr.Count() : grid.nItems;
  return item < items ? item : -1;
}

// Both the drawing and the click ask this, so an action that is not shown cannot be bound either.
// Without a character the level counts as 0.
bool CFaceWndQ::ActionAllowed(int index) const {
  const COtherSimpleData* simple = SimpleData();
  if (!simple || index < 0 || index >= FACE_COUNT) return false;
  const int level = g_pCharacter ? g_pCharacter->GetLevel() : 0;
  return level >= simple->GetFace(index).nLevel;
}

bool CFaceWndQ::OnMouseMove(int x, int y) {
  const int item = ItemAt(x, y);
  // ItemAt gives -1 off the cells, so leaving a cell also clears its highlight.
  if (m_nPage == PAGE_FACES) m_nHoverFace = item;
  m_nHoverItem = item;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CFaceWndQ::OnLeftButtonDown(int x, int y) {
  GUARD("CFaceWndQ::OnLeftButtonDown");
  CCtrlWindowS::OnLeftButtonDown(x, y);
  const int item = ItemAt(x, y);
  // A press in a gap between cells still returns true and so counts as handled by the picker.
  if (item < 0) return true;
  switch (m_nPage) {
    case PAGE_FACES: LeftButtonDownInFace(item); break;
    case PAGE_ACTIONS: LeftButtonDownInAction(item); break;
    case PAGE_STICKERS: LeftButtonOnBlock(item); break;
    case PAGE_EMOTES: LeftButtonOnEmote(item); break;
    default: break;
  }
  return true;
}

void CFaceWndQ::LeftButtonDownInFace(int position) {
  const int code = FaceCode(position);
  if (code <= 0) return;
  // The code goes into the byte above the lead byte: code 37 adds 0x2500. The highest code, 156,
  // still fits into one byte.
  PostWnd(GP_INSERT_SHORT_TEXT, static_cast<intptr_t>(kIconLead | (code << 8)), 0);
}

// Offers the ten Ctrl slots and the unbinding entry. The chosen entry comes back to Msg as
// MW_FACE_WND, with the action in type and the slot in data.
void CFaceWndQ::LeftButtonDownInAction(int index) {
  if (!ActionAllowed(index) || !m_pRoot || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  char text[16];
  for (int slot = 0; slot < CTRL_KEY_SLOTS; slot++) {
    // The slots follow the digit row of the keyboard: slot 0 reads ctrl+1 and slot 9 reads ctrl+0.
    snprintf(text, sizeof text, "ctrl+%d", (slot + 1) % 10);
    menu.AddItem(item.Set(MW_FACE_WND, index, slot, text));
  }
  menu.AddItem(item.Set(MW_FACE_WND, index, kSlotUnbind, "无"));
  menu.EndMenu();
  menu.m_nX = m_pRoot->m_nPointerX;
  menu.m_nY = m_pRoot->m_nPointerY;
  menu.m_dwMenuWord = kFaceDefaultMenuColor;
  m_pRoot->Msg(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(this));
}

void CFaceWndQ::LeftButtonOnBlock(int index) {
  const auto& owned = CSelfDBlockData::Instance().m_Values;
  // The owned stickers are keyed by their index on the page; a cell without an entry is drawn
  // empty and ignores the click.
  if (!owned.count(index)) return;
  char text[16];
  snprintf(text, sizeof text, "#%d", kFirstStickerCode + index);
  // The message carries only a pointer, so the text sits in a member; the next sticker or emote
  // clicked overwrites it.
  m_strSent = text;
  PostWnd(GP_INSERT_TEXT, 0, reinterpret_cast<intptr_t>(m_strSent.c_str()));
}

void CFaceWndQ::LeftButtonOnEmote(int index) {
  const CEmote* emote = g_pGlobalData ? g_pGlobalData->m_EmoteMgr.GetEmote(index) : nullptr;
  if (!emote) return;
  m_nSelectedEmote = index;
  // The trailing blank ends the command word, so an object's name can be typed right after it.
  m_strSent = "\\" + emote->m_strChn + " ";
  PostWnd(GP_SET_TEXT, 0, reinterpret_cast<intptr_t>(m_strSent.c_str()));
  SetPreviewText(m_strSent.c_str());
}

void CFaceWndQ::SetPreviewText(const char* text) {
  // Clearing comes first, so a null text or a line that is no emote command leaves the preview
  // empty instead of showing the last one.
  m_strPreview.clear();
  if (m_pPreviewDoc) m_pPreviewDoc->Clear();
  if (!text || !g_pGlobalData) return;
  std::string line = std::string(g_pCharacter ? g_pCharacter->GetName() : "") + ": " + text;
  if (!g_pGlobalData->m_EmoteMgr.AnalyseCommand(line)) return;
  m_strPreview = line + kFacePreviewHint;
  if (m_pPreviewDoc) m_pPreviewDoc->PushMsg(kFacePreviewKind, m_strPreview.c_str(), kFacePreviewColor, 0, nullptr, -1, 0, 0);
}

// ---- drawing ----------------------------------------------------------------

void CFaceWndQ::Draw() {
  GUARD("CFaceWndQ::Draw");
  CCtrlWindowS::Draw();
  if (!IsShow()) return;
  // Set before the page is drawn, because the page methods below use this colour for the hovered
  // or selected item.
  m_dwHighlight = kFaceHighlights[GetClassState() & 3];
  char number[8];
  snprintf(number, sizeof number, "%d", m_nSubPage + 1);
  TextOutAlign(kFacePageNumberX - 20, kFacePageNumberY, 40, number, 1, m_dwTextColor, 0, 0, 0, 1);
  switch (m_nPage) {
    case PAGE_FACES: DrawInIcon(); break;
    case PAGE_ACTIONS: DrawInFaceAndAction(); break;
    case PAGE_STICKERS: DrawBlockBlock(); break;
    case PAGE_EMOTES: DrawEmote(); break;
    default: break;
  }
}

void CFaceWndQ::DrawInIcon() {
  const SGrid& grid = Grid(PAGE_FACES);
  for (int position = 0; position < grid.nItems; position++) {
    int x = 0, y = 0;
    CellOrigin(position, x, y);
    if (position == m_nHoverFace && g_pGraphic) {
      // FillRect takes screen coordinates while DrawTexById takes window coordinates. The frame
      // lies one pixel outside the cell, so a cell of 20 gets a frame of 22, and it is painted
      // first to stay under the face.
      const int sx = m_nScreenX + x - 1, sy = m_nScreenY + y - 1;
      g_pGraphic->FillRect(m_dwHighlight & kFaceFillMask, sx, sy, sx + grid.nCellW + 2, sy + grid.nCellH + 2);
      g_pGraphic->FillRect(m_dwHighlight, sx, sy, sx + grid.nCellW + 2, sy + 1);
      g_pGraphic->FillRect(m_dwHighlight, sx, sy + grid.nCellH + 1, sx + grid.nCellW + 2, sy + grid.nCellH + 2);
      g_pGraphic->FillRect(m_dwHighlight, sx, sy, sx + 1, sy + grid.nCellH + 2);
      g_pGraphic->FillRect(m_dwHighlight, sx + grid.nCellW + 1, sy, sx + grid.nCellW + 2, sy + grid.nCellH + 2);
    }
    DrawTexById(x, y, FaceCode(position) + kFacePictureBase, kFaceIconPack, 0xFFFFFFFF);
  }
}

void CFaceWndQ::DrawInFaceAndAction() {
  const SGrid& grid = Grid(PAGE_ACTIONS);
  const COtherSimpleData* simple = SimpleData();
  const int first = m_nSubPage * PerSubPage(grid);
  for (int slot = 0; slot < PerSubPage(grid) && first + slot < grid.nItems; slot++) {
    const int index = first + slot;
    // A forbidden action leaves its cell empty; the others keep their places, so the slot still
    // matches what ItemAt computes.
    if (!ActionAllowed(index)) continue;
    int x = 0, y = 0;
    CellOrigin(slot, x, y);
    DrawTexById(x, y, GetCtrlTexIndex(index), kFaceIconPack, 0xFFFFFFFF);
    const int key = simple ? simple->GetFace(index).nCtrlSlot : -1;
    if (key >= 0) {
      DrawTexById(x, y + grid.nCellH, kFaceCtrlPicture, 3, 0xFFFFFFFF);
      // Slot 9 shows the digit 0, as in the menu that binds it.
      DrawTexById(x + 30, y + grid.nCellH, kFaceDigitPicture + (key + 1) % 10, 3, 0xFFFFFFFF);
    }
    if (index == m_nHoverItem && simple) TextOut(x, y - 12, simple->GetFace(index).pszName, m_dwHighlight, 0, 0, 0, 1);
  }
}

void CFaceWndQ::DrawBlockBlock() {
  const SGrid& grid = Grid(PAGE_STICKERS);
  const auto& owned = CSelfDBlockData::Instance().m_Values;
  const DWORD now = GetTickCount();
  const int first = m_nSubPage * PerSubPage(grid);
  for (int slot = 0; slot < PerSubPage(grid) && first + slot < grid.nItems; slot++) {
    const int index = first + slot;
    const auto found = owned.find(index);
    if (found == owned.end()) continue;
    int x = 0, y = 0;
    CellOrigin(slot, x, y);
    DrawTexById(x, y, GetAltTexIndex(index), 3, 0xFFFFFFFF);
    // The stored seconds were valid at the stored tick, so the time passed since is taken off:
    // 3600 received 90 seconds ago leave 3510, shown as 58 minutes 30 seconds. The unsigned tick
    // difference stays right when the tick counter wraps.
    const int left = found->second.nValue - static_cast<int>((now - found->second.dwTick) / 1000);
    // The text box is 59 pixels wide, one less than the step between cells, so neighbouring times
    // do not run into each other.
    TextOutAlign(x - 4, y + kFaceStickerTimeY, grid.nCellW + 8, StickerTimeText(left).c_str(), 1, m_dwTextColor, 0, 0, 0, 1);
    if (index == m_nHoverItem) TextOut(x, y - 12, kFaceStickerNames[index], m_dwHighlight, 0, 0, 0, 1);
  }
}

void CFaceWndQ::DrawEmote() {
  const SGrid& grid = Grid(PAGE_EMOTES);
  const CEmoteMgr* emotes = g_pGlobalData ? &g_pGlobalData->m_EmoteMgr : nullptr;
  if (!emotes) return;
  const int first = m_nSubPage * PerSubPage(grid);
  for (int slot = 0; slot < PerSubPage(grid); slot++) {
    const CEmote* emote = emotes->GetEmote(first + slot);
    // The list itself ends the page: the first index without an emote stops the drawing, not the
    // item count in the grid.
    if (!emote) break;
    int x = 0, y = 0;
    CellOrigin(slot, x, y);
    const DWORD color = first + slot == m_nSelectedEmote ? m_dwHighlight : m_dwTextColor;
    TextOutAlign(x, y + 6, grid.nCellW, emote->m_strChn.c_str(), 1, color, 0, 0, 0, 1);
  }
}
