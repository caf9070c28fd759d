/*
 * Builds, draws and scrolls a tree of folders that share the pick and the scroll bar kept on their
 * root. Draw runs down the tree: a folder draws its header, its own lines through CFolderLineList
 * and then its open children, and stores the height it took so that its parent can stack the next
 * child below. Lines set the pick while they are drawn, and the mouse handlers read it later, so a
 * click acts on the line that drawing last picked. The root has to exist first, since a subfolder
 * copies the root and view pointers from its parent in Create.
 */
#include "social/CtrlFolderR.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlWindow.h"
#include "gui/TextContext.h"

REGISTER_TAG_CLASS(CCtrlFolderR, CControlContainer, "CCtrlFolderR", 1);

// Shared by all folders. Text drawn with these stays white until a folder is constructed while the
// game data exists.
DWORD CCtrlFolderR::s_Colours[CCtrlFolderR::kColours] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                         0xFFFFFFFF};
bool CCtrlFolderR::s_bColoursFixed = false;

namespace {

// The text kinds of the five class colours: normal, picked, dim, and three
// that repeat them.
constexpr int kFolderColourKinds[CCtrlFolderR::kColours] = {0, 7, 8, 0, 8};
// The double click that speaks privately to the picked person: the pick
// kinds of people, and the main window's code that puts the chat line on
// the private target.
constexpr int kFolderTalkKinds[] = {FOLDER_PICK_GUILD_MEMBER, FOLDER_PICK_FRIEND, FOLDER_PICK_PARTY,
                                    FOLDER_PICK_APPLICANT};
constexpr UINT kFolderPrivateTalk = 2055;
constexpr int kFolderFont = 1;

}  // namespace

CCtrlFolderR::CCtrlFolderR() {
  // The colours are fixed by the first folder made while the palette exists.
  if (!s_bColoursFixed && g_pGameData) {
    for (int i = 0; i < kColours; i++) {
      s_Colours[i] = g_pGameData->GetColor(CTextColor::GetColorIndex(kFolderColourKinds[i]));
    }
    // Set only after a real palette lookup, so a folder made too early leaves the flag clear and
    // the next one tries again.
    s_bColoursFixed = true;
  }
}

// An index outside the table falls back to the normal colour.
DWORD CCtrlFolderR::Colour(int which) { return which >= 0 && which < kColours ? s_Colours[which] : s_Colours[0]; }

void CCtrlFolderR::SetPos(int x, int y) {
  m_nBaseX = x;
  m_nBaseY = y;
}

// Style 0 makes this folder its own root and does not add it to the parent's children here; any
// other style adds it to a parent that must itself be a folder, or Create fails.
bool CCtrlFolderR::Create(CControl* parent, const char* text, int style) {
  GUARD("CCtrlFolderR::Create");
  SetText(text);
  if (style == 0) {
    m_pRootFolder = this;
    m_nIndent = 0;
    return CControl::Create(parent, m_nBaseX, m_nBaseY, 0, 0, CS_NOBACK, 0, nullptr);
  }
  auto* up = dynamic_cast<CCtrlFolderR*>(parent);
  if (!up) return false;
  // Root and view are copied before the base Create, because child folders made in OnCreate read
  // both from this folder. Set later, they would reach those children as null.
  m_pRootFolder = up->m_pRootFolder;
  m_pView = up->m_pView;
  up->AddControl(this, -1);
  // The base runs OnCreate here, where pages make their child folders.
  if (!CControl::Create(parent, m_nBaseX, m_nBaseY, 0, 0, CS_NOBACK, 0, nullptr)) return false;
  // Read after OnCreate has run, so a page can still set m_bNoHeader there.
  if (!m_bNoHeader) {
    m_pHeader = new CCtrlButtonS;
    AddControl(m_pHeader, -1);
    m_pHeader->m_bCheckBox = 1;
    m_pHeader->Create(this, 0, 0, style, 2);
    if (text) m_pHeader->SetText(text);
    InitRBFunc();
  }
  return true;
}

bool CCtrlFolderR::IsOpen() const { return m_pRootFolder == this || !m_pHeader || m_pHeader->GetState() != 0; }

