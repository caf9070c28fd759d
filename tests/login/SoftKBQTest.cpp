// The soft keyboard: the characters of its keys with caps and shift, and its
// clicks reaching the account window's current field through the main window
// and the login container.
#include "login/LoginFixture.h"
#include "login/SoftKBQ.h"

namespace soft_kb_test {

class SoftKBQTest : public login_test::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    OpenLoginScreen();
    Login()->Msg(LOGIN_SOFT_KEYBOARD, 0, 0);
    kb = Login()->GetSoftKeyboard();
    ASSERT_NE(kb, nullptr);
  }
  void Press(int key) { Click(kb, kb->m_pKeys[key]); }
  void Press(const char* keys) {
    for (const char* p = keys; *p; ++p) {
      if (*p >= 'a' && *p <= 'z') Press(CSoftKBQ::KEY_FIRST_LETTER + (*p - 'a'));
      if (*p >= '0' && *p <= '9') Press(CSoftKBQ::KEY_FIRST_DIGIT + (*p - '0'));
    }
  }

  CSoftKBQ* kb = nullptr;
};

TEST_F(SoftKBQTest, KeysGiveDigitsLettersAndTwoSigns) {
  const struct {
    int key;
    BYTE character;
  } cases[] = {{6, '0'}, {15, '9'}, {16, 'a'}, {17, 'b'}, {41, 'z'}, {4, '_'}, {5, '.'}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {42, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(kb->KeyToChar(c.key), c.character) << c.key;
}

TEST_F(SoftKBQTest, ShiftWaitsForALetterAndFlipsItsCaseAgainstCaps) {
  kb->m_bShift = 1;
  EXPECT_EQ(kb->KeyToChar(7), '1');  // a digit leaves the shift pending
  EXPECT_EQ(kb->m_bShift, 1);
  EXPECT_EQ(kb->KeyToChar(16), 'A');
  EXPECT_EQ(kb->m_bShift, 0);
  EXPECT_EQ(kb->KeyToChar(16), 'a');
  // Caps on and shift pressed: the next letter is lower case, the one after upper.
  Press(CSoftKBQ::KEY_CAPS);
  Press(CSoftKBQ::KEY_SHIFT);
  EXPECT_EQ(kb->KeyToChar(41), 'z');
  EXPECT_EQ(kb->KeyToChar(41), 'Z');
}

TEST_F(SoftKBQTest, ClicksTypeIntoTheAccountWindowsCurrentField) {
  Account()->m_pAccount->SetFocus();
  m_pRoot->Msg(LOGIN_FOCUS_REQUEST, 0, 0);
  Press("ab1");
  Press(CSoftKBQ::KEY_SHIFT);
  Press("c");
  Press(CSoftKBQ::KEY_UNDERSCORE);
  Press(CSoftKBQ::KEY_DOT);
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "ab1C_.");
  Press(CSoftKBQ::KEY_BACK);
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "ab1C_");
  // Enter in the account field moves to the password, as the Enter key does.
  Press(CSoftKBQ::KEY_ENTER);
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pPassword);
}

TEST_F(SoftKBQTest, TheKeysLieInsideTheKeyboard) {
  for (int k = 0; k < CSoftKBQ::kKeyCount; k++) {
    const CControl* key = kb->m_pKeys[k];
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetParent(), kb);
    EXPECT_LT(key->m_nX, kb->m_nWidth) << k;
    EXPECT_LT(key->m_nY, kb->m_nHeight) << k;
  }
  EXPECT_EQ(kb->m_pKeys[CSoftKBQ::KEY_ENTER]->m_nX, 284);
  EXPECT_EQ(kb->m_pKeys[CSoftKBQ::KEY_FIRST_LETTER + ('q' - 'a')]->m_nY, 45);
  EXPECT_EQ(kb->m_pKeys[CSoftKBQ::KEY_FIRST_DIGIT + 9]->m_nX, 19 + 26 * 9);
}

}  // namespace soft_kb_test
