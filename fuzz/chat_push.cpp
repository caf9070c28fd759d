// Chat lines from a hostile server through the chat store: the first byte is
// the line kind (0-21), the second the line's flag word, the rest the text,
// pushed as the handlers push it and also offered to the relayed-emote
// expansion first. Every ring keeps its capacity, every stored piece fits
// the ring's width and is terminated, and an expansion stays in its room.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/chat/EmoteMgr.h"
#include "model/chat/TalkMgr.h"
#include "engine/game/GlobalData.h"
#include "fuzz/support/FuzzSupport.h"
#include "mainwnd/MainWnd.h"
#include "tools/packwriter/EmoteWriter.h"

namespace {

CEmoteMgr g_Emotes;

void CheckRing(const CTalkMsg& ring) {
  if (ring.GetCount() > ring.GetCapacity()) fuzz::Fail("a ring past its capacity");
  for (int i = 0; i < ring.GetCount(); i++) {
    const tagTalkLine* piece = ring.GetLine(i);
    if (!piece) fuzz::Fail("a held piece missing");
    if (strnlen(piece->pszText, ring.GetWidth() + 1) > static_cast<size_t>(ring.GetWidth())) {
      fuzz::Fail("a piece wider than its ring");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OpenGameWorld();
  const std::string table = packwriter::XmlDocumentText(packwriter::EmoteDocument(packwriter::DemoEmotes()));
  fuzz::WriteGameFile("data/help/emotion.xml", table.data(), table.size());
  g_Emotes.LoadFile((fuzz::ScratchGame() + "/data/help/emotion.xml").c_str());
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.InitTalkCols(60);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || !g_pGlobalData) return 0;
  const int kind = data[0] % 22;
  const int flags = data[1] % 4;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  text = text.c_str();  // a server text ends at its first zero
  std::string expanded = text;
  if (g_Emotes.AnalyseCommand(expanded) && expanded.size() >= static_cast<size_t>(CEmoteMgr::kResultBytes)) {
    fuzz::Fail("an emote expansion past its room");
  }
  CTalkMgr& talk = g_pGlobalData->m_TalkMgr;
  talk.SetCurTab(flags);
  talk.PushLineMsg(kind, expanded.c_str(), 251, 0, flags, 0, flags & 1, 0, flags & 2, 0);
  for (int n : {0, 1, 2, 3, 4, 5, 10, 12, 15}) CheckRing(*talk.GetTalk(n));
  if (strnlen(talk.GetTalkTarget(), CTalkMgr::kTargetSize) >= static_cast<size_t>(CTalkMgr::kTargetSize)) {
    fuzz::Fail("the talk target unterminated");
  }
  return 0;
}