int CCtrlFolderR::ViewTop() const { return m_pView ? m_pView->m_nScreenY : -0x40000000; }
int CCtrlFolderR::ViewBottom() const { return m_pView ? m_pView->m_nScreenY + m_pView->m_nHeight : 0x40000000; }

void CCtrlFolderR::Draw() {
  GUARD("CCtrlFolderR::Draw");
  int width = 0, extent = 0;
  if (m_pHeader) {
    const int top = m_pHeader->m_nScreenY;
    // A header is drawn whole or not at all, but its size counts either way, so the layout does
    // not shift while scrolling.
    if (top >= ViewTop() && top + m_pHeader->m_nHeight <= ViewBottom()) DrawControl(m_pHeader);
    width = m_pHeader->m_nWidth;
    extent = m_pHeader->m_nHeight;
    if (m_pHeader->GetState() != 0) {
      const tagFolderExtent lines = DrawFolder();
      width = std::max(width, lines.nWidth);
      // With a header 20 high and three lines of 16, the lines report a height of 48, the extent
      // becomes 68 and the first child is placed at y 68.
      extent = lines.nTop + m_pHeader->m_nHeight + lines.nHeight;
    }
  } else {
    const tagFolderExtent lines = DrawFolder();
    if (lines.nWidth >= 0) width = lines.nWidth;
    extent = lines.nTop + lines.nHeight;
  }
  if (IsOpen()) {
    int nextY = extent;
    for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
      // The header is in the child list too, but it was already drawn above and takes no place
      // among the stacked children.
      if (c == m_pHeader) continue;
      // Move comes before drawing so the child appears at its new place, and its extent is read
      // after drawing so that a subfolder just opened or closed shifts its siblings in the same
      // frame.
      c->Move(m_nIndent, nextY);
      DrawControl(c);
      width = std::max(width, c->m_nWidth + m_nIndent);
      const auto* child = dynamic_cast<const CCtrlFolderR*>(c);
      const int childExtent = child ? child->m_nExtent : c->m_nHeight;
      nextY += childExtent;
      extent += childExtent;
    }
  }
  m_nExtent = extent;
  ReSize(width, extent);
  CControl::Draw();
  // Scrolling needs the extent of the whole tree, known only now. The root therefore moves after
  // it was drawn, and the new offset shows in the next frame.
  if (m_pRootFolder == this) Scroll();
}

// The root follows its scroll bar: the bar spans the tree's extent, less the
// view, plus the margin above and below.
void CCtrlFolderR::Scroll() {
  if (!m_pScroll || !m_pView) return;
  // With a margin of 4, an extent of 500 and a view of 300 the range is 208; bar position 104 then
  // gives offset 100 and the root sits 100 pixels above its base.
  const int range = 2 * m_nMargin + m_nExtent - m_pView->m_nHeight;
  if (range == m_pScroll->m_nRange) {
    const int offset = std::max(0, m_pScroll->GetPos() - m_nMargin);
    if (offset == m_nScrollOffset) return;
    m_nScrollOffset = offset;
  } else {
    // When the tree has grown or shrunk the roles turn round: the bar is set from the stored
    // offset instead of the offset from the bar, so the tree keeps its place.
    m_pScroll->SetRange(range);
    if (m_pScroll->m_nRange < 1) m_nScrollOffset = 0;  // fewer than two positions
    m_pScroll->SetPos(m_nScrollOffset);
  }
  Move(m_nBaseX, m_nBaseY - m_nScrollOffset);
}

bool CCtrlFolderR::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlFolderR::Msg");
  if (code == CN_CLICK && param == 0 && m_pHeader && data == reinterpret_cast<intptr_t>(m_pHeader)) {
    // The header has already switched when its click arrives, so a non-zero state means the folder
    // was just opened.
    if (m_pHeader->GetState() != 0) OnOpenFolder();
    else OnCloseFolder();
    return true;
  }
  return CControlContainer::Msg(code, param, data);
}

