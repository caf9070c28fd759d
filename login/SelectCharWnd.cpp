/*
 * Runs the character selection, from the arriving list to the connection with the game server. The
 * portraits, the two panels and the container share the global character slots and
 * g_nSelectedCharSlot: a click on a portrait only changes that number, and the others read it at
 * their next draw or click. Buttons post SELCHAR_ codes, and CSelectCharWndQ::Msg answers these by
 * opening or closing the creation and restore windows, enabling buttons or taking in the
 * verification picture. Entering sends the selected character; a later SELCHAR_RAINBOW starts an
 * animation in Draw, whose end connects to the game server.
 */
#include "login/SelectCharWnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/character/DefaultLooks.h"
#include "engine/core/Audio.h"
#include "engine/core/CommandLine.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/TextContext.h"
#include "login/CreateCharWnd.h"
#include "login/LoginWnd.h"
#include "login/RecoverCharWnd.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "world/Character.h"
#include "world/AutoFight.h"
#include "world/SelfHelper.h"

namespace {

const int kPortraitSelected = 6318, kPortraitOther = 6319;
const int kInfoOrnament = 6339;
const int kRainbow800 = 5352, kRainbow1024 = 5353;
const int kRainbowX800 = 659, kRainbowY800 = 277, kRainbowX1024 = 846, kRainbowY1024 = 355;
const int kPortraitClickSound = 2;
const int kLooksKind = 5;  // a portrait
const float kReducedScale = 0.7f;
const int kStandAction = 0, kChosenAction = 1;
const int kPanelGap = 10, kButtonPanelGap = 7;
const DWORD kFadeStepInfo = 0x06000000;

// The fairy's steps at the selection.
enum : int { FAIRY_SELECTION = 4, FAIRY_CREATION = 5, FAIRY_RESTORE = 6, FAIRY_RAINBOW = 7 };

// The portraits around the information panel: the selected one, then the
// other two on the first frame by the selected slot.
const int kChosenPlaceX = 168, kChosenPlaceY = 36;
const int kOtherPlaces[2][2] = {{20, 135}, {110, 135}};
// Indexed by the selected slot: with slot 2 selected, slot 1 goes to the left place and slot 0 to
// the right one.
const int kOtherSlots[3][2] = {{1, 2}, {0, 2}, {1, 0}};

// The answer field of the verification picture, above the enter button.
const int kCodeX = 201, kCodeY = 145, kCodeWidth = 96, kCodeHeight = 16;
const int kCodeLimit = 10;
const int kPictureCentreX = 75, kPictureCentreY = 45;  // from the button panel

// The automatic entry is the one of the developers' own group.
const char kInnerGroup[] = "内网";

const char kOfflineFormat[] = "%s，为了保护您的利益，\n系统已让您安全下线。";
const char kQuitAsk[] = "你现在真的想退出游戏吗？";
const char kDeleteAskFront[] = "你真的要删除";
const char kDeleteAskBack[] = "这个角色吗？\n一段的时间内，你将不能使用相同的角色名。\n你真的想要删除角色吗？";
const int kSelectConfirmOk = 4, kSelectConfirmCancel = 5;

// The button panel's buttons, in the order they are made.
struct SPanelButton {
  // A pointer to member, so that the loop in OnCreate can store each new button in its own field
  // of the panel.
  CCtrlButtonS* CCharPanelQ::*pMember;
  int x, y, nStyle;
  const char* szTip;
  bool bEnabled;
};
// All but the quit button start disabled; SetBtEnable turns the others on once the character list
// has been answered.
const SPanelButton kPanelButtons[] = {
    {&CCharPanelQ::m_pCreate, 32, 50, 76, "建立自己在奥维历险的人物形象，\n才能开始游戏，最多建立3个角色", false},
    {&CCharPanelQ::m_pRestore, 32, 93, 77, "记录了最近删除的4个角色，如果当前有\n空余的人物位置，点击这里可进行恢复", false},
    {&CCharPanelQ::m_pDelete, 165, 50, 79, "在上面的角色中选择一个，点击这里\n就可以删除，一天只能删除一个", false},
    {&CCharPanelQ::m_pQuit, 165, 93, 72, "退出游戏", true},
};
const int kEnterX = 201, kEnterY = 166, kEnterStyle = 78;
const char kEnterTip[] = "在上面的角色中选择一个\n点击这里就开始奥维的历险啦";

// The style names of the looks (look mod 10), for characters without a profession.
const char* const kStyleNames[10] = {"猎奇士", "幻灵师", "", "", "", "", "", "", "", "初心者"};

int SelectScreenWidth() { return g_pGraphic ? g_pGraphic->GetWidth() : 800; }
int SelectScreenHeight() { return g_pGraphic ? g_pGraphic->GetHeight() : 600; }
bool SelectSmooth() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2; }

