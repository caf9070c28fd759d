/*
 * Lets the player pick a server group, or picks the one named on the command line, and sends that
 * choice. OnCreate builds the group buttons; Msg turns a click into ChooseGroup, and Draw makes
 * the same call in the automatic case. These paths share g_LoginState.bGroupSelectPending:
 * ChooseGroup sets it with a time stamp, further choices are refused while it is set, and Draw
 * clears it when the wait runs out. Draw also asks for the load figures and paints them as lights
 * beside the buttons.
 */
#include "login/SelectServerWnd.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/CommandLine.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "login/LoginState.h"
#include "login/UserLoginWnd.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"

int g_nLoadRequestFrame = 0;

namespace {

const int kButtonStyle = 80;
const int kCloseStyle = 82;
const int kCloseX = 98, kCloseY = 342;
const char kCloseTip[] = "退出游戏";
const int kFirstButtonX = 34, kFirstButtonY = 62, kButtonStep = 29;
const int kLightGap = 16;       // between a button and its light
const int kLightZoneFrom = 15;  // the light's tip zone, from the button's right edge
const int kLightZoneTo = 43;
const int kLightZoneHeight = 25;

// The load figure's light: blue under maintenance (below 0), green, yellow
// from 70, red from 90.
struct SLight {
  int nPicture;
  const char* szTip;
};
const SLight kLights[] = {
    {3164, "蓝色：服务器正在维护，不能进入游戏"},
    {3165, "绿色：服务器里的人数维持正常通畅的程度"},
    {3166, "红色：服务器里的人数达到了极其拥挤的程度"},
    {3167, "黄色：服务器里的人数维持较为热闹的程度"},
};

bool ChoosesByItself() { return g_CommandLine.bGiven && g_CommandLine.szServerName[0]; }

}  // namespace

// A limit belongs to the step above it: 69 gives green (3165), 70 gives yellow (3167), 90 gives
// red (3166). Each number returned needs its row in kLights, or LightTip gives an empty tip.
int CSelectServerWnd::LightPicture(int load) {
  if (load < 0) return 3164;
  if (load < 70) return 3165;
  if (load < 90) return 3167;
  return 3166;
}

const char* CSelectServerWnd::LightTip(int picture) {
  for (const SLight& light : kLights) {
    if (light.nPicture == picture) return light.szTip;
  }
  return "";
}

CSelectServerWnd::CSelectServerWnd() { m_nFrameBase = GetStyleTexId(kFrame); }

CSelectServerWnd::~CSelectServerWnd() {
  GuardedCall("CSelectServerWnd::~CSelectServerWnd", __LINE__, [this] {
    SetClassPos(m_nScreenX, m_nScreenY);
    // The flag lives in g_LoginState and outlasts this window; left set, it would make the next
    // window refuse clicks.
    g_LoginState.bGroupSelectPending = false;
  });
}

void CSelectServerWnd::OnCreate() {
  GUARD("CSelectServerWnd::OnCreate");
  if (g_pGraphic) {
    int offsetX = 0, offsetY = 0;
    if (m_pBackTex) {
      offsetX = m_pBackTex->GetOffsetX();
      offsetY = m_pBackTex->GetOffsetY();
    }
    Move((g_pGraphic->GetWidth() - m_nWidth) / 2 - offsetX, (g_pGraphic->GetHeight() - m_nHeight) / 2 - offsetY);
  }
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
  if (m_pCloseButton) m_pCloseButton->SetTips(kCloseTip);
  m_nGroupCount = g_pGameData ? g_pGameData->GetGroupCount() : 0;
  // m_nGroupCount keeps the full count, while the buttons stop at the array's size. Entries
  // without a group stay null, so the loops over the array test each pointer.
  for (int i = 0; i < m_nGroupCount && i < MAX_SERVER_GROUP; i++) {
    CCtrlButtonS* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, kFirstButtonX, kFirstButtonY + kButtonStep * i, kButtonStyle, 1);
    button->SetText(g_pGameData->GetGroupName(i));
    m_pGroupButtons[i] = button;
  }
}

void CSelectServerWnd::OnClickCloseButton() { QuitFromLogin(); }