// The lines of a closed folder are no longer drawn, so a pick on one of them is dropped. A page
// that overrides this must call it to keep that. A pick owned by a subfolder is left alone.
void CCtrlFolderR::OnCloseFolder() {
  if (m_pRootFolder && m_pRootFolder->m_Pick.pFolder == this) ClearCurPick();
}

bool CCtrlFolderR::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlFolderR::OnLeftButtonUp");
  CControlContainer::OnLeftButtonUp(x, y);
  const SClickMsg& click = m_ClickMsg[0];
  // The bounds are exclusive, so a rectangle left at zeros contains no point. Only record 0 is
  // sent from here, and a zero code turns it off.
  if (x > m_ClickRect[0] && x < m_ClickRect[2] && y > m_ClickRect[1] && y < m_ClickRect[3] && click.nCode && m_pRoot) {
    m_pRoot->Msg(click.nCode, click.nType, click.nData);
  }
  return true;
}

bool CCtrlFolderR::OnRightButtonUp(int x, int y) {
  GUARD("CCtrlFolderR::OnRightButtonUp");
  // A copy taken before the base handler runs, so the menu message carries the line that was
  // picked when the button came up.
  const tagFolderPick pick = GetCurPick();
  if (pick.pFolder != this || pick.nIndex < 0 || m_nMenuCode == 0) return CControlContainer::OnRightButtonUp(x, y);
  CControlContainer::OnRightButtonUp(x, y);
  if (m_pRoot) m_pRoot->Msg(m_nMenuCode, pick.nIndex, reinterpret_cast<intptr_t>(this));
  return true;
}

bool CCtrlFolderR::OnLeftButtonDClick(int x, int y) {
  GUARD("CCtrlFolderR::OnLeftButtonDClick");
  const tagFolderPick pick = GetCurPick();
  const bool person = std::find(std::begin(kFolderTalkKinds), std::end(kFolderTalkKinds), pick.nKind) !=
                      std::end(kFolderTalkKinds);
  // The tests run left to right: the talk target changes only for a named person picked in this
  // folder, and the message goes out only if the target was accepted.
  if (pick.pFolder == this && person && !pick.strName.empty() && g_pGlobalData &&
      g_pGlobalData->m_TalkMgr.SetTalkTarget(pick.strName.c_str()) && m_pRoot) {
    m_pRoot->Msg(kFolderPrivateTalk, 0, 0);
  }
  return CControlContainer::OnLeftButtonDClick(x, y);
}

// Only this folder and the root receive the view. Subfolders already made keep what they copied in
// Create, so set the view before making them.
void CCtrlFolderR::SetView(CControl* view) {
  m_pView = view;
  if (m_pRootFolder) m_pRootFolder->m_pView = view;
}

bool CCtrlFolderR::SetScroll(CCtrlScroll* scroll) {
  if (!m_pRootFolder) return false;
  m_pRootFolder->m_pScroll = scroll;
  return true;
}

void CCtrlFolderR::SetOpen(bool open) {
  GUARD("CCtrlFolderR::SetOpen");
  // A click switches the header over, so one sent while it is already in the wanted state would do
  // the opposite.
  if (!m_pHeader || (m_pHeader->GetState() != 0) == open) return;
  m_pHeader->CCtrlButtonR::OnClick(0);
}

void CCtrlFolderR::DisableSwitchSound() {
  // A non-zero saved sound also means "muted". Without this test a second call would save the 0
  // set by the first and lose the real sound.
  if (m_nSavedSound != 0 || !m_pHeader) return;
  m_nSavedSound = m_pHeader->m_nClickSound;
  m_pHeader->SetClickSound(0);
}

void CCtrlFolderR::EnableSwitchSound() {
  if (m_nSavedSound == 0 || !m_pHeader) return;
  m_pHeader->SetClickSound(m_nSavedSound);
  m_nSavedSound = 0;
}

void CCtrlFolderR::OpenSilently() {
  DisableSwitchSound();
  SetOpen(true);
  EnableSwitchSound();
}

tagFolderPick CCtrlFolderR::GetCurPick() const {
  if (!m_pRootFolder) return tagFolderPick{nullptr, -1, -1, {}, {}};
  return m_pRootFolder->m_Pick;
}