CharSlot* SelectSlots() { return g_pGlobalData ? g_pGlobalData->m_CharSlots : nullptr; }
// Null without global data or with a selection out of range. A slot that is returned may still be
// free, so callers that need a character test IsFree as well.
const CharSlot* SelectedCharSlot() {
  CharSlot* slots = SelectSlots();
  const int i = g_nSelectedCharSlot;
  return slots && i >= 0 && i < CHAR_LIVE_SLOTS ? &slots[i] : nullptr;
}

// A null control is skipped, so callers may pass windows that are not open at the moment.
void ShowAndEnable(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on);
  control->SetEnable(on);
}

// Frames a picture of an action lasts: the action's time over its divisor
// (the table of CGlobalData, record 0), twice as long in the smooth mode and
// for the chosen action. A divisor of 0 counts as 1.
int FramesPerPicture(int action) {
  if (!g_pGlobalData || action < 0 || action >= CHARINFO_ANIM_ENTRIES) return 1;
  const int32_t* entry = g_pGlobalData->m_CharInfo1[0][action];
  const int time = entry[4], divisor = entry[3] > 0 ? entry[3] : 1;
  // The product is formed before the division, which keeps the fraction: time 5 and divisor 2 give
  // 2 * 5 / 2 = 5 frames in the doubled mode, not 4. The chosen action then lasts 10.
  int frames = (g_pGameData && g_pGameData->m_Config.m_nFrameFactor != 0 ? 2 : 1) * time / divisor;
  if (action == kChosenAction) frames *= 2;
  return frames;
}

int PicturesOfAction(int action) {
  if (!g_pGlobalData || action < 0 || action >= CHARINFO_ANIM_ENTRIES) return 0;
  return g_pGlobalData->m_CharInfo1[0][action][2];
}

}  // namespace

// ---- the portrait ----------------------------------------------------------

void CCharWndQ::OnCreate() {
  const int size = m_nMode == MODE_PREVIEW ? kPreviewSize : kSlotSize;
  ReSize(size, size);
}

// Gives the shared slot itself and not a copy, so a change to the slot shows at the next draw. The
// preview reads the slot of the character being created.
const CharSlot* CCharWndQ::Source() const {
  CharSlot* slots = SelectSlots();
  if (!slots) return nullptr;
  if (m_nMode == MODE_PREVIEW) return &slots[CHAR_NEW_SLOT];
  return m_wSlot < CHAR_LIVE_SLOTS ? &slots[m_wSlot] : nullptr;
}

bool CCharWndQ::IsSelected() const { return m_nMode == MODE_SLOT && m_wSlot == g_nSelectedCharSlot; }

// Only the global selection changes here; PlacePortraits moves the portraits at the next draw. A
// free slot can't be selected, and the result is false even after a selection.
bool CCharWndQ::OnLeftButtonDown(int, int) {
  GUARD("CCharWndQ::OnLeftButtonDown");
  const CharSlot* slot = Source();
  if (m_nMode != MODE_SLOT || !slot || slot->IsFree()) return false;
  g_nSelectedCharSlot = m_wSlot;
  AudioPlayUiSound(kPortraitClickSound);
  return false;
}

