/*
 * Shows guide text and a portrait in two windows: a prompt that takes its content from
 * g_NewbiePromptMsgMgr, and a message box that takes it from its own m_Info. Both call
 * AddNewbieText in OnCreate to wrap the text in a document and a viewer, and DrawNewbiePortrait in
 * OnDraw. Each window owns its document, so its destructor detaches the viewer first and then
 * deletes the document.
 */
#include "mainwnd/NewbiePrompt.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MainWnd.h"

namespace {

constexpr int kFirstPortrait = 7500;
constexpr int kNewbieTextKind = 12;
constexpr int kNewbieTextColor = 255;
constexpr int kNewbieFontMode = 1;
constexpr int kNewbieTextX = 11, kNewbieTextY = 17, kNewbieTextWidth = 360;
constexpr int kNewbieDefaultFrame = 243, kNewbiePortraitFrame = 231;
constexpr int kGuideBoxPicture = 7335;
constexpr int kGuideBoxPictureX = -8;
constexpr int kGuideButtonY = 207;
// The OK looks of a guide box.
constexpr int kOkLookGuide = 692, kOkLookHouseDone = 693, kOkLookGarden = 4;
constexpr int kHouseLastStep = 26, kGardenOkStep = 20;

}  // namespace

void DrawNewbiePortrait(CControl& wnd, WORD portrait) {
  if (!g_pTexManage) return;
  CTexture* tex = g_pTexManage->GetTex(0, kInterfacePack, kFirstPortrait + portrait, 0, 0);
  // The x is negative so that the picture lies outside the window: one 100 wide with an offset of
  // 10 is drawn at -110. A missing texture draws nothing.
  if (tex) wnd.DrawTex(-(tex->GetImageWidth() + tex->GetOffsetX()), 0, tex, 0xFFFFFFFF);
}

CRichTextViewer* AddNewbieText(CControl& wnd, CTextContext*& doc, const std::string& text, int height) {
  // The caller's pointer must be null or a document that no viewer still shows, because it is
  // deleted before the new one is made. The new document stays the caller's to delete.
  delete doc;
  doc = new CTextContext;
  doc->PushMsg(kNewbieTextKind, text.c_str(), kNewbieTextColor, 0, nullptr, -1, kNewbieFontMode, 0);
  auto* viewer = new CRichTextViewer;
  static_cast<CControlContainer&>(wnd).AddControl(viewer, -1);
  viewer->Create(&wnd, kNewbieTextX, kNewbieTextY, kNewbieTextWidth, height, CS_NOBACK, 0, nullptr);
  viewer->SetDoc(doc);
  return viewer;
}

CNewbiePromptMsgWnd::CNewbiePromptMsgWnd() = default;

CNewbiePromptMsgWnd::~CNewbiePromptMsgWnd() {
  // The viewer lets go of the document first, otherwise it would be left pointing at freed memory.
  // It is null when OnCreate never ran.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  delete m_pDoc;
}

bool CNewbiePromptMsgWnd::Create(CControl* parent, int page) {
  GUARD("CNewbiePromptMsgWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  // Without a frame picture the window is a plain panel around its text.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  // It takes no mouse or keyboard input.
  SetEnable(0);
  return created;
}

void CNewbiePromptMsgWnd::OnCreate() {
  GUARD("CNewbiePromptMsgWnd::OnCreate");
  m_pViewer = AddNewbieText(*this, m_pDoc, g_NewbiePromptMsgMgr.m_strText, kTextHeight);
}

void CNewbiePromptMsgWnd::OnDraw() { DrawNewbiePortrait(*this, g_NewbiePromptMsgMgr.m_wPortrait); }

bool CNewbiePromptMsgWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNewbiePromptMsgWnd::Msg");
  // Another type with this code goes on to the base class, like other messages.
  if (code == AUTO_NEWBIE_PROMPT_MSG && type == kFocusType) {
    SetFocus();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// ---- the guide's message box ----------------------------------------------------------------

CNewbieMsgBox::CNewbieMsgBox() {
  // The frame is chosen before OnCreate runs, so m_Info must already hold its flags here.
  SetClassFrame((m_Info.dwFlags & MSGBOX_PORTRAIT) ? kNewbiePortraitFrame : kNewbieDefaultFrame);
  m_bTextShown = 0;  // the text shows in the viewer
}

CNewbieMsgBox::~CNewbieMsgBox() {
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  delete m_pDoc;
}

// The house guide goes before the garden guide. House step 25 gives 692, while step 26 gives 693
// and also clears the house guide, so this is not a plain getter and should run once per box. With
// no house step, garden step 20 gives 4 and anything else 692.
int CNewbieMsgBox::GuideOkLook() {
  if (CNewBieGuideSeq* step = g_HouseGuide.GetCurStep()) {
    if (step->m_wStep != kHouseLastStep) return kOkLookGuide;
    g_HouseGuide.Clear();
    return kOkLookHouseDone;
  }
  const CNewBieGuideSeq* garden = g_GardenGuide.GetCurStep();
  return garden && garden->m_wStep == kGardenOkStep ? kOkLookGarden : kOkLookGuide;
}

void CNewbieMsgBox::OnCreate() {
  GUARD("CNewbieMsgBox::OnCreate");
  CCtrlMsgBoxS::OnCreate();
  m_pViewer = AddNewbieText(*this, m_pDoc, m_Info.strText, kTextHeight);
  // GuideOkLook comes last in effect: without an OK button or the portrait flag it is not called,
  // and the house guide is left as it is.
  if (m_pOkButton && (m_Info.dwFlags & MSGBOX_PORTRAIT)) m_pOkButton->ChangeType(GuideOkLook());
  // Either button may be absent. Those present keep their x and move to the guide's button row.
  for (CControl* button : {static_cast<CControl*>(m_pOkButton), static_cast<CControl*>(m_pCancelButton)}) {
    if (button) button->Move(button->m_nX, kGuideButtonY);
  }
  // A box with a non-zero wValue2 hides its text viewer, and OnDraw adds the banner picture for
  // one of these values.
  if (m_Info.wValue2 != 0) {
    m_pViewer->SetShow(0);
    m_pViewer->SetEnable(0);
  }
}

void CNewbieMsgBox::OnDraw() {
  GUARD("CNewbieMsgBox::OnDraw");
  // The base box is drawn first so that the banner and the portrait come on top of it.
  CCtrlMsgBoxS::OnDraw();
  if (m_Info.wValue2 == kPictureKindBanner) DrawTexById(kGuideBoxPictureX, 0, kGuideBoxPicture, kInterfacePack, 0xFFFFFFFF);
  if (m_Info.dwFlags & MSGBOX_PORTRAIT) DrawNewbiePortrait(*this, m_Info.wValue1);
}