void CSelectServerWnd::SetNumericAccount(const char* text) {
  m_strNumericAccount = text ? text : "";
  g_LoginState.nNumericAccount = std::atoi(m_strNumericAccount.c_str());
}

void CSelectServerWnd::ChooseGroup(int group) {
  // The flag and the tick are set before the test of g_pGameData, so that a choice which sends
  // nothing still ends by the timeout in Draw.
  g_LoginState.bGroupSelectPending = true;
  m_dwClickTick = GetTickCount();
  if (!g_pGameData) return;
  g_pGameData->SetSelectedGroup(group);
  if (g_pGameControl) g_pGameControl->SEND_Login_ServerName(g_pGameData->GetGroupNick(group), g_pGameData->GetGroupName(group));
}

bool CSelectServerWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSelectServerWnd::Msg");
  if (code == CN_CLICK) {
    for (int i = 0; i < MAX_SERVER_GROUP; i++) {
      if (!m_pGroupButtons[i] || reinterpret_cast<CControl*>(data) != m_pGroupButtons[i]) continue;
      // A click during the wait still counts as handled, but starts no second request.
      if (!g_LoginState.bGroupSelectPending) ChooseGroup(i);
      return true;
    }
  }
  if (code == LOGIN_GROUP_LOADS) {
    if (m_pGroupButtons[0] && !m_pGroupButtons[0]->IsEnable()) {
      for (CCtrlButtonS* button : m_pGroupButtons) {
        if (button) button->SetEnable(1);
      }
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CSelectServerWnd::Draw() {
  GUARD("CSelectServerWnd::Draw");
  // The pending flag keeps this from sending on each frame. Once a timeout has cleared it, the
  // next Draw chooses the same group again.
  if (!g_LoginState.bGroupSelectPending && ChoosesByItself() && g_pGameData) {
    for (int i = 0; i < m_nGroupCount; i++) {
      if (std::strcmp(g_pGameData->GetGroupName(i), g_CommandLine.szServerName) != 0) continue;
      ChooseGroup(i);
      break;
    }
  }
  SetTips("");
  const int mouseX = RootFrame() ? RootFrame()->m_nPointerX - m_nScreenX : -1;
  const int mouseY = RootFrame() ? RootFrame()->m_nPointerY - m_nScreenY : -1;
  if (g_LoginState.bGroupSelectPending && GetTickCount() - m_dwClickTick > kPendingTimeoutMs) {
    // As if the connection had failed: the player is told and may choose again.
    BYTE payload[MsgHeader::kSize] = {};
    ByteWriter failure(payload, sizeof payload);
    failure.I32(0);
    failure.U16(kMsgConnectError);
    if (g_pGameControl) g_pGameControl->AddMsg(payload, MsgHeader::kSize);
    g_LoginState.bGroupSelectPending = false;
  }
  // The automatic choice and the timeout have to stand before this return: a window that chooses
  // by itself draws nothing and asks for no loads.
  if (ChoosesByItself()) return;
  CCtrlWindowS::Draw();
  const int before = g_nLoadRequestFrame++;
  if (g_nLoadRequestFrame >= kLoadRequestFrames) g_nLoadRequestFrame = 0;
  if (before == 0 && g_pGameControl) g_pGameControl->SEND_Query_ServerPlayerNum();
  for (int i = 0; i < MAX_SERVER_GROUP; i++) {
    CCtrlButtonS* button = m_pGroupButtons[i];
    if (!button || !g_pGameData) continue;
    const int picture = LightPicture(g_pGameData->GetGroupLoad(i));
    const int right = button->m_nX + button->m_nWidth;
    DrawTexById(right + kLightGap, button->m_nY, picture, kInterfacePack, 0xFFFFFFFF);
    // The side limits are excluded, the upper and lower ones included: with the button's right
    // edge at 134 and its top at 62, the tip shows for x 150 to 176 and y 62 to 87.
    if (mouseX > right + kLightZoneFrom && mouseX < right + kLightZoneTo && mouseY >= button->m_nY &&
        mouseY <= button->m_nY + kLightZoneHeight) {
      SetTips(LightTip(picture));
    }
  }
}