void CCharWndQ::Draw() {
  GUARD("CCharWndQ::Draw");
  if (m_nMode == MODE_PREVIEW) {
    DrawTexById(0, 0, kPortraitSelected, kInterfacePack, GetColor());
  } else {
    CCtrlWindowS::Draw();
    DrawTexById(0, 0, IsSelected() ? kPortraitSelected : kPortraitOther, kInterfacePack, 0xFFFFFFFF);
  }
  DrawChar();
}

void CCharWndQ::DrawChar() {
  const CharSlot* source = Source();
  if (!source || (m_nMode == MODE_SLOT && source->IsFree())) return;
  // Works on a copy, so that the default looks given to a character of level 0 stay out of the
  // shared slot.
  CharSlot shown = *source;
  if (m_nMode == MODE_SLOT && shown.nLevel == 0) ApplyDefaultLooks(shown);
  const bool full = m_nMode == MODE_PREVIEW || IsSelected();
  const int action = full ? kChosenAction : kStandAction;
  SLooksRecord& r = m_Looks;
  // Another look or hair style means another figure: the remembered frame is dropped and the
  // animation starts again at its first picture.
  if (shown.nLook != m_nLastLook || shown.GetHairStyle() != m_nLastHairStyle) {
    r.LastFrame = tagLooksFrame{};
    m_nLastLook = shown.nLook;
    m_nLastHairStyle = shown.GetHairStyle();
    m_nFrameCounter = 0;
    r.nFrame = 0;
  }
  // Selecting or leaving a portrait changes its action. Starting at picture 0 matters because the
  // new action may have fewer pictures than the old one had reached.
  if (action != m_nLastAction) {
    m_nLastAction = action;
    m_nFrameCounter = 0;
    r.nFrame = 0;
  }
  // The counter goes up once per draw. With 4 frames per picture, each fourth draw moves on, and
  // with 3 pictures the sequence is 0, 1, 2, 0. An action without pictures stays at 0.
  if (++m_nFrameCounter >= FramesPerPicture(action)) {
    m_nFrameCounter = 0;
    const int pictures = PicturesOfAction(action);
    r.nFrame = pictures > 0 ? (r.nFrame + 1) % pictures : 0;
  }
  r.nKind = kLooksKind;
  r.nLook = shown.nLook;
  r.nSex = shown.nSex;
  std::memcpy(r.byAppearance, shown.byAppearance, sizeof r.byAppearance);
  r.nAction = action;
  r.fScale = full ? 1.0f : kReducedScale;
  // The figure's origin lies left of and above the portrait; the reduced figure needs offsets of
  // its own to sit in the same frame.
  m_nLooksX = m_nScreenX + (full ? -62 : -82);
  m_nLooksY = m_nScreenY + (full ? -44 : -73);
  CFigurePainter::DrawLooks(m_nLooksX, m_nLooksY, r, 0);
}

// ---- the button panel ----------------------------------------------------------

CCharPanelQ::CCharPanelQ() { SetFadeStep(4); }

void CCharPanelQ::OnCreate() {
  GUARD("CCharPanelQ::OnCreate");
  for (const SPanelButton& b : kPanelButtons) {
    CCtrlButtonS* button = NewLoginButton(this, b.x, b.y, b.nStyle, b.szTip);
    button->SetEnable(b.bEnabled);
    this->*b.pMember = button;
  }
}

// Called for an empty list as well: the first answer of either kind enables creation and restoring
// for good, while deletion follows whether there are characters. SetEnable is called only on a
// real change.
void CCharPanelQ::SetBtEnable(bool hasCharacters) {
  if (m_pCreate && !m_pCreate->IsEnable()) {
    m_pCreate->SetEnable(1);
    if (m_pRestore) m_pRestore->SetEnable(1);
  }
  if (!m_pDelete) return;
  if (hasCharacters && !m_pDelete->IsEnable()) m_pDelete->SetEnable(1);
  if (!hasCharacters && m_pDelete->IsEnable()) m_pDelete->SetEnable(0);
}

