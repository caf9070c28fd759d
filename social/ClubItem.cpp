/*
 * Lays out one entry of the club windows and runs its opening and closing. Create loads the
 * pictures and stacks the sections, by which the buttons, scroll bar and folder tree are then
 * placed. A click on the title goes to the parent; OpenItem sets the open state, resizes, drops
 * the children on closing and calls OnOpenItem, where a subclass can build its tree with SetRoot.
 * The open picture is shared by all entries and freed with the last one.
 */
#include "social/ClubItem.h"

#include <algorithm>

#include "controls/LockButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "gui/CtrlWindow.h"
#include "gui/MenuManager.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "social/ClubFriendItems.h"
#include "social/ClubGuildItem.h"
#include "social/ClubPartnerItem.h"
#include "social/CtrlFolderR.h"

REGISTER_TAG_CLASS(CCtrlClubItem, CControlContainer, "CCtrlClubItem", 1);
REGISTER_TAG_CLASS(CCtrlSingleItem, CCtrlClubItem, "CCtrlSingleItem", 1);

int CCtrlClubItem::s_nInstances = 0;
CTexture* CCtrlClubItem::s_pOpenPicture = nullptr;

namespace {

constexpr int kClubButtonGap = 2, kClubButtonRightMargin = 5;
constexpr int kClubRootX = 10, kClubRootY = 5, kClubRootShrink = 10, kClubOpenPictureX = 5;
constexpr DWORD kClubWhite = 0xFFFFFFFF;

// Takes the pointer by reference and leaves it null, so a second call does nothing.
void ReleaseClubTexture(CTexture*& tex) {
  if (!tex) return;
  if (g_pGraphic) g_pGraphic->DeleteTexture(&tex);
  else delete tex;
  tex = nullptr;
}

}  // namespace

CCtrlClubItem::CCtrlClubItem(int kind) : m_nKind(kind), m_nPicture(kFirstPicture + kind) { s_nInstances++; }

CCtrlClubItem::~CCtrlClubItem() {
  for (CTexture*& tex : m_pTitlePictures) ReleaseClubTexture(tex);
  // An entry made after the last one has gone loads the shared picture again in Create.
  if (--s_nInstances == 0) ReleaseClubTexture(s_pOpenPicture);
}

// Only constructs the entry; the caller must still call Create and gets null for an unknown kind.
CCtrlClubItem* CCtrlClubItem::MakeItem(int kind) {
  switch (kind) {
    case KIND_ELF: return new CElfItem;
    case KIND_GROUP: return new CClubGroupItem;
    case KIND_FRIEND: return new CClubFriendItem;
    case KIND_GUILD: return new CClubGuildItem;
    case KIND_PARTNER: return new CClubPartnerItem;
    case KIND_MSG: return new CClubMsgItem;
    default: return nullptr;
  }
}

CTexture* CCtrlClubItem::LoadPicture(int picture) {
  CTexture* tex = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  if (!tex) return nullptr;
  const int loaded = m_byPictureMode ? tex->LoadTexEx(kInterfacePack, picture, 1)
                                     : tex->LoadTex(kInterfacePack, picture, nullptr);
  // A failed load leaves tex null, so the result is either a loaded picture or null.
  if (!loaded) ReleaseClubTexture(tex);
  return tex;
}

bool CCtrlClubItem::Create(CControl* parent) {
  GUARD("CCtrlClubItem::Create");
  if (m_nPicture > 0) {
    for (int i = 0; i < 3; i++) {
      ReleaseClubTexture(m_pTitlePictures[i]);
      // Each entry has three pictures in a row: plain, pointer over, and pressed or open. For
      // m_nPicture 4 they are the base plus 12, 13 and 14.
      m_pTitlePictures[i] = LoadPicture(kTitlePictureBase + 3 * m_nPicture + i);
    }
  }
  if (CTexture* title = m_pTitlePictures[0]) {
    m_nClosedWidth = m_nOpenWidth = title->GetImageWidth();
    m_nClosedHeight = title->GetImageHeight();
  }
  // Loaded by the first entry that needs it, in that entry's picture mode.
  if (!s_pOpenPicture) s_pOpenPicture = LoadPicture(kOpenPicture);
  if (s_pOpenPicture) m_nOpenHeight = m_nClosedHeight + s_pOpenPicture->GetImageHeight();

  if (m_byHasBody) {
    m_SectionOrder[0] = SECTION_TITLE, m_SectionOrder[1] = SECTION_BODY, m_SectionOrder[2] = SECTION_STRIP;
  }
  // Indexed by section, not by place in the order. With a closed height of 20, an open height of
  // 120 and the order title, body, strip, the tops come to 0, 20 and 120.
  const int heights[3] = {m_nClosedHeight, m_nOpenHeight - m_nClosedHeight, kStripHeight};
  int y = 0;
  for (int section : m_SectionOrder) {
    m_Sections[section] = {0, y, m_nOpenWidth, heights[section]};
    y += heights[section];
  }
  const DWORD flags = m_byHasBody ? kBodyFlags : kPlainFlags;
  return CControlContainer::Create(parent, 0, 0, m_nClosedWidth, m_nClosedHeight, flags, kClubWhite, nullptr);
}

