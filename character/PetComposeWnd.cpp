/*
 * Runs the windows in which a pet makes things from items laid in a ring. OnOk writes the ring's
 * serials into the shared request buffer and returns the length, where 0 means there is nothing to
 * send. Incoming messages then drive the frame through countdown and result, and the frame's state
 * decides whether OK is enabled and helps decide whether the window may close. CDirectComposeWnd
 * builds on CPetComposeWndQ and adds decomposing, pictures for the running job and a check during
 * the beginner guide.
 */
#include "character/PetComposeWnd.h"

#include <algorithm>

#include "character/PetJobWnds.h"
#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kCmpCancelOp = 4, kCmpComposeOp = 5;
constexpr WORD kCmpPendingCode = 247, kCmpDestroyedCode = 249;
constexpr int kCmpNoticeChannel = 10;
const char kCmpPackFull[] = "您的包裹放不下哦";
constexpr WORD kCmpActiveBit = 0x40;
constexpr int kCmpRunning = 1;

struct SCmpComposeStyle {
  int nKind, nStyle;
};
const SCmpComposeStyle kCmpComposeStyles[] = {{10, 88}, {11, 89}, {12, 91}, {13, 90}, {18, 210}, {19, 210}};
constexpr int kCmpDefaultStyle = 88;

// The result texts of the compose window (the frame's own decompose text
// differs), by server code.
struct SCmpComposeTip {
  int nCode;
  const char* szText;
  int nColour;
};
const SCmpComposeTip kCmpComposeTips[] = {
    {243, "分解失败", 224}, {244, "分解完毕", 224}, {245, "合成失败", 224}, {246, "合成成功", 251}};

struct SCmpRunOverlay {
  int nKind, nPicture;
};
const SCmpRunOverlay kCmpRunOverlays[] = {{10, 4492}, {11, 4493}, {12, 4494}, {13, 4495}, {19, 4496}};

constexpr int kCmpOrnamentClasses[] = {24, 28, 29, 32, 33, 34, 35, 37};
constexpr int kCmpGuideFirstStep = 1, kCmpGuideLastStep = 29;
constexpr WORD kCmpGuideFlour = 1021, kCmpGuideRadish = 1024;
const char kCmpGuideAlert[] = "请先把面包粉和白萝卜放入合成界面的空格中，再点击合成按钮";

// A negative reserve counts as an empty ring, so loops bounded by this do not run.
int CmpRingCount() { return std::max(0, CCtrlGoodIcon::GetReserve(CPetComposeWndQ::kPack)); }

// Gives null when the pack is not found or the index lies outside it, so callers test the result
// before use.
const tagGood* CmpRingRecord(int i) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(CPetComposeWndQ::kPack, slots);
  return head && i >= 0 && i < slots ? head + i : nullptr;
}

DWORD CmpPalette(int index) { return g_pGameData ? g_pGameData->GetColor(index) : 0xFFFFFFFF; }

}  // namespace

// Kind 12 gives style 91; a kind that is not in the table, such as 14, gives 88.
int CPetComposeWndQ::FrameStyleOf(int kind) {
  for (const SCmpComposeStyle& s : kCmpComposeStyles) {
    if (s.nKind == kind) return s.nStyle;
  }
  return kCmpDefaultStyle;
}

CPetComposeWndQ::CPetComposeWndQ() { m_bCloseAfterOk = 0; }

// Items still in the ring go back however the window came to its end, and the server is told to
// cancel with a code different from the one a refused close sends.
CPetComposeWndQ::~CPetComposeWndQ() {
  CCtrlGoodIcon::ReturnItems(kPack, 0);
  if (g_pGameControl) g_pGameControl->SEND_PetSkill(m_nOwnerId, kCmpCancelOp, kCmpDestroyedCode, 0, 0);
}

bool CPetComposeWndQ::Create(CControl* parent, int page) {
  // Set ahead of the base Create, so that the window is built with the frame of its kind.
  SetClassFrame(FrameStyleOf(m_nKind));
  return CPetMiscWndQ::Create(parent, page);
}