bool CCharPanelQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCharPanelQ::Msg");
  if (code != CN_CLICK) return CCtrlWindowS::Msg(code, type, data);
  const CControl* clicked = reinterpret_cast<const CControl*>(data);
  const CharSlot* slots = SelectSlots();
  if (clicked == m_pQuit) {
    CMsgBoxMgr::PopSimpleComfirm(kQuitAsk, MB_QUIT_GAME, 0, 0, 0, kSelectConfirmOk, kSelectConfirmCancel);
  } else if (clicked == m_pDelete) {
    const CharSlot* selected = SelectedCharSlot();
    // The click only raises the question; nothing is deleted here. Without a selected slot the
    // name in the question is left out.
    const std::string ask = std::string(kDeleteAskFront) + (selected ? selected->szName : "") + kDeleteAskBack;
    CMsgBoxMgr::PopSimpleComfirm(ask.c_str(), MB_DELETE_CHARACTER, 0, 0, 0, kSelectConfirmOk, kSelectConfirmCancel);
  } else if (clicked == m_pCreate) {
    // The slots fill in order: a free third one means room for a character.
    if (slots && slots[CHAR_LIVE_SLOTS - 1].IsFree()) PostWnd(SELCHAR_CREATE_WND, 1);
  } else if (clicked == m_pRestore) {
    PostWnd(SELCHAR_RESTORE_WND, 1);
  } else {
    return CCtrlWindowS::Msg(code, type, data);
  }
  return true;
}

// ---- the information panel ----------------------------------------------------------

CCharPanelQPlus::CCharPanelQPlus() = default;

void CCharPanelQPlus::OnCreate() {
  GUARD("CCharPanelQPlus::OnCreate");
  m_pEnter = NewLoginButton(this, kEnterX, kEnterY, kEnterStyle, kEnterTip);
  m_pEnter->SetEnable(0);
}

void CCharPanelQPlus::SetBtEnable(bool hasCharacters) {
  if (!m_pEnter) return;
  if (hasCharacters != (m_pEnter->IsEnable() != 0)) m_pEnter->SetEnable(hasCharacters);
}

