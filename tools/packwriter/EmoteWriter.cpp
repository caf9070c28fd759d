/*
 * Turns a table of emotes into an XML tree and supplies the demo's own table in the same form, so
 * that the one can be passed straight to the other.
 */
#include "tools/packwriter/EmoteWriter.h"

namespace packwriter {

XmlElement EmoteDocument(const std::vector<EmoteFields>& emotes) {
  XmlElement root("emotions");
  for (const EmoteFields& e : emotes) {
    // A reference, so that the attributes and sentences below go to the element Add returned and
    // not to a copy.
    XmlElement& emote = root.Add(XmlElement("emote"));
    emote.Attr("Chn", e.chn).Attr("Eng", e.eng);
    const std::pair<const char*, const std::string*> sentences[] = {
        {"to_none", &e.toNone}, {"to_you", &e.toYou}, {"to_me", &e.toMe}};
    for (const auto& [name, text] : sentences) {
      // The demo's bow has an empty toMe, so its element gets "to_none" and "to_you" but no
      // "to_me".
      if (!text->empty()) emote.Add(XmlElement(name)).Text(*text);
    }
  }
  return root;
}

std::vector<EmoteFields> DemoEmotes() {
  return {
      {"挥手", "wave", "$N向大家挥手致意。", "$N向$n挥手致意。", "$N对着自己挥了挥手。"},
      {"拥抱", "hug", "$N张开双臂，想要一个拥抱。", "$N给了$n一个大大的拥抱。", "$N紧紧抱住了自己。"},
      {"大笑", "laugh", "$N哈哈大笑起来。", "$N指着$n哈哈大笑。", "$N笑自己太傻。"},
      {"鞠躬", "bow", "$N深深地鞠了一躬。", "$N向$n深深地鞠了一躬。", ""},
      {"欢呼", "cheer", "$N高声欢呼！", "$N为$n高声欢呼！", "$N为自己欢呼！"},
  };
}

}  // namespace packwriter