void CPetComposeWndQ::OnCreate() {
  GUARD("CPetComposeWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 250, 320);
  m_pFrame = new CComposeFrame;
  m_pFrame->SetComposeType(m_nKind);
  m_pFrame->SetRingTruncated(true);
  AddControl(m_pFrame, -1);
  m_pFrame->Create(this, 0, 0, kFrameWidth, kFrameHeight, CS_NOBACK, 0, nullptr);
  SetCloseButton(160, 255, 361);
  SetOKButton(28, 255, 195);
  SetSwitchButton(200, 12, 2);
  m_pResource = NewPetButton(this, 94, 255, 371);
}

// Writes a four-byte count followed by one four-byte serial for each filled slot. Empty slots are
// skipped, so the body does not tell where an item lay. Three items give a length of 4 + 3 * 4 =
// 16.
int CPetComposeWndQ::OnOk() {
  GUARD("CPetComposeWndQ::OnOk");
  // Switches the success effect off for a plain compose; the decompose button sets it again after
  // this call.
  m_bResultEffect = 0;
  std::vector<BYTE>& buffer = PetRequestBuffer();
  ByteWriter body(buffer.data(), static_cast<int>(buffer.size()));
  // Holds the place of the count, which is known only after the loop and is written over this
  // zero.
  body.U32(0);
  int n = 0;
  const int count = std::min(CmpRingCount(), CComposeFrame::kSlotCount);
  for (int i = 0; i < count; ++i) {
    const tagGood* good = CmpRingRecord(i);
    if (!good || !good->GetSerial()) continue;
    body.U32(good->GetSerial());
    ++n;
  }
  if (n == 0) return 0;
  // Taken before the Seek, which moves the position back to the start.
  const int length = body.Pos();
  body.Seek(0);
  body.U32(static_cast<DWORD>(n));
  return length;
}

// Refuses while the ring holds a result, the hand holds something taken from the ring, the frame
// is running a job, or the skill is still marked active. Items laid in from another pack do not
// stop the closing.
bool CPetComposeWndQ::MayClose() const {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(kPack, slots);
  for (int i = 0; head && i < slots; ++i) {
    if (head[i].GetSerial() && head[i].m_nFromPack == kPack) return false;  // a result lies in the ring
  }
  if (g_pCharacter && g_pCharacter->m_nHoldPack == kPack && g_pCharacter->m_HandItem.GetSerial()) return false;
  if (m_pFrame && m_pFrame->GetState() == kCmpRunning) return false;
  const CXmlPetSkill* skill = g_pCharacter ? g_pCharacter->m_XmlPetSkillMgr.FindSkill(m_nKind) : nullptr;
  return !(skill && (skill->m_wState & kCmpActiveBit));
}

// Acts only when the frame's state has changed, so calling it at every draw does not keep
// overwriting the OK button. States other than countdown and idle leave the button as it is.
void CPetComposeWndQ::FollowJobState() {
  if (!m_pFrame) return;
  const int state = m_pFrame->GetState();
  if (state == m_nFollowedState) return;
  m_nFollowedState = state;
  if (!m_pOk) return;
  if (state == CComposeFrame::kCountDown) m_pOk->SetEnable(0);
  else if (state == CComposeFrame::kIdle) m_pOk->SetEnable(1);
}

void CPetComposeWndQ::OnClickCloseButton() {
  if (m_pFrame) m_pFrame->ClearResTip();
  // Worked out before the frame gets its message, which can change the state that MayClose reads.
  // A job that was running therefore still refuses this click.
  const bool may = MayClose();
  const CXmlPetSkill* skill = g_pCharacter ? g_pCharacter->m_XmlPetSkillMgr.FindSkill(m_nKind) : nullptr;
  const bool active = skill && (skill->m_wState & kCmpActiveBit);
  if (m_pFrame && (m_pFrame->GetState() == kCmpRunning || active)) m_pFrame->Msg(PET_COMPOSE_RESULT, 0, 0);
  if (!may) {
    if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kCmpNoticeChannel, kCmpPackFull, 0);
    // A refused close asks the server to cancel and leaves the window open.
    if (g_pGameControl) g_pGameControl->SEND_PetSkill(m_nOwnerId, kCmpCancelOp, kCmpPendingCode, 0, 0);
    return;
  }
  CPetMiscWndQ::OnClickCloseButton();
}

