#include "chat/TalkMgr.h"

namespace {
const int kWaitChannel = 12;
const int kWaitColor = 251;
}  // namespace

void CTalkMgr::Clear(int channels) {
  m_Lines.clear();
  m_HeadTalks.clear();
  m_nChannels = channels;
}

void CTalkMgr::PushLineMsg(const char* text, int channel, int color) {
  m_Lines.push_back({text ? text : "", channel, color});
}

void CTalkMgr::PopWait() { PushLineMsg("您的角色正在登陆中，请等待20秒，不要立即退出。", kWaitChannel, kWaitColor); }

void CTalkMgr::AddHeadTalk(const char* speaker, const char* text, int color, int, int) {
  m_HeadTalks.push_back({std::string(speaker ? speaker : "") + ":" + (text ? text : ""), 0, color});
}
