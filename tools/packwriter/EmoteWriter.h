// Writer of the emote table ("help/emotion.xml"): a root with one "emote"
// element per command, its command words in "Chn" and "Eng" and its three
// sentences as the texts of "to_none", "to_you" and "to_me" ($N the speaker,
// $n the target).
#pragma once

#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

struct EmoteFields {
  std::string chn, eng;
  std::string toNone, toYou, toMe;  // an empty sentence writes no element
};

XmlElement EmoteDocument(const std::vector<EmoteFields>& emotes);
// The demo's emotes: wave, hug, laugh, bow and cheer.
std::vector<EmoteFields> DemoEmotes();

}  // namespace packwriter