void CCtrlClubItem::SetMainBT(int index, int skin, int flag, const char* tip) {
  GUARD("CCtrlClubItem::SetMainBT");
  if (index < 0 || index >= kTitleButtons) return;
  CControl* old = m_pTitleButtons[index];
  RemoveControl(&old);
  // Cleared by hand, since RemoveControl was given only the address of the local copy.
  m_pTitleButtons[index] = nullptr;
  CCtrlButtonS* button;
  if (index == kLockButton) {
    CCtrlLockButtonS* lock = new CCtrlLockButtonS;
    AddControl(lock, -1);
    lock->Create(this, 0, kMainButtonY, skin, flag);
    button = lock;
  } else {
    button = new CCtrlButtonS;
    AddControl(button, -1);
    // Buttons start at x 0; AdjustMainBT gives them their real places, so it must run after the
    // buttons are made.
    button->Create(this, 0, kMainButtonY, skin, 1);
  }
  if (tip) button->SetTips(tip);
  m_pTitleButtons[index] = button;
}

void CCtrlClubItem::SetScroll(int section) {
  GUARD("CCtrlClubItem::SetScroll");
  RemoveControl(&m_pScroll);
  if (section < SECTION_TITLE || section >= SECTION_NONE) return;
  const SSection& at = m_Sections[section];
  // Covers title and body but not the strip: heights of 20 and 100 give 115.
  const int height = m_Sections[SECTION_TITLE].height + m_Sections[SECTION_BODY].height - 5;
  m_pScroll = new CCtrlScroll(kScrollStyle);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, at.x + at.width - kScrollWidth, at.y, kScrollWidth, height, m_byThirdFlag ? kScrollTrack : 0);
}

void CCtrlClubItem::SetRoot(int section) {
  GUARD("CCtrlClubItem::SetRoot");
  RemoveControl(&m_pBody);
  RemoveControl(&m_pFolder);
  if (section < SECTION_TITLE || section >= SECTION_NONE) {
    RemoveControl(&m_pScroll);
    return;
  }
  // The scroll bar is made before the folder, which is handed its pointer below.
  SetScroll(m_SectionOrder[0]);
  const SSection& at = m_Sections[section];
  const SSection& last = m_Sections[m_byHasBody ? SECTION_STRIP : SECTION_BODY];
  const int bottom = std::max(last.y + last.height, m_Sections[SECTION_BODY].y + m_Sections[SECTION_BODY].height);
  const int height = bottom - at.y - kClubRootShrink;
  m_pBody = new CControl;
  AddControl(m_pBody, -1);
  // A disabled control without background, which serves as the visible rectangle for the folder.
  m_pBody->Create(this, at.x + kClubRootX, at.y + kClubRootY, at.width, height, CS_NOBACK, 0, nullptr);
  m_pBody->SetEnable(0);
  CCtrlFolderR* folder = new CCtrlFolderR;
  AddControl(folder, 0);
  folder->SetPos(at.x + kClubRootX, at.y + kClubRootY);
  folder->Create(this, "Root", 0);
  folder->SetView(m_pBody);
  folder->SetScroll(m_pScroll);
  m_pFolder = folder;
}

void CCtrlClubItem::AdjustMainBT(int mask) {
  m_nButtonMask = mask;
  const SSection& title = m_Sections[SECTION_TITLE];
  // Places run from the right edge inwards, so button 0 is rightmost. With a title 200 wide and
  // buttons of 20, the first shown lands at 173 and the next at 151; hidden buttons leave no gap.
  int x = title.x + title.width - kClubButtonRightMargin;
  for (int i = 0; i < kTitleButtons; i++) {
    CCtrlButtonS* button = m_pTitleButtons[i];
    if (!button) continue;
    const bool shown = (mask >> i) & 1;
    button->SetShow(shown ? 1 : 0);
    if (!shown) continue;
    x -= button->m_nWidth + kClubButtonGap;
    button->Move(x, button->m_nY);
  }
}

bool CCtrlClubItem::IsTitleButton(const CControl* control) const {
  for (const CCtrlButtonS* button : m_pTitleButtons) {
    if (button && button == control) return true;
  }
  return false;
}