// The panel leaves the entry to its parent, which knows about the verification picture. If the
// slot is free or the parent is of another class, the click goes to the base class.
bool CCharPanelQPlus::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCharPanelQPlus::Msg");
  if (code == CN_CLICK && m_pEnter && reinterpret_cast<CControl*>(data) == m_pEnter) {
    const CharSlot* selected = SelectedCharSlot();
    auto* owner = dynamic_cast<CSelectCharWndQ*>(m_pParent);
    if (selected && !selected->IsFree() && owner) {
      owner->EnterWithSelected();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Falls back to the style name when there is no profession or it has no name. The remainder keeps
// the sign of the look, so it is turned positive for the index: 19 and -19 both give entry 9.
const char* CCharPanelQPlus::ProfessionText(const CharSlot& slot) {
  const char* name = slot.nProfession != 0 ? CPKMgr::GetJobName(slot.nProfession) : nullptr;
  if (name) return name;
  const int style = slot.nLook % 10;
  return kStyleNames[style < 0 ? -style : style];
}

void CCharPanelQPlus::Draw() {
  GUARD("CCharPanelQPlus::Draw");
  if (CTexture* ornament = GetInterfaceTex(kInfoOrnament)) {
    DrawTex(39, 237, ornament, m_dwFadeColor);
    DrawTex(253, 239, ornament, m_dwFadeColor);
  }
  // The step raises only the alpha byte, and the sum has to land on 0xFFFFFFFF exactly. A step or
  // start value that overshoots would wrap round to a low alpha, and the fade would begin again.
  if (m_dwFadeColor < 0xFFFFFFFFu) m_dwFadeColor += kFadeStepInfo;  // 3 + 6 x 42 = 255
  CCtrlWindowS::Draw();
  const CharSlot* selected = SelectedCharSlot();
  // With nobody selected the panel is still drawn, but without the four lines of text.
  if (!selected || selected->IsFree()) return;
  BYTE style[6] = {};
  CTextColor::GetTextStyle(style, 6);
  const DWORD plain = g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(0)) : 0xFFFFFFFF;
  char line[64];
  snprintf(line, sizeof line, "名字： %s", selected->szName);
  TextOut(35, 65, line, m_dwTextColor, 0, 0, style[0], 1);
  snprintf(line, sizeof line, "等级： %d", selected->nLevel);
  TextOut(35, 81, line, plain, 0, 0, 0, 1);
  snprintf(line, sizeof line, "性别： %s", selected->nSex == 0 ? "男" : "女");
  TextOut(35, 97, line, plain, 0, 0, 0, 1);
  snprintf(line, sizeof line, "职业： %s", ProfessionText(*selected));
  TextOut(35, 113, line, plain, 0, 0, 0, 1);
}

// ---- the container ----------------------------------------------------------

CSelectCharWndQ::CSelectCharWndQ() = default;

// ReleaseExtra is the counterpart of InitExtra in OnCreate. The texture was made by OnPicture and
// belongs to this window, so it is deleted here.
CSelectCharWndQ::~CSelectCharWndQ() {
  GuardedCall("CSelectCharWndQ::~CSelectCharWndQ", __LINE__, [this] {
    CLoginWnd::ReleaseExtra();
    if (m_pPicture && g_pGraphic) g_pGraphic->DeleteTexture(&m_pPicture);
  });
}

bool CSelectCharWndQ::Create(CControl* parent, int) {
  GUARD("CSelectCharWndQ::Create");
  return CControl::Create(parent, 0, 0, SelectScreenWidth(), SelectScreenHeight(), CS_NOBACK, 0xFFFFFFFF, nullptr);
}

void CSelectCharWndQ::OnCreate() {
  GUARD("CSelectCharWndQ::OnCreate");
  CLoginWnd::InitExtra();
  ReSize(SelectScreenWidth(), SelectScreenHeight());
  for (int i = 0; i < 3; i++) {
    m_pChars[i] = new CCharWndQ(CCharWndQ::MODE_SLOT, i);
    AddControl(m_pChars[i], -1);
    m_pChars[i]->Create(this, 0);
  }
  m_pButtons = new CCharPanelQ;
  AddControl(m_pButtons, -1);
  m_pButtons->Create(this, 0);
  m_pInfo = new CCharPanelQPlus;
  AddControl(m_pInfo, -1);
  m_pInfo->Create(this, 0);
  // Both panels must exist by now, since their heights enter the sum. On a screen 600 high, with
  // an information panel of 250 and a button panel of 200, infoY is (600 - 200 - 250 - 10) / 2 =
  // 70 and the button panel starts at 70 + 250 + 7 = 327.
  const int infoY = (SelectScreenHeight() - m_pButtons->m_nHeight - m_pInfo->m_nHeight - kPanelGap) / 2;
  m_pInfo->Move((SelectScreenWidth() - m_pInfo->m_nWidth) / 2, infoY);
  m_pButtons->Move((SelectScreenWidth() - m_pButtons->m_nWidth) / 2, infoY + m_pInfo->m_nHeight + kButtonPanelGap);
  // Asks only after the panels are made, because the answer, SELCHAR_LIST or SELCHAR_EMPTY_LIST,
  // enables their buttons.
  if (g_pGameControl) g_pGameControl->SEND_Selchar_SelectCharServer();
  if (const char* reason = CAutoFight::GetStopReasonText()) {
    char text[160];
    snprintf(text, sizeof text, kOfflineFormat, reason);
    CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
  }
}

// Hides the creation and restore windows whatever the argument is, so a caller opening one of them
// has to show it after this call. The answer field comes back only while a picture is held.
void CSelectCharWndQ::ShowPanel(bool show) {
  ShowAndEnable(m_pButtons, show);
  ShowAndEnable(m_pInfo, show);
  for (CCharWndQ* portrait : m_pChars) ShowAndEnable(portrait, show);
  ShowAndEnable(m_pCode, show && m_bPictureLoaded);
  ShowAndEnable(m_pCreate, false);
  ShowAndEnable(m_pRecover, false);
}

// Disables the panels and the window itself, so nothing more can be chosen while the animation
// runs. From the next draw on, Draw paints the rainbow in place of the controls.
void CSelectCharWndQ::ShowRainbow(bool on) {
  m_bRainbow = on;
  m_nRainbowCounter = 1;
  if (m_pButtons && m_pButtons->IsEnable()) m_pButtons->SetEnable(0);
  if (m_pInfo && m_pInfo->IsEnable()) m_pInfo->SetEnable(0);
  SetEnable(0);
}

// The answer field, while a picture is held; else the buttons.
void CSelectCharWndQ::OnSetFocus() {
  if (m_pCode && m_bPictureLoaded && m_pCode->IsEnable()) {
    m_pCode->SetFocus();
  } else if (m_pButtons && m_pButtons->IsEnable()) {
    m_pButtons->SetFocus();
  }
}

void CSelectCharWndQ::EnterWithSelected() {
  GUARD("CSelectCharWndQ::EnterWithSelected");
  const CharSlot* selected = SelectedCharSlot();
  if (!selected || selected->IsFree() || !g_pGameControl) return;
  std::string code;
  // With a picture held, the answer is required: an empty field gets the focus and nothing is
  // sent. Without a picture the request goes out with a null code.
  if (m_bPictureLoaded) {
    code = m_pCode ? m_pCode->GetText() : "";
    if (code.empty()) {
      if (m_pCode) m_pCode->SetFocus();
      return;
    }
  }
  // Marked before the request is sent, so the flag already stands when the answer arrives.
  if (g_pCharacter) g_pCharacter->m_bEnterGamePending = 1;
  g_pGameControl->SEND_Selchar_SelectChar(code.empty() ? nullptr : code.c_str());
}

// Opening while the window is already open closes it, as a call with false does. Closing brings
// the panels back even if there was no window.
void CSelectCharWndQ::OnCreateWnd(bool open) {
  if (open && !m_pCreate) {
    m_pCreate = new CCreateCharWndQ;
    AddControl(m_pCreate, 0);
    m_pCreate->Create(this, 0);
    ShowPanel(false);
    ShowAndEnable(m_pCreate, true);
    FairyStep(FAIRY_CREATION);
    return;
  }
  // The pointer has to be null before ShowPanel, which hands it to ShowAndEnable.
  if (m_pCreate) RemoveControl(&m_pCreate);
  ShowPanel(true);
  FairyStep(FAIRY_SELECTION);
}

void CSelectCharWndQ::CloseRestoreWnd() {
  if (!m_pRecover) return;
  RemoveControl(&m_pRecover);
  ShowPanel(true);
  FairyStep(FAIRY_SELECTION);
}

// Works as a switch: a second request closes the open window. ShowPanel(false) hides the new
// window along with the rest, so it is shown afterwards.
void CSelectCharWndQ::OnRestoreWnd() {
  if (m_pRecover) {
    CloseRestoreWnd();
    return;
  }
  m_pRecover = new CRecoverCharWnd;
  AddControl(m_pRecover, -1);
  m_pRecover->Create(this, 0);
  ShowPanel(false);
  ShowAndEnable(m_pRecover, true);
  FairyStep(FAIRY_RESTORE);
}

// Each picture replaces the one before in the same texture; the answer field
// is emptied for it.
void CSelectCharWndQ::OnPicture(const BYTE* bytes, int count) {
  if (!bytes || count <= 0 || !g_pGraphic) return;
  if (!m_pPicture) m_pPicture = g_pGraphic->NewTexture();
  if (!m_pPicture) return;
  // If the bytes can't be read as a picture, the flag goes false, and EnterWithSelected then asks
  // for no answer.
  m_bPictureLoaded = m_pPicture->CreateTexFromBMP(bytes, count) != 0;
  if (!m_bPictureLoaded) return;
  // The field is made with the first picture and reused for later ones.
  if (!m_pCode) {
    m_pCode = new CCtrlEdit;
    AddControl(m_pCode, 0);
    m_pCode->Create(this, 1, -1, 0xFFFFFFFF, 2049, 0, 0, kCodeWidth, kCodeHeight);
    m_pCode->SetMaxLength(kCodeLimit);
  }
  m_pCode->ClearText();
  // The field stays hidden while the creation or restore window has taken the panels' place;
  // ShowPanel(true) brings it back later.
  ShowAndEnable(m_pCode, m_pButtons && m_pButtons->IsShow());
  PlaceCodeEdit();
}

void CSelectCharWndQ::PlaceCodeEdit() {
  if (m_pCode && m_pInfo) m_pCode->Move(m_pInfo->m_nX + kCodeX, m_pInfo->m_nY + kCodeY);
}

bool CSelectCharWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSelectCharWndQ::Msg");
  switch (code) {
    case SELCHAR_CREATE_WND:
      OnCreateWnd(type != 0);
      return true;
    case SELCHAR_RESTORE_CLOSE:
      CloseRestoreWnd();
      return true;
    case SELCHAR_RESTORE_WND:
      OnRestoreWnd();
      return true;
    case SELCHAR_RESTORE_CONFIRMED:
      // The restore window is still there, though hidden, while its question is open; the
      // confirmation is passed on to it. If it has been closed meanwhile, the answer is dropped.
      if (m_pRecover) m_pRecover->Msg(code, type, data);
      return true;
    case SELCHAR_PICTURE:
      // The two message values carry the address of the bytes and their count.
      OnPicture(reinterpret_cast<const BYTE*>(type), static_cast<int>(data));
      return true;
    case SELCHAR_RAINBOW:
      FairyStep(FAIRY_RAINBOW);
      ShowRainbow(true);
      return true;
    case SELCHAR_EMPTY_LIST:
    case SELCHAR_LIST:
      if (m_pButtons) m_pButtons->SetBtEnable(code == SELCHAR_LIST);
      if (m_pInfo) m_pInfo->SetBtEnable(code == SELCHAR_LIST);
      FairyStep(FAIRY_SELECTION);
      return true;
    case SELCHAR_WRONG_CODE:
      // The root's answer to the wrong-code alert: the selection takes the
      // focus back once the alert has closed.
      CSelfHelper::PushFrameMsg(kCharFocusAfterAlert, 0, 0, this);
      return true;
    case kCharFocusAfterAlert:
      // A frame may have passed since the message was queued, so the focus is taken only if the
      // selection is still shown.
      if (IsShow()) SetFocus();
      return true;
    // Enter in the answer field does the same as the enter button; messages from other fields go
    // to the base class.
    case CN_EDIT_ENTER:
      if (m_pCode && reinterpret_cast<CControl*>(data) == m_pCode) {
        EnterWithSelected();
        return true;
      }
      break;
    case CN_EDIT_ESCAPE:
      if (m_pCode && reinterpret_cast<CControl*>(data) == m_pCode) {
        m_pCode->ClearText();
        return true;
      }
      break;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- drawing ----------------------------------------------------------

void CSelectCharWndQ::PlacePortraits() {
  if (!m_pInfo) return;
  int slot = g_nSelectedCharSlot;
  if (slot < 0 || slot >= 3) slot = 0;
  const int px = m_pInfo->m_nX, py = m_pInfo->m_nY;
  CCharWndQ* chosen = m_pChars[slot];
  // The old place is noted before the move, because the portrait selected until now takes it over.
  const int leftX = chosen->m_nX, leftY = chosen->m_nY;
  chosen->Move(px + kChosenPlaceX, py + kChosenPlaceY);
  // On the first frame with slot 0 selected, slot 1 goes to (20, 135) and slot 2 to (110, 135)
  // from the information panel. If slot 2 is selected later, it moves to (168, 36), slot 0 takes
  // (110, 135) and slot 1 stays where it is.
  if (m_nLastSlot < 0) {
    for (int k = 0; k < 2; k++) {
      m_pChars[kOtherSlots[slot][k]]->Move(px + kOtherPlaces[k][0], py + kOtherPlaces[k][1]);
    }
  } else if (m_nLastSlot != slot) {
    m_pChars[m_nLastSlot]->Move(leftX, leftY);
  }
  m_nLastSlot = slot;
}

void CSelectCharWndQ::DrawRainbow(int base) {
  const int step = SelectSmooth() ? 1 : 2;
  m_nRainbowCounter += step;
  const bool wide = base == 6000;
  // The counter sets the alpha over white: 3 gives 0x18000000 - 1 = 0x17FFFFFF, alpha 23, and 31
  // gives 0xF7FFFFFF, alpha 247.
  const DWORD colour = static_cast<DWORD>(m_nRainbowCounter) * 0x08000000u - 1u;
  DrawTexById(wide ? kRainbowX1024 : kRainbowX800, wide ? kRainbowY1024 : kRainbowY800,
              wide ? kRainbow1024 : kRainbow800, kInterfacePack, colour);
  CLoginWnd::DrawEffect(base, -(m_nRainbowCounter / 2));
  if (m_nRainbowCounter > kRainbowEnd) {
    // Cleared before connecting, so the connection is asked for once. The panels stay disabled, so
    // Draw stops before the picture and the automatic entry.
    m_bRainbow = 0;
    if (g_pGameControl) g_pGameControl->ConnectGameServer();
  }
}

void CSelectCharWndQ::Draw() {
  GUARD("CSelectCharWndQ::Draw");
  const int base = SelectScreenWidth() == 1024 ? 6000 : 5000;
  const float speed = base == 6000 ? 16.0f : 12.5f;
  // Nothing of the selection is drawn until DrawExtra reports true.
  if (!CLoginWnd::DrawExtra(this, false, 1.0f, speed)) return;
  if (m_bRainbow) {
    DrawRainbow(base);
    return;
  }
  // Placed before the base class draws, so a new selection shows in the same frame. The answer
  // field is placed each time too, and so follows the information panel.
  PlacePortraits();
  PlaceCodeEdit();
  CCtrlWindowS::Draw();
  // The button panel is disabled while the creation or restore window is open; the picture and the
  // automatic entry wait until it is back.
  if (!m_pButtons || !m_pButtons->IsEnable()) return;
  if (m_bPictureLoaded && m_pPicture) {
    // Centred on a fixed point of the button panel: a picture 100 wide starts at 75 - 50 = 25 from
    // its left edge. The return below also holds back the automatic entry, which sends no answer
    // to a picture.
    const int w = m_pPicture->GetImageWidth(), h = m_pPicture->GetImageHeight();
    DrawTex(m_pButtons->m_nX + kPictureCentreX - w / 2, m_pButtons->m_nY + kPictureCentreY - h / 2, m_pPicture,
            0xFFFFFFFF);
    return;
  }
  // The developers' own group enters with the selected character by itself, once.
  if (!m_bAutoEntered && g_CommandLine.bGiven && std::strcmp(g_CommandLine.szServerName, kInnerGroup) == 0 &&
      m_pInfo && g_pGameControl) {
    // Set before sending, since Draw runs again on the next frame and would repeat the request.
    m_bAutoEntered = true;
    g_pGameControl->SEND_Selchar_SelectChar();
  }
}
