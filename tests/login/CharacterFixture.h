// The character screens' tests: the login windows' fixture with the game-wide
// object and the local player, an account and session, the frames of the
// character windows at the demo data's sizes, and helpers that open the
// selection, fill the character list and answer message boxes.
#pragma once

#include <string>
#include <vector>

#include "engine/game/CharSlot.h"
#include "engine/game/GlobalData.h"
#include "login/CreateCharWnd.h"
#include "login/LoginFixture.h"
#include "login/RecoverCharWnd.h"
#include "login/SelectCharWnd.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/server/CharScript.h"
#include "world/Character.h"

namespace character_test {

// The game-wide object and the local player, a fresh selection, and the
// character windows' frames and the card's keys at the demo data's sizes.
inline void InstallCharacterWorld() {
  g_pGlobalData = new CGlobalData;
  g_pCharacter = new CCharacter;
  g_nSelectedCharSlot = g_nSelectedDeletedSlot = 0;
  g_wCreateCharMode = 9;
  for (int i = 0; i < packwriter::kCharacterFrameCount; i++) {
    const packwriter::SDemoFrame& f = packwriter::kCharacterFrames[i];
    for (int state : {0, 1}) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.nStyle, state))] = {f.nWidth, f.nHeight};
    }
  }
  for (int style = 887; style <= 896; style++) {
    for (int piece = 0; piece < 3; piece++) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, piece))] = {26, 20};
  }
}

inline void RemoveCharacterWorld() {
  delete g_pCharacter;
  g_pCharacter = nullptr;
  delete g_pGlobalData;
  g_pGlobalData = nullptr;
  g_nSelectedCharSlot = g_nSelectedDeletedSlot = 0;
  g_wCreateCharMode = 0;
}

class CharacterTest : public login_test::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    InstallCharacterWorld();
    g_pGameData->SetAccount("acct");
    g_pGameData->SetLoginSession(777);
  }
  void TearDown() override {
    LoginTest::TearDown();
    RemoveCharacterWorld();
  }

  CSelectCharWndQ* OpenSelection() {
    m_pRoot->m_nGameState = 0;
    m_pRoot->Msg(GAMESTATE_SELECT, 0, 0);
    return Selection();
  }
  CSelectCharWndQ* Selection() const { return static_cast<CSelectCharWndQ*>(m_pRoot->m_pSelectCharWnd); }
  // Frames until the scenery has scrolled to the selection's half, from where
  // the selection draws its windows. The login screen's band came first and
  // made the guide fairy, who leads the scroll, as in a run.
  void ScrollToSelection() {
    CLoginWnd::DrawBand(m_pRoot, 0, true);
    for (int i = 0; i < 300 && CLoginWnd::Scenery().fPos < 800; i++) DrawFrame();
    ASSERT_GE(CLoginWnd::Scenery().fPos, 800);
  }
  // The character list as the character server sends it, through the hub.
  void Serve(const std::string& payload) {
    control->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  void List(const std::vector<std::string>& names) {
    std::vector<charscript::SCharacter> characters;
    for (const std::string& name : names) {
      charscript::SCharacter c;
      c.name = name;
      c.level = 20;
      c.profession = 1;
      characters.push_back(c);
    }
    Serve(charscript::ListMessage(characters));
  }
  CharSlot& Slot(int i) { return g_pGlobalData->m_CharSlots[i]; }
  // Answers the newest box with OK; its text and reply code.
  std::string Answer() {
    tagMsgBoxInfo box;
    return test::AnswerMsgBox(box) ? box.strText + "|" + std::to_string(box.nOkCode) : std::string();
  }
  // The requests since the last call, header and body.
  std::vector<std::string> Requests() {
    std::vector<std::string> sent = Sent();
    ClearSent();
    return sent;
  }
  static std::string Request(uint16_t type, const std::string& body = std::string()) {
    return charscript::Request(type, body);
  }
};

}  // namespace character_test