bool CPetComposeWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPetComposeWndQ::Msg");
  if (code == CN_CLICK) {
    if (m_pResource && data == reinterpret_cast<intptr_t>(m_pResource)) {
      PostWnd(WND_ITEM_SERVICE, 0, 1);
      return true;
    }
    if (m_pFrame) m_pFrame->ClearResTip();
  }
  // Handled as if the OK button had been clicked.
  if (code == PET_PACK_OPEN) return CPetMiscWndQ::Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(m_pOk));
  if (code == PET_COMPOSE_COUNTDOWN || code == PET_COMPOSE_RESULT || code == PET_COMPOSE_REFUSED) {
    if (m_pFrame) m_pFrame->Msg(code, type, data);
    // The state is read after the frame has handled the message, as that is what brings it to the
    // success flash. The flag limits the effect to decomposing.
    if (code == PET_COMPOSE_RESULT && m_pFrame && m_pFrame->GetState() == CComposeFrame::kSuccessFlash &&
        m_bResultEffect) {
      m_Effect.Clear();
      m_Effect.Push(kSuccessEffect);
    }
    if (code == PET_COMPOSE_RESULT && m_pFrame) {
      // The type is the server's code: 246 sets the success text in palette colour 251. This runs
      // after the frame's own handling, so the text here replaces the frame's; an unlisted code
      // leaves that one standing.
      for (const SCmpComposeTip& t : kCmpComposeTips) {
        if (t.nCode == type) m_pFrame->SetResTip(t.szText, CmpPalette(t.nColour));
      }
    }
    FollowJobState();
    return true;
  }
  return CPetMiscWndQ::Msg(code, type, data);
}

void CPetComposeWndQ::OnClickSwitchButton() {
  CPetMiscWndQ::OnClickSwitchButton();
  // Read after the base call, which switches the state.
  const bool collapsed = m_nState == STATE_S_SWITCHED;
  for (int i = 0; m_pFrame && i < CComposeFrame::kSlotCount; ++i) {
    CCtrlGoodIcon* slot = m_pFrame->GetItemSlot(i);
    if (!slot) continue;
    if (collapsed) {
      // Remembers each slot's own setting, so one that was disabled before collapsing is still
      // disabled after unfolding.
      m_bSavedEnable[i] = slot->IsEnable() ? 1 : 0;
      slot->SetEnable(0);
    } else {
      slot->SetEnable(m_bSavedEnable[i]);
    }
  }
  if (m_pFrame) m_pFrame->SetShow(collapsed ? 0 : 1);
}

void CPetComposeWndQ::OnDraw() {
  // Collapsed, the running job shows as a progress bar; the frame is hidden.
  if (m_nState != STATE_S_SWITCHED) DrawPetFigure();
  if (m_nState != STATE_S_SWITCHED || !m_pFrame) return;
  const float progress = m_pFrame->CountDownProgress();
  // A negative progress means that no countdown is running.
  if (progress < 0.0f) return;
  TextOut(116, 32, "合成进度:", GetColor(), 0, 0, 0, 1);
  DrawPerLine(kProgressBar, progress, 1);
}

void CPetComposeWndQ::Draw() {
  FollowJobState();
  CPetMiscWndQ::Draw();
  if (!m_pFrame || !g_pGraphic || m_nState == STATE_S_SWITCHED) return;
  const int state = m_pFrame->GetState();
  // Drawn after the base class, so the effect lies over the window, and only while a result is
  // flashing.
  if (state == CComposeFrame::kSuccessFlash || state == CComposeFrame::kFailureFlash) {
    m_Effect.Draw(m_nScreenX, m_nScreenY);
  }
}

void CPetComposeWndQ::DrawPetFigure() {
  const tagGood* pet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
  if (!m_bFigureShown || m_nState == STATE_S_SWITCHED || !m_pFrame || !pet) return;
  if (!PetWindowFigure(*pet, 0).bDraw) return;  // its looks type is 0
  constexpr int kFigureAboveCentre = 112, kCanvasHalf = 128, kBusy = 18;
  const int action = m_pFrame->GetState() == CComposeFrame::kCountDown ? kBusy : 0;
  // Half the frame's width less half the canvas centres the figure across the frame; its height is
  // set by an offset of its own.
  m_Figure.Draw(*pet, m_pFrame->m_nScreenX + kFrameWidth / 2 - kCanvasHalf,
                m_pFrame->m_nScreenY + kFrameHeight / 2 - kFigureAboveCentre, action, 1.0f);
}

// ---- the direct compose window ----------------------------------------------------------

void CDirectComposeWnd::OnCreate() {
  GUARD("CDirectComposeWnd::OnCreate");
  // Done before the base OnCreate, which would otherwise choose its own fallback of 250 by 320.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 240, 320);
  // Creates the OK, resource and switch buttons that are moved or hidden below.
  CPetComposeWndQ::OnCreate();
  m_pMake = NewPetButton(this, 18, 287, 604);
  if (m_pOk) m_pOk->Move(155, 287);
  if (m_pResource) m_pResource->Move(18, 245);
  SetCloseButton(212, 2, 1);
  if (m_pSwitchButton) {
    m_pSwitchButton->SetShow(0);
    m_pSwitchButton->SetEnable(0);
  }
  m_pDecompose = NewPetButton(this, 155, 245, 651);
  m_pDecompose->SetTips("能将武器装备分解成金属铁块。\n但只会分解当前宠物所能制造的武器装备。");
  g_NewBieGuide.CheckWndStep(WND_AUTO_COMPOSITE, 1);
}

