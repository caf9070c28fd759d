/*
 * Builds the assistant window and connects it to the question adapter, which is started in the
 * constructor and shut down in the destructor. OnCreate makes the controls and then calls
 * UpdatePage, which shows and enables them according to m_nPage. OnDraw runs the adapter with that
 * same page before it paints. A close request passes from Msg to the base class and on to
 * OnClickCloseButton, which closes at once or asks first, depending on whether a question has been
 * typed.
 */
#include "help/ElfWnd.h"

#include <string>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "model/help/QzsAdapter.h"
#include "model/help/XmlAnswer.h"
#include "controls/XmlRichTextViewer.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

CElfWnd* g_pElfWnd = nullptr;

namespace {

struct SElfButton {
  int x, y, picture;
};
constexpr SElfButton kElfClose{172, 356, 404};
constexpr SElfButton kElfResults[2] = {{214, 326, 605}, {56, 326, 606}};
constexpr SElfButton kElfAsk{316, 308, 582};
constexpr SElfButton kElfTop{354, 15, 457};
constexpr SElfButton kElfPrevious{316, 312, 470};
constexpr SElfButton kElfShow{290, 360, 144};
// The distance is stored as a positive number and negated in OnCreate, which gives an x of -70.
constexpr int kElfBesidePicture = 607, kElfBesideLeft = 70;
constexpr RECT kElfQuestionBox{26, 310, 26 + 286, 310 + 40};
constexpr RECT kElfViewerBox{28, 44, 28 + 355, 44 + 212};
constexpr int kElfCharWidth = 6;
constexpr DWORD kElfBlack = 0xFF000000;
constexpr int kElfPortraitX = 390, kElfPortraitY = 260, kElfPortraitWidth = 70, kElfPortraitHeight = 72;
constexpr float kElfPortraitZoom = 0.8f;
constexpr int kElfAccountX = 156, kElfAccountY = 22;
constexpr int kElfAnswerPicture = 4458;
constexpr int kElfValueAfterControls = 12;
constexpr int kElfCaptionGap = 4;

// The type sent with WND_ELF to close the window, used both for the direct close and for the
// confirmation box.
constexpr intptr_t kElfClose918 = 0;
constexpr intptr_t kElfEscapeKey = 27;

bool OnPage(int page, std::initializer_list<int> pages) {
  for (int p : pages) {
    if (p == page) return true;
  }
  return false;
}

// A missing control is skipped, so UpdatePage can name controls that were not made, such as
// m_pResults.
void ShowAndEnable(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

}  // namespace

CElfWnd::CElfWnd() {
  g_pElfWnd = this;
  g_QzsAdapter.Init();
}

CElfWnd::~CElfWnd() {
  // Cleared only if it still points here, so a newer window that has taken over the pointer stays
  // registered.
  if (g_pElfWnd == this) g_pElfWnd = nullptr;
  g_QzsAdapter.Shutdown();
}

bool CElfWnd::Create(CControl* parent, int flag) {
  GUARD("CElfWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  return created;
}

void CElfWnd::OnCreate() {
  GUARD("CElfWnd::OnCreate");
  SetCloseButton(kElfClose.x, kElfClose.y, kElfClose.picture);
  for (int i = 0; i < 2; i++) {
    CreateButton(kElfResults[i].x, kElfResults[i].y, &m_pResultButtons[i], kElfResults[i].picture, 1, 1, nullptr);
  }
  // Returns at once while m_pResults is null, as it is here.
  UpdateResultradio();
  CreateButton(kElfAsk.x, kElfAsk.y, &m_pAsk, kElfAsk.picture, 1, 1, nullptr);
  CreateButton(kElfTop.x, kElfTop.y, &m_pTop, kElfTop.picture, 1, 1, nullptr);
  CreateButton(kElfPrevious.x, kElfPrevious.y, &m_pPrevious, kElfPrevious.picture, 1, 1, nullptr);

  // Integer division: the box is 286 wide, and at 6 for a character that gives 47 columns.
  const int columns = (kElfQuestionBox.right - kElfQuestionBox.left) / kElfCharWidth;
  m_pQuestion = new CCtrlMultiEdit(kQuestionBytes, columns, 2, 1);
  AddControl(m_pQuestion, -1);
  m_pQuestion->Create(this, 0, kElfQuestionBox.left, kElfQuestionBox.top, kElfQuestionBox.right - kElfQuestionBox.left,
                      kElfQuestionBox.bottom - kElfQuestionBox.top);
  m_pQuestion->m_dwTextColor = kElfBlack;
  // This hint is not the player's text: IsNoQuestion tests m_nInitText to tell the two apart.
  m_pQuestion->SetInitText("<请在这里输入要查询的内容>");

  m_pViewer = new CXmlRichTextViewer;
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kElfViewerBox.left, kElfViewerBox.top, kElfViewerBox.right - kElfViewerBox.left,
                    kElfViewerBox.bottom - kElfViewerBox.top, CS_NOBACK, 0, nullptr);

  g_QzsAdapter.RequestHotQuestions();

  // Beside the window, on its left.
  CreateButton(-kElfBesideLeft, 0, &m_pBeside, kElfBesidePicture, 1, 0, nullptr);

  m_pElfShow = new CCtrlButtonS;
  m_pElfShow->m_bCheckBox = 1;
  AddControl(m_pElfShow, -1);
  m_pElfShow->Create(this, kElfShow.x, kElfShow.y, kElfShow.picture, 2);
  m_pElfShow->SetText("显示晴岚精灵");
  m_pElfShow->m_bAbsCaption = 1;
  // Puts the caption 4 past the button's right edge. It uses the button's width, so it comes after
  // Create.
  m_pElfShow->m_nCaptionOffsetX = m_pElfShow->m_nWidth + kElfCaptionGap;
  m_pElfShow->m_dwNormalColor = m_pElfShow->m_dwHoverColor = m_pElfShow->m_dwPressedColor = kElfBlack;
  m_nValues[0] = kElfValueAfterControls;
  // Runs after the controls are made, since a control that is still null would be passed over and
  // keep its initial state.
  UpdatePage();
  UpdateElfShow();
}

void CElfWnd::UpdatePage() {
  GUARD("CElfWnd::UpdatePage");
  using A = CQzsAdapter;
  // The two pages on which a question can be typed. The edit, the ask button and the close button
  // appear together on them.
  const bool entry = OnPage(m_nPage, {A::PAGE_QUESTION, A::PAGE_HOT});
  ShowAndEnable(m_pQuestion, entry);
  ShowAndEnable(m_pAsk, entry);
  ShowAndEnable(m_pCloseButton, entry);
  const bool result = OnPage(m_nPage, {A::PAGE_FOLLOW_UP, A::PAGE_LINKED});
  ShowAndEnable(m_pResults, result);
  for (CCtrlButtonS* button : m_pResultButtons) ShowAndEnable(button, result);
  // Listed by exclusion: the viewer is shown on any page except the three waiting ones.
  ShowAndEnable(m_pViewer, !OnPage(m_nPage, {A::PAGE_WAIT_ANSWER, A::PAGE_WAIT_JUDGE, A::PAGE_WAIT_LINKED}));
  ShowAndEnable(m_pTop, OnPage(m_nPage, {A::PAGE_QUESTION, A::PAGE_FOLLOW_UP, A::PAGE_LINKED, A::PAGE_HOT,
                                         A::PAGE_WAIT_ANSWER, A::PAGE_WAIT_JUDGE, A::PAGE_WAIT_LINKED}));
  // Depends on the adapter's history rather than on the page, as it stands when this method runs.
  ShowAndEnable(m_pPrevious, g_QzsAdapter.HasHistory());
  // Unlike the others, this button is only enabled or disabled here; its visibility is left as it
  // is.
  if (m_pBeside) m_pBeside->SetEnable(entry ? 1 : 0);
}

void CElfWnd::UpdateElfShow() {
  if (!m_pElfShow) return;
  // Missing game data counts as the setting being off.
  const bool on = g_pGameData && g_pGameData->m_Config.m_bElfOn;
  m_pElfShow->SetState(FaceOfState(on ? kStateChecked : kStateUnchecked));
}

void CElfWnd::UpdateResultradio() {
  if (!m_pResults) return;
  for (int i = 0; i < m_pResults->GetRadioCount(); i++) {
    CCtrlButtonS* choice = m_pResults->m_Buttons[i];
    // FaceOfState turns kStateChecked into 1 and any other state into 0, so the choices not
    // selected get face 0.
    choice->SetState(FaceOfState(i == m_pResults->m_nSelected ? kStateChecked : kStateNotChosen));
  }
}

// The null test must stay first, as the later ones read through the pointer. An edit that cannot
// be typed in counts as empty, whatever it holds.
bool CElfWnd::IsNoQuestion() const {
  // While the edit shows its hint the player has typed nothing.
  return !m_pQuestion || m_pQuestion->m_nInitText || !m_pQuestion->m_bEditable || m_pQuestion->m_strText.empty();
}

void CElfWnd::OnClickCloseButton() {
  GUARD("CElfWnd::OnClickCloseButton");
  if (IsNoQuestion()) {
    PostWnd(WND_ELF, kElfClose918, 0);
    return;
  }
  // The box is given the same code and type as the direct close above, so both ways of closing use
  // one message.
  CMsgBoxMgr::PopSimpleComfirm("    关闭该对话框，您输入得文字都将消失，是否继续？", WND_ELF, kElfClose918, 0, 0, 4, 5);
}

void CElfWnd::OnDraw() {
  GUARD("CElfWnd::OnDraw");
  // Polling happens as part of drawing, so the adapter advances from here only while the window is
  // being drawn.
  g_QzsAdapter.Run(m_nPage);
  // The portrait needs the character's looks and sex, so it is left out while there is no
  // character.
  if (g_pCharacter) {
    CSelfHelper::DrawPortait(this, kElfPortraitX, kElfPortraitY, kElfPortraitWidth, kElfPortraitHeight,
                             g_pCharacter->GetLooks2(), 0, g_pCharacter->GetSex(), kElfPortraitZoom);
  }
  if (m_nPage == CQzsAdapter::PAGE_QUESTION) {
    // The account is 64 bits wide: printed whole.
    const std::string line = "您的数字帐号: \t" + std::to_string(CZerbOrvek::ZERB_getCurrentUserUin());
    TextOut(kElfAccountX, kElfAccountY, line.c_str(), kElfBlack, 0, 0, 0, 1);
  } else if (m_nPage == CQzsAdapter::PAGE_FOLLOW_UP || m_nPage == CQzsAdapter::PAGE_LINKED) {
    DrawTex(0, 0, GetInterfaceTex(kElfAnswerPicture), 0xFFFFFFFF);
  }
}

// Only the close button (and Esc) act: they ask OnClickCloseButton, so the
// window can always be closed; every other code is taken and left alone.
bool CElfWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  // The null test keeps a click whose data is 0 from matching a close button that does not exist.
  const bool closeClick = code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton);
  // Only the low byte is compared, so higher bits in type do not matter: 0x011B still gives 0x1B,
  // which is 27.
  const bool escape = code == INPUT_KEYDOWN && (type & 0xFF) == kElfEscapeKey;
  if (closeClick || escape) return CCtrlWindowS::Msg(code, type, data);
  // True reports the message as handled, so clicks on the other buttons end here without reaching
  // the base class.
  return true;
}
