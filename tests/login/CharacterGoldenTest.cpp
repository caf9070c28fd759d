// Frames of the character screens and of the login's verification windows
// drawn by the real renderer on the headless device from the demo data's
// interface pictures: the selection (halved), the creation and restore
// windows, the password token and the security card. Regenerate the images on
// purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R login.
#include "engine/game/CharSlot.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlEdit.h"
#include "login/CreateCharWnd.h"
#include "login/LoginGoldenFixture.h"
#include "login/RecoverCharWnd.h"
#include "login/SafeCardWnd.h"
#include "login/SelectCharWnd.h"
#include "login/SelkoWnd.h"

namespace character_golden_test {

// The login screens' golden fixture with the game-wide object for the
// character records.
class CharacterGoldenTest : public login_golden::LoginGoldenTest {
 protected:
  void SetUp() override {
    LoginGoldenTest::SetUp();
    g_pGlobalData = new CGlobalData;
    g_nSelectedCharSlot = g_nSelectedDeletedSlot = 0;
    g_wCreateCharMode = 9;
  }
  void TearDown() override {
    LoginGoldenTest::TearDown();
    delete g_pGlobalData;
    g_pGlobalData = nullptr;
    g_nSelectedCharSlot = g_nSelectedDeletedSlot = 0;
    g_wCreateCharMode = 0;
  }

  // The selection with three characters, scrolled to its half of the scenery.
  CSelectCharWndQ* OpenSelection() {
    const struct {
      const char* name;
      int look, level, sex, profession;
    } characters[] = {{"hero", 0, 31, 0, 1}, {"Mira", 1, 12, 1, 2}, {"newbie", 9, 0, 0, 0}};
    for (int i = 0; i < 3; i++) {
      CharSlot& slot = g_pGlobalData->m_CharSlots[i];
      slot.SetName(characters[i].name);
      slot.nLook = characters[i].look;
      slot.nLevel = characters[i].level;
      slot.nSex = characters[i].sex;
      slot.nProfession = characters[i].profession;
    }
    // The login screen's band came first and made the guide fairy, who leads
    // the scroll, as in a run.
    CLoginWnd::DrawBand(g_pMainWnd, 0, true);
    g_pMainWnd->Msg(GAMESTATE_SELECT, 0, 0);
    g_pMainWnd->Msg(SELCHAR_LIST, 0, 0);
    for (int i = 0; i < 300 && CLoginWnd::Scenery().fPos < login_golden::kWidth; i++) DrawFrames(1);
    DrawFrames(48);
    return static_cast<CSelectCharWndQ*>(g_pMainWnd->m_pSelectCharWnd);
  }
};

TEST_F(CharacterGoldenTest, TheSelectionWithThreeCharacters) {
  ASSERT_NE(OpenSelection(), nullptr);
  ExpectHalved("character_selection");
}

TEST_F(CharacterGoldenTest, TheCreationWindow) {
  CSelectCharWndQ* sel = OpenSelection();
  g_pGlobalData->m_CharSlots[2].szName[0] = '\0';
  g_pMainWnd->Msg(SELCHAR_CREATE_WND, 1, 0);
  CCreateCharWndQ* create = sel->GetCreateWnd();
  ASSERT_NE(create, nullptr);
  // The choices that the random start would draw, fixed.
  create->m_nProfession = 2;
  create->m_cSex = 1;
  create->m_nHairStyle = 4;
  create->m_nHairColor = 7;
  create->SetCreateCharTypes(CCreateCharWndQ::ROW_HAIR_COLOR);
  create->m_nLastRow = CCreateCharWndQ::ROW_PROFESSION;
  create->m_pName->SetText("neo1");
  DrawFrames(3);
  ExpectRegion("character_creation", create);
}

TEST_F(CharacterGoldenTest, TheRestoreWindowWithTheSecondChosen) {
  CSelectCharWndQ* sel = OpenSelection();
  g_pMainWnd->Msg(SELCHAR_RESTORE_WND, 1, 0);
  CRecoverCharWnd* restore = sel->GetRecoverWnd();
  ASSERT_NE(restore, nullptr);
  const struct {
    const char* name;
    int level, sex;
    const char* text;
  } deleted[] = {{"oldhero", 40, 0, "2024-01-31"}, {"Nia", 22, 1, "2024-02-02"}};
  for (int i = 0; i < 2; i++) {
    CharSlot& slot = g_pGlobalData->m_CharSlots[CHAR_FIRST_DELETED + i];
    slot.SetName(deleted[i].name);
    slot.nLevel = deleted[i].level;
    slot.nSex = deleted[i].sex;
    slot.SetDeletionText(deleted[i].text);
  }
  g_nSelectedDeletedSlot = 1;
  DrawFrames(3);
  ExpectRegion("character_restore", restore);
}

TEST_F(CharacterGoldenTest, ThePasswordTokenWithTwoDigitsTyped) {
  PastTheLogo();
  login->Msg(LOGIN_TOKEN, 3, reinterpret_cast<intptr_t>("257"));
  CSelkoWnd* token = login->GetSelkoWnd();
  ASSERT_NE(token, nullptr);
  token->m_Digits[0]->SetText("4");
  token->m_Digits[1]->SetText("2");
  token->m_Digits[1]->SetFocus();
  DrawFrames(3);
  ExpectRegion("password_token", token);
}

TEST_F(CharacterGoldenTest, TheSecurityCardWithTheSecondCellLit) {
  PastTheLogo();
  const std::string cells = "\2B12|H3|A1";
  login->Msg(LOGIN_SAFE_CARD, static_cast<intptr_t>(cells.size()), reinterpret_cast<intptr_t>(cells.data()));
  CSafeCardWnd* card = login->GetSafeCardWnd();
  ASSERT_NE(card, nullptr);
  card->m_pAnswers[0]->SetText("12");
  card->m_pAnswers[1]->SetText("3");
  card->m_pAnswers[1]->SetFocus();  // the second cell lit
  DrawFrames(3);
  ExpectRegion("security_card", card);
}

}  // namespace character_golden_test