void CDirectComposeWnd::OnDraw() {
  DrawPetFigure();
  TextOutAlign(108 - 50, 12, 100, "制造", 1, GetColor(), 0, 0, 0, 1);
}

void CDirectComposeWnd::Draw() {
  CPetComposeWndQ::Draw();
  if (!m_pFrame || m_pFrame->GetState() != kCmpRunning) return;
  // A running kind without an entry, such as 18, gets no picture.
  for (const SCmpRunOverlay& o : kCmpRunOverlays) {
    if (o.nKind == m_nRunningKind) DrawTexById(0, 0, o.nPicture, kInterfacePack, 0xFFFFFFFF);
  }
}

bool CDirectComposeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CDirectComposeWnd::Msg");
  if (code == CN_CLICK && m_pMake && data == reinterpret_cast<intptr_t>(m_pMake)) {
    PostWnd(WND_AUTO_COMPOSITE, 0, 0);
    // Calls the CPetMiscWndQ handler directly, so MayClose is not asked. The destructor returns
    // what is left in the ring.
    CPetMiscWndQ::OnClickCloseButton();
    return true;
  }
  if (code == CN_CLICK && m_pDecompose && data == reinterpret_cast<intptr_t>(m_pDecompose)) {
    // OnOk writes within the buffer's current size, so the buffer is sized and zeroed first.
    PetRequestBuffer().assign(kBodySize, 0);
    const int length = OnOk();
    // Must follow OnOk, which clears the flag.
    m_bResultEffect = 1;
    if (length > 0 && g_pGameControl) {
      g_pGameControl->SEND_PetSkill(m_nOwnerId, kCmpComposeOp, static_cast<WORD>(m_nKind), length, kDecomposeValue);
    }
    return true;
  }
  if (code == PET_COMPOSE_COUNTDOWN) {
    // The countdown message brings the running kind in data. Kind 0 shows the pet's figure; any
    // other hides it.
    m_nRunningKind = static_cast<int>(data);
    m_bFigureShown = m_nRunningKind == 0 ? 1 : 0;
  }
  return CPetComposeWndQ::Msg(code, type, data);
}

// During guide steps 1 to 29 only flour and radish, in either order, are let through; otherwise
// the base class builds the request unchecked.
int CDirectComposeWnd::OnOk() {
  const CNewBieGuideSeq* step = g_NewBieGuide.IsActive() ? g_NewBieGuide.GetCurStep() : nullptr;
  if (step && step->m_wStep >= kCmpGuideFirstStep && step->m_wStep <= kCmpGuideLastStep) {
    const tagGood* a = CmpRingRecord(0);
    const tagGood* b = CmpRingRecord(1);
    // A pair with an empty slot ends without an alert. This test also makes sure that both records
    // exist before their looks are compared. Two flours, or a ring of another size, lead to the
    // alert.
    if (CmpRingCount() == 2 && (!a || !a->GetSerial() || !b || !b->GetSerial())) return 0;
    const bool pair = CmpRingCount() == 2 && ((a->GetLooks() == kCmpGuideFlour && b->GetLooks() == kCmpGuideRadish) ||
                                           (a->GetLooks() == kCmpGuideRadish && b->GetLooks() == kCmpGuideFlour));
    if (!pair) {
      CMsgBoxMgr::PopSimpleAlert(kCmpGuideAlert, 0, 0, 0, 0);
      return 0;
    }
  }
  return CPetComposeWndQ::OnOk();
}

// Stops at the first ring item whose StdMode is in the list; a ring without items gives false.
bool CDirectComposeWnd::CheckZhuangshi() {
  for (int i = 0; i < CmpRingCount(); ++i) {
    const tagGood* good = CmpRingRecord(i);
    if (!good || !good->GetSerial()) continue;
    if (std::find(std::begin(kCmpOrnamentClasses), std::end(kCmpOrnamentClasses), good->GetStdMode()) !=
        std::end(kCmpOrnamentClasses)) {
      return true;
    }
  }
  return false;
}
