// The chat requests: a line said in a channel (links passed over whole,
// line breaks as spaces), a private line with its echo, the rest of a
// command, and the mission query.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/chat/TalkMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

constexpr int kMaxSendText = 10000;
constexpr int kLinkStep = 156;  // "#I" and its payload, counted from the "#"
constexpr DWORD kEchoColor = 65519;
constexpr DWORD kUnknownEmoteColor = 31;
const char kUnknownEmote[] = "没有对应的名句指令";

void PushLine(int channel, const std::string& text, DWORD color) {
  if (CTalkMgr* talk = GlobalTalkMgr())
    talk->PushLineMsg(channel, text.c_str(), color, 0, 0, 0, 0, 0, 0, 0, static_cast<int>(text.size()), 0);
}

}  // namespace

// An item link ("#I") is passed over as 156 bytes from its "#", a sale link
// ("#j") as its length byte and that many bytes; both only as far as the text
// goes. Single-byte line breaks become spaces.
int CGameControl::SEND_Message_Send(const char* text) {
  if (!text) return 0;
  const int n = static_cast<int>(strnlen(text, kMaxSendText + 1));
  if (n > kMaxSendText || IsAllSpace(text, n)) return 0;
  std::string out;
  const char* end = text + n;
  for (const char* p = text; p < end;) {
    if (p[0] == '#' && p + 1 < end && (p[1] == 'I' || p[1] == 'j')) {
      const int step = p[1] == 'I' ? kLinkStep : 2 + 1 + (p + 2 < end ? static_cast<BYTE>(p[2]) : 0);
      const int take = std::min<int>(step, static_cast<int>(end - p));
      out.append(p, take);
      p += take;
    } else if (*p == '\r' || *p == '\n') {
      out += ' ';
      p++;
    } else {
      const char* next = NextGbkCharIn(p, end);
      out.append(p, next);
      p = next;
    }
  }
  if (g_pGameData) {
    g_pGameData->m_nChatMode = text[0] != '!' ? 0 : text[1] == '~' ? 2 : text[1] == '!' ? 3 : 1;
  }
  if (g_pGlobalData && !g_pGlobalData->m_EmoteMgr.IsValid(text)) {
    PushLine(CTalkMgr::kInfoChannel, kUnknownEmote, kUnknownEmoteColor);
    return 0;
  }
  ByteWriter w = BeginRequest(3030, 0, 100);
  w.Bytes(out.data(), static_cast<int>(out.size()));
  return SendRequest(w);
}

int CGameControl::SEND_Message_Rest(const char* text) {
  ByteWriter w = BeginRequest(3030);
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

// "/", the partner's name, a space and the words. The line is echoed in the
// channel of sent private lines with the local player's name in front.
int CGameControl::SEND_Message_Private(const char* text) {
  if (!text) return 0;
  const int n = static_cast<int>(strlen(text));
  if (n < 2 || IsAllSpace(text, n)) return 0;
  CTalkMgr* talk = GlobalTalkMgr();
  const char* found = talk ? talk->ParseTalkName(text + 1, 21) : nullptr;
  const std::string partner = found ? found : "";
  if (found && g_pCharacter) {
    g_pCharacter->m_NameHistory.PushName(partner.c_str());
    g_pCharacter->m_NameHistory.SetLastTarget(partner.c_str(), 0, 0);
  }
  const char* separator = CTalkMgr::GetChannelSeparator(CTalkMgr::kSentChannel);
  const std::string words = found ? text + 1 + std::min<size_t>(partner.size() + 1, n - 1) : text + 1;
  std::string echo = g_pCharacter ? g_pCharacter->GetShowName() : "";
  if (separator && strcmp(separator, " ") != 0) echo += separator;
  echo += " => " + partner + " " + words;
  PushLine(CTalkMgr::kSentChannel, echo, kEchoColor);
  ByteWriter w = BeginRequest(3030);
  w.Bytes(text, n);
  return SendRequest(w);
}

// recog: 1 with the flag; param2: the second value; param3: the first; an optional text.
int CGameControl::SEND_Query_Mission(WORD first, WORD second, bool flag, const char* text) {
  ByteWriter w = BeginRequest(272, flag ? 1 : 0, 0, second, first);
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}
