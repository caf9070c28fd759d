// Chat against the scripted game server through the real socket layer: talk, a
// notice and an item link arrive as chat lines, the link shows as an item block
// holding the item, and a chat line goes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/GuiHooks.h"
#include "gui/TextContext.h"
#include "mainwnd/GameHooks.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "net/handlers/SocketWindow.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"

namespace {

class ChatServerTest : public handler_test::ScriptServerTest {
 protected:
  void SetUp() override {
    ScriptServerTest::SetUp();
    InstallGameHooks();
  }
  void TearDown() override {
    ResetGuiHooks();
    ScriptServerTest::TearDown();
  }
};

TEST_F(ChatServerTest, TalkNoticesAndItemLinksArriveAndAChatLineGoesBack) {
  gamescript::ChatScript script;
  script.speakerId = 31;
  script.talk = "Bob: hello";
  script.notice = "the gates open";
  script.guildName = "Ann";
  script.item.assign(156, 0);
  script.item[4] = 0x2A;  // the item's id
  script.item[12] = 'R';
  script.itemText = "ring";
  script.reply = "nice ring";
  CScriptServer server(gamescript::Chat(script));
  ASSERT_TRUE(server.Start());
  net->SetServer(0, "127.0.0.1", server.Port());
  net->Connect(0, false);

  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  ASSERT_TRUE(PumpUntil([&] { return lines.size() >= 3; }));
  EXPECT_EQ(lines[0].strText, "Bob: hello");
  EXPECT_EQ(lines[0].nSpeaker, 31);
  EXPECT_EQ(lines[1].nChannel, 4);
  EXPECT_EQ(lines[1].strText, "the gates open");
  EXPECT_EQ(lines[2].nChannel, 1);

  // The guild line in a document: the link is an item block holding the item.
  CTextContext doc;
  doc.SizeView(300, 100);
  doc.PushMsg(lines[2].nChannel, lines[2].strText.c_str(), 128, 0, nullptr, -1, 1, 0);
  const CItemBlock* item = nullptr;
  for (CBlock* b : doc.Paragraph(0)->m_BufBlocks) {
    if (auto* found = dynamic_cast<CItemBlock*>(b); found && found->m_nEnd > found->m_nStart) item = found;
  }
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(doc.Paragraph(0)->m_strText.substr(item->m_nStart, item->m_nEnd - item->m_nStart), "ring");
  EXPECT_EQ(std::vector<uint8_t>(item->GetGood(), item->GetGood() + 156), script.item);

  control.SEND_Message_Send("nice ring");
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
