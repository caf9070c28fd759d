// The creation window: the name rules with their two alerts, the choices and
// their wrapping, the new-character record, the creation modes, the request,
// the name check, the description by what the pointer is over, and the window
// closed by the server's answer.
#include <string>
#include <vector>

#include "controls/SymboledEdit.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "login/CharacterFixture.h"
#include "tools/server/GameScript.h"

namespace create_char_test {

using character_test::CharacterTest;

const char kFormatAlert[] =
    "角色名不合法，请重新输入角色名。\n合法的角色名由：数字、下划线、大小写英文字母、汉字组成。角色名的长度为4—14个字符组成，注意每个汉字是2个字符。|2820,0";
const char kWordAlert[] = "你的大名包含不当文字,请重设|0,0";

class CreateCharWndTest : public CharacterTest {
 protected:
  CCreateCharWndQ* OpenCreation() {
    OpenSelection();
    List({"a"});
    m_pRoot->Msg(SELCHAR_CREATE_WND, 1, 0);
    Requests();
    return Selection()->GetCreateWnd();
  }
  void Arrow(CCreateCharWndQ* c, int row, int side) { Click(c, c->m_pArrows[row][side]); }
};

TEST_F(CreateCharWndTest, NamesAreTestedForLengthCharactersPrefixesAndReservedWords) {
  CCreateCharWndQ* c = OpenCreation();
  ASSERT_NE(c, nullptr);
  g_LoginState.bStaffAccountLogin = true;  // a staff account gets no other rules
  const struct {
    std::string name;
    const char* alert;  // null: accepted
  } cases[] = {
      {"abc", kFormatAlert},
      {"abcd", nullptr},
      {"abcdefghijklmn", nullptr},  // 14 bytes
      {"abcdefghijklmno", kFormatAlert},
      {"中文中文中文中", nullptr},  // seven characters, 14 bytes
      {"中文中文中文中文", kFormatAlert},
      {"ab\xB0\x3F" "cd", kFormatAlert},  // a second byte below 0x40
      {"ab\x80\x40" "cd", kFormatAlert},
      {"ab\xFF\x40" "cd", kFormatAlert},
      {"ab\xB0", kFormatAlert},  // a lead byte at the end
      {"ab/cd", kFormatAlert},
      {"ab\x01" "cd", kFormatAlert},
      {"ab cd", kFormatAlert},
      {"under_1", nullptr},
      {"gmHero", kFormatAlert},
      {"GDhero", kFormatAlert},
      {"gMzz", kFormatAlert},
      {"Gamer", nullptr},
      {"QxGm12", kFormatAlert},
      {"qXgD", kFormatAlert},
      {"qxgz", nullptr},
      {"xgm1", kWordAlert},
      {"heroGM", kWordAlert},
      {"heroGm", nullptr},
      {"我是客服", kWordAlert},
      {"海卓网络", kWordAlert},
      {"\xB9\x47" "m12", nullptr},  // a "G" that is a second byte does not begin "Gm"
  };
  for (const auto& t : cases) {
    EXPECT_EQ(c->InvalidName(t.name.c_str()), t.alert != nullptr) << t.name;
    const std::vector<std::string> boxes = Boxes();
    if (t.alert) {
      EXPECT_EQ(boxes, std::vector<std::string>{t.alert}) << t.name;
    } else {
      EXPECT_TRUE(boxes.empty()) << t.name;
    }
  }
  EXPECT_TRUE(c->InvalidName(nullptr));
  // The format alert selects the name again; its answer gives the name the
  // focus, which the alert holds until it has closed.
  c->m_pName->SetText("abc");
  c->InvalidName("abc");
  EXPECT_EQ(c->m_pName->m_nSelEnd - c->m_pName->m_nSelStart, 3);
  EXPECT_NE(m_pRoot->GetFocusControl(), c->m_pName);
  c->m_pName->SetText("abc");  // no selection
  EXPECT_EQ(Answer(), std::string(kFormatAlert, sizeof kFormatAlert - 3));
  DrawFrame();
  EXPECT_EQ(m_pRoot->GetFocusControl(), c->m_pName);
  EXPECT_EQ(c->m_pName->m_nSelEnd - c->m_pName->m_nSelStart, 3);
}

TEST_F(CreateCharWndTest, ChoicesWrapAndFillTheNewCharacter) {
  CCreateCharWndQ* c = OpenCreation();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_nLastRow, 0);
  Arrow(c, CCreateCharWndQ::ROW_PROFESSION, 0);
  EXPECT_EQ(c->m_nProfession, 3);
  Arrow(c, CCreateCharWndQ::ROW_PROFESSION, 1);
  EXPECT_EQ(c->m_nProfession, 0);
  c->m_nHairStyle = 10;
  Arrow(c, CCreateCharWndQ::ROW_HAIR_STYLE, 1);
  EXPECT_EQ(c->m_nHairStyle, 0);
  EXPECT_EQ(Slot(CHAR_NEW_SLOT).GetHairStyle(), 0);
  Arrow(c, CCreateCharWndQ::ROW_HAIR_STYLE, 0);
  EXPECT_EQ(c->m_nHairStyle, 10);
  c->m_nHairColor = 0;
  Arrow(c, CCreateCharWndQ::ROW_HAIR_COLOR, 0);
  EXPECT_EQ(c->m_nHairColor, 15);
  Arrow(c, CCreateCharWndQ::ROW_HAIR_COLOR, 1);
  EXPECT_EQ(c->m_nHairColor, 0);
  c->m_cSex = 0;
  Arrow(c, CCreateCharWndQ::ROW_SEX, 0);
  EXPECT_EQ(c->m_cSex, 1);
  EXPECT_EQ(c->m_nLastRow, CCreateCharWndQ::ROW_SEX);
  // A woman with hair style 10 wears value 22; a hunter is look 0, profession 3.
  c->m_nProfession = 2;
  c->SetCreateCharTypes(CCreateCharWndQ::ROW_PROFESSION);
  const CharSlot& record = Slot(CHAR_NEW_SLOT);
  EXPECT_EQ(record.GetHairStyle(), 22);
  EXPECT_EQ(record.nSex, 1);
  EXPECT_EQ(record.nLook, 0);
  EXPECT_EQ(record.nProfession, 3);
  EXPECT_EQ(CCreateCharWndQ::HairStyleValue(0, 1), 1);
  EXPECT_EQ(CCreateCharWndQ::HairStyleValue(0, 10), 21);
  EXPECT_EQ(CCreateCharWndQ::HairStyleValue(1, 0), 0);
  // The random start stays within its ranges.
  EXPECT_GE(c->m_nHairStyle, 0);
  Click(c, c->m_pOk);  // an empty name: refused
  EXPECT_EQ(Boxes(), std::vector<std::string>{kFormatAlert});
}

