/*
 * Times, places and draws a strip of text that stands on top of the chat area. Init builds a
 * viewer over the shared loudspeaker document, and Refresh shows the strip, restarts its clock and
 * queues an arrival animation. After that DrawLoudSpeaker does the work on each call: it moves or
 * hides the strip, draws the text, then steps the animations, so nothing here advances unless the
 * owner keeps drawing. m_bShowing gates all three steps, and hiding the strip clears it until the
 * next Refresh.
 */
#include "mainwnd/LoudSpeakerWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"

namespace {

// The panel's measures by screen width: 1024 pixels, or narrower.
struct SLoudSpeakerLayout {
  int nWidth;
  float fScaleX, fScaleY;
  int nLift;
};
constexpr SLoudSpeakerLayout kWideSpeaker = {500, 1.05f, 1.4f, 67};
constexpr SLoudSpeakerLayout kNarrowSpeaker = {400, 0.85f, 1.2f, 60};
constexpr int kWideScreen = 1024;

}  // namespace

CLoudSpeakerWnd::CLoudSpeakerWnd() = default;

CLoudSpeakerWnd::~CLoudSpeakerWnd() {
  // The viewer borrows its document from g_pGlobalData, so the link is cut before the base class
  // tears down the controls.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
}

void CLoudSpeakerWnd::OnCreate() { Init(); }

void CLoudSpeakerWnd::Init() {
  GUARD("CLoudSpeakerWnd::Init");
  m_bShowing = 0;
  m_Effects.clear();
  m_nPanelX = 10;
  // The wide measures need a width of exactly 1024; any other width, or no graphics object, takes
  // the narrow ones.
  const SLoudSpeakerLayout& layout = g_pGraphic && g_pGraphic->GetWidth() == kWideScreen ? kWideSpeaker : kNarrowSpeaker;
  m_nPanelWidth = layout.nWidth;
  m_fEffectScaleX = layout.fScaleX;
  m_fEffectScaleY = layout.fScaleY;
  m_nEffectLift = layout.nLift;
  m_pViewer = new CRichTextViewer;
  AddControl(m_pViewer, -1);
  if (!m_pViewer->Create(this, 0, 0, m_nPanelWidth, 0, CS_NOBACK, 0, nullptr)) {
    // A null m_pViewer is the mark of a failed set-up: Refresh then returns 0, so m_bShowing stays
    // clear.
    RemoveControl(&m_pViewer);
    m_pViewer = nullptr;
    SetShow(0);
    SetEnable(0);
    return;
  }
  m_pViewer->SetScrollShow(false);
  if (g_pGlobalData) m_pViewer->SetDoc(&g_pGlobalData->m_LoudSpeaker);
  m_pViewer->SetShow(0);
  m_pViewer->ReSize(m_nPanelWidth, 0);
  ReSize(m_nPanelWidth, 0);
}

int CLoudSpeakerWnd::Refresh() {
  GUARD("CLoudSpeakerWnd::Refresh");
  if (!m_pViewer) return 0;
  m_bShowing = 1;
  const DWORD now = GetTickCount();
  m_dwShownTick = now;
  SetShow(1);
  m_pViewer->SetShow(1);
  // A finished animation's entry is used again, so the vector grows no larger than the number of
  // animations that ran at once.
  for (SEffect& e : m_Effects) {
    if (e.wPicture != 0) continue;
    e = {kFirstEffectPicture, now};
    return 1;
  }
  m_Effects.push_back({kFirstEffectPicture, now});
  return 1;
}

void CLoudSpeakerWnd::HidePanel() {
  m_bShowing = 0;
  ReSize(0, 0);
  SetShow(0);
}

void CLoudSpeakerWnd::DrawLoudSpeaker() {
  GUARD("CLoudSpeakerWnd::DrawLoudSpeaker");
  UpdatePos();
  DrawContent();
  DrawEffect();
}

void CLoudSpeakerWnd::UpdatePos() {
  if (!g_pMainWnd || !m_pViewer || !m_bShowing) return;
  // The unsigned difference stays right when the tick counter wraps round to 0.
  if (GetTickCount() - m_dwShownTick > kShowMs) {
    HidePanel();
    return;
  }
  const int content = m_pViewer->GetDocHeight();
  if (content != m_nContentHeight) {
    m_nContentHeight = content;
    m_pViewer->ReSize(m_nPanelWidth, content);
    ReSize(m_nPanelWidth, content);
  }
  CMainWnd& root = *g_pMainWnd;
  CControl* panel = root.m_pGamePanel;
  int chatArea = 0;
  if (g_pChatMainWnd) {
    if (!panel) return HidePanel();
    chatArea = panel->m_nHeight;
  } else {
    CControl* chatBar = root.m_pExtraMsg;
    if (!panel || !chatBar) return HidePanel();
    chatArea = chatBar->m_nHeight + panel->m_nHeight;
  }
  // With a root height of 768, a chat area of 150 and 40 pixels of text, the top is 768 - 150 - 40
  // - 5 = 573.
  m_nPanelTop = root.m_nHeight - chatArea - m_nContentHeight - kGapAboveChat;
  Move(m_nPanelX, m_nPanelTop);
}

void CLoudSpeakerWnd::DrawContent() {
  if (m_bShowing && m_pViewer) m_pViewer->Draw();
}

void CLoudSpeakerWnd::DrawEffect() {
  if (!m_bShowing || !g_pGraphic || !g_pTexManage) return;
  const DWORD now = GetTickCount();
  const int y = m_nScreenY + m_nHeight - m_nEffectLift;
  for (SEffect& e : m_Effects) {
    if (e.wPicture == 0) continue;
    if (CTexture* tex = g_pTexManage->GetTexImm(0, kInterfacePack, e.wPicture, 0)) {
      g_pGraphic->DrawTextureZoom(0, y, tex, m_fEffectScaleX, m_fEffectScaleY, 0xFFFFFFFF, nullptr);
    }
    if (e.wPicture == kLastEffectPicture) {
      e.wPicture = 0;
    } else if (now - e.dwTick > kEffectStepMs) {
      // Adding the step rather than taking the present time keeps the pace: an entry started at
      // 1000 and stepped at 1090 is stamped 1080. After a long gap it catches up by one picture a
      // draw.
      e.dwTick += kEffectStepMs;
      e.wPicture++;
    }
  }
}
