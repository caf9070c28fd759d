// The chat store of the game-wide object, the lines of the
// detachable chat box and the viewed player's pet information.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"

struct STalkLine {
  std::string strText;
  int nChannel;
  int nColor;  // palette index
};

class CTalkMgr {
 public:
  // Empties the store and sets up `channels` channels.
  void Clear(int channels);
  void PushLineMsg(const char* text, int channel, int color);
  // The chat line that asks the player to wait while the character logs in.
  void PopWait();

  // Words above a character's head (the speaker's name), kept for the world
  // view's bubbles.
  void AddHeadTalk(const char* speaker, const char* text, int color, int value, int bubble);
  const std::vector<STalkLine>& HeadTalks() const { return m_HeadTalks; }

  const std::vector<STalkLine>& Lines() const { return m_Lines; }
  int ChannelCount() const { return m_nChannels; }

 private:
  std::vector<STalkLine> m_Lines;
  std::vector<STalkLine> m_HeadTalks;  // the text is "speaker:words"
  int m_nChannels = 0;
};

class CExtraMsgMgr {
 public:
  void Clear() { m_Lines.clear(); }
  std::vector<std::string> m_Lines;
};

struct tagOtherPetInfo {
  std::string strOwner;
  std::vector<int> pets;
  void Clear() {
    strOwner.clear();
    pets.clear();
  }
};