TEST_F(CreateCharWndTest, TheRequestCarriesTheChoicesOfTheMode) {
  CCreateCharWndQ* c = OpenCreation();
  ASSERT_NE(c, nullptr);
  c->m_nProfession = 1;  // mage: look 1, profession 2
  c->m_cSex = 1;
  c->m_nHairStyle = 10;
  c->m_nHairColor = 3;
  c->SetCreateCharTypes(CCreateCharWndQ::ROW_HAIR_COLOR);
  c->m_pName->SetText("neo1");
  c->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(c->m_pName));
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(101, "acct/neo1/22/3/1/1/2")});
  // Another mode offers the professions but creates a novice.
  g_wCreateCharMode = 3;
  Click(c, c->m_pOk);
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(101, "acct/neo1/22/3/9/1/0")});
  // The name check goes only for an accepted name; Esc empties the name.
  Click(c, c->m_pCheck);
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(99, "neo1")});
  c->Msg(CN_EDIT_ESCAPE, 0, reinterpret_cast<intptr_t>(c->m_pName));
  EXPECT_STREQ(c->m_pName->GetText(), "");
  Click(c, c->m_pCheck);
  EXPECT_TRUE(Requests().empty());
  // The server's new list closes the window.
  Serve(gamescript::Message(521));
  EXPECT_EQ(Selection()->GetCreateWnd(), nullptr);
  EXPECT_EQ(Requests(), std::vector<std::string>{Request(100, "acct/777")});
}

TEST_F(CreateCharWndTest, TheNoviceModeHasNoProfessionArrows) {
  g_wCreateCharMode = 1;
  CCreateCharWndQ* c = OpenCreation();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_pArrows[0][0], nullptr);
  EXPECT_NE(c->m_pArrows[1][0], nullptr);
  // The arrows stand 51 pixels either side of the caption's centre.
  const int half = c->m_pArrows[1][0]->m_nWidth / 2;
  EXPECT_EQ(c->m_pArrows[1][0]->m_nX, 98 - half - 51);
  EXPECT_EQ(c->m_pArrows[1][1]->m_nX, 98 - half + 51);
  EXPECT_EQ(c->m_pArrows[1][0]->m_nY, 92 - 7);
  EXPECT_STREQ(c->m_pDescription->GetText(),
               "大陆上最富激情和冒险精神的人，智慧与力量兼备。按照技能的风格分为猎奇士和幻灵师两种职业。分别侧重自身爆发力和魔法元素力量。");
  ScrollToSelection();
  EXPECT_NE(DrawFrame().find("text(初心者)"), std::string::npos);
  c->m_pName->SetText("newbie");
  Click(c, c->m_pOk);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  const std::string body = sent[0].substr(12);
  EXPECT_EQ(body.substr(body.rfind("/9/")), "/9/" + std::to_string(c->m_cSex) + "/0");  // look 9, profession 0
}

TEST_F(CreateCharWndTest, TheDescriptionFollowsThePointer) {
  CCreateCharWndQ* c = OpenCreation();
  ASSERT_NE(c, nullptr);
  ScrollToSelection();
  const struct {
    const CControl* over;
    int dx, dy;
    const char* text;
  } cases[] = {
      {c->m_pOk, 2, 2, "创建好角色，就可以点击这里，回到人物选择界面看到他了。"},
      {c->m_pCancel, 2, 2, "取消创建角色，回到人物选择界面。"},
      {c->m_pCheck, 2, 2, "检测名字是否被别人占用了"},
      {c->m_pNameField, -3, 0, "人物在游戏中的名字"},
      {nullptr, 64, 63, "人物的职业"},
      {nullptr, 133, 106, "人物的性别"},
      {nullptr, 100, 120, "人物的发型"},
      {nullptr, 100, 158, "人物的发色"},
  };
  for (const auto& t : cases) {
    const int x = c->m_nScreenX + (t.over ? t.over->m_nX : 0) + t.dx;
    const int y = c->m_nScreenY + (t.over ? t.over->m_nY : 0) + t.dy;
    m_pRoot->m_nPointerX = x;
    m_pRoot->m_nPointerY = y;
    DrawFrame();
    DrawFrame();
    EXPECT_STREQ(c->m_pDescription->GetText(), t.text) << t.text;
  }
  // Over nothing, after a click on something other than an arrow: empty.
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 0;
  Click(c, c->m_pCheck);
  DrawFrame();
  DrawFrame();
  EXPECT_STREQ(c->m_pDescription->GetText(), "");
  Click(c, c->m_pCancel);
  EXPECT_EQ(Selection()->GetCreateWnd(), nullptr);
}

}  // namespace create_char_test