void CCtrlFolderR::SetCurPick(CCtrlFolderR* folder, int index, int kind, const char* name, const DWORD* values) {
  if (!m_pRootFolder) return;
  tagFolderPick& pick = m_pRootFolder->m_Pick;
  // The same folder, line and kind count as the same pick: the stored name and values stay as they
  // are.
  if (pick.pFolder == folder && pick.nIndex == index && pick.nKind == kind) return;
  pick.pFolder = folder;
  pick.nIndex = index;
  pick.nKind = kind;
  // Null leaves the old name in place, and ClearCurPick passes null, so check pFolder before
  // trusting the name or the values.
  if (name) pick.strName = name;
  if (values) pick.dwValue[0] = values[0], pick.dwValue[1] = values[1];
}

void CCtrlFolderR::SetClickMsg(int record, UINT code, intptr_t type, intptr_t data) {
  if (record < 0 || record >= kClickRecords) return;
  m_ClickMsg[record] = {code, type, data};
}

bool CCtrlFolderR::IsPicked(int index, int kind) const {
  if (!m_pRootFolder) return false;
  const tagFolderPick& pick = m_pRootFolder->m_Pick;
  return pick.pFolder == this && pick.nIndex == index && pick.nKind == kind;
}

// ---- the line list ----

CFolderLineList::CFolderLineList(CCtrlFolderR& folder, int kind, EPick pick)
    : m_Folder(folder), m_nKind(kind), m_ePick(pick),
      m_nStart(folder.Header() ? folder.Header()->m_nHeight : 0), m_nFont(GbkFontSize(kFolderFont)) {}

bool CFolderLineList::Add(const char* text, DWORD colour, int width, const DWORD* values) {
  // Counted before the view test, so line numbers and the total height do not depend on scrolling.
  const int line = m_nCount++;
  const int lineHeight = m_Folder.m_nLineHeight;
  m_bPickedNow = false;
  m_nTop = m_nStart + lineHeight * (line + 1) - (m_nFont + lineHeight) / 2;
  const int screenTop = m_Folder.m_nScreenY + m_nTop;
  const bool inView = (!m_Folder.m_pView || (m_Folder.m_pView->m_nScreenY < screenTop &&
                                             screenTop + m_nFont < m_Folder.m_pView->m_nScreenY +
                                                                       m_Folder.m_pView->m_nHeight));
  if (!inView) return false;
  m_Folder.TextOut(m_Folder.m_nIndent, m_nTop, text, colour, 0, 0, 0, kFolderFont);
  m_nDrawn++;
  m_nWidth = std::max(m_nWidth, width);
  if (m_ePick == PICK_NONE || !m_Folder.m_pRoot) return true;
  const int px = m_Folder.m_pRoot->m_nPointerX, py = m_Folder.m_pRoot->m_nPointerY;
  // The folder's size is still that of its previous Draw, because ReSize runs after the lines are
  // laid out.
  const int left = m_Folder.m_nScreenX, top = m_Folder.m_nScreenY;
  const bool hovered = px >= left && px < left + m_Folder.m_nWidth && py >= top && py < top + m_Folder.m_nHeight;
  // The gap between two texts picks nothing and clears nothing, so the previous pick stays.
  if (!hovered || py <= screenTop || py >= screenTop + m_nFont) return true;
  if (m_ePick == PICK_HELD) {
    const CInput* input = m_Folder.m_pRootInput;
    const bool held = input && (input->IsLButtonDown() || input->IsRButtonDown());
    if (px <= left || px >= left + m_Folder.m_nWidth || !held) return true;
  }
  m_Folder.SetCurPick(&m_Folder, line, m_nKind, text, values);
  m_bPickedNow = true;
  return true;
}

tagFolderExtent CFolderLineList::Result() const {
  const int lineHeight = m_Folder.m_nLineHeight;
  // The top is 0 although lines start below the header, because Draw adds the header's height
  // itself. Ten lines of 16 with four in view give 64 drawn and 160 in all.
  return {0, lineHeight * m_nDrawn, m_nWidth, lineHeight * m_nCount};
}