void CCtrlClubItem::OpenItem(int state) {
  GUARD("CCtrlClubItem::OpenItem");
  // An entry that may not toggle keeps its open state, but the steps below still run.
  if (m_byMayToggle) m_byOpen = state ? 1 : 0;
  if (m_byHasBody && !m_byOpen) ReSize(m_nClosedWidth, m_nClosedHeight);
  else ReSize(m_nOpenWidth, OpenExtent());
  if (!m_byOpen) {
    for (CControl* c = m_pFirstChild; c;) {
      // Read before the delete, after which c is gone. Title buttons are spared because a closed
      // entry still shows them.
      CControl* next = c->m_pNext;
      if (!IsTitleButton(c)) DeleteControl(c);
      c = next;
    }
    m_pScroll = nullptr, m_pFolder = nullptr, m_pBody = nullptr;
  }
  // OnOpenItem may change the mask, as the base version does with -1 for all buttons, so it is
  // saved here and put back.
  const int mask = m_nButtonMask;
  OnOpenItem();
  AdjustMainBT(mask);
}

void CCtrlClubItem::OnOpenItem() { AdjustMainBT(-1); }

int CCtrlClubItem::OpenExtent() const {
  if (!m_byHasBody) return m_nOpenHeight;
  int bottom = m_nOpenHeight;
  for (const SSection& section : m_Sections) bottom = std::max(bottom, section.y + section.height);
  return bottom;
}

int CCtrlClubItem::ListSection() const {
  for (int section : m_SectionOrder) {
    if (section == SECTION_STRIP || section == SECTION_BODY) return section;
  }
  return SECTION_BODY;
}

void CCtrlClubItem::ClickHeader() {
  if (m_pParent) m_pParent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CCtrlClubItem::MainMsg(UINT code, intptr_t type, intptr_t data) {
  return m_pRoot && m_pRoot->Msg(code, type, data);
}

// Callers add their items between this and OpenMenu, and must stop on null, which means there is
// no game data.
CMenuManager* CCtrlClubItem::BeginMenu() {
  if (!g_pGameData) return nullptr;
  g_pGameData->m_MenuManager.BeginMenu();
  return &g_pGameData->m_MenuManager;
}

void CCtrlClubItem::OpenMenu() {
  if (!g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.EndMenu();
  menu.m_nX = m_pRoot ? m_pRoot->m_nPointerX : 0;
  menu.m_nY = m_pRoot ? m_pRoot->m_nPointerY : 0;
  menu.m_dwMenuWord = 0;
  MainMsg(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(m_pParent));
}

bool CCtrlClubItem::OwnsControl(intptr_t data) const {
  // Climbs the parents, so the entry itself and anything below it count; 0 gives false. The value
  // is followed as a pointer and must be a live control.
  for (const CControl* c = reinterpret_cast<const CControl*>(data); c; c = c->m_pParent) {
    if (c == this) return true;
  }
  return false;
}

bool CCtrlClubItem::IsMainButton(int index, intptr_t data) const {
  // The slot is tested for null first, or a message with data 0 would match an empty slot.
  return index >= 0 && index < kTitleButtons && m_pTitleButtons[index] &&
         data == reinterpret_cast<intptr_t>(m_pTitleButtons[index]);
}

bool CCtrlClubItem::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlClubItem::OnLeftButtonUp");
  const SSection& title = m_Sections[SECTION_TITLE];
  // Only clicks at title height toggle the entry; those on the tree below do not.
  if (y >= title.y && y < title.y + title.height && m_pParent) {
    m_pParent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
  }
  return CControlContainer::OnLeftButtonUp(x, y);
}

bool CCtrlClubItem::Msg(UINT code, intptr_t param, intptr_t data) { return CControlContainer::Msg(code, param, data); }

void CCtrlClubItem::Draw() {
  GUARD("CCtrlClubItem::Draw");
  m_byPressed = m_bLeftHeld;
  m_byHover = m_bPointerInside;
  CTexture* picture = m_pTitlePictures[0];
  // Pressed or open comes before pointer over, and a picture that failed to load falls back to the
  // plain one.
  if ((m_byPressed || m_byOpen) && m_pTitlePictures[2]) picture = m_pTitlePictures[2];
  else if (m_byHover && m_pTitlePictures[1]) picture = m_pTitlePictures[1];
  if (m_byHasBody) SetBack(kClubWhite, picture);
  // The open picture fills the body: it starts under the first section,
  // which leaves the title and its buttons in sight; the entry draws on it.
  const SSection& first = m_Sections[m_SectionOrder[0]];
  if (m_byOpen && s_pOpenPicture) {
    DrawTex(first.x + kClubOpenPictureX, first.y + first.height, s_pOpenPicture, kClubWhite);
  }
  CControl::Draw();
  // Without a body the title picture is not the background, so it is drawn over the control here.
  if (!m_byHasBody && picture) DrawTex(0, 0, picture, kClubWhite);
  if (m_byOpen) {
    DrawControls();
    return;
  }
  // A closed entry draws just its shown title buttons and no other children.
  for (CCtrlButtonS* button : m_pTitleButtons) {
    if (button && button->IsShow()) DrawControl(button);
  }
}
