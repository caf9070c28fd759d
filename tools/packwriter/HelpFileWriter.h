// Writer of the help files: the important help ("<importhelp ID SUB TITLE>"
// page "</importhelp>", "<newbie ID SUB>", "<testscript ID SUB VALUE>"), the
// local tips ("<localtips A B>", "<goodbye A B>", "<localfreq N D>"), the NPC
// talk file ("[name" sections of "key=value;" lines) and help pages (the
// markup: "<TEXT/key:VALUE>" items, CR LF paragraphs). GBK text, CR LF lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace packwriter {

struct HelpArticle {
  enum Kind { IMPORT_HELP, NEWBIE, TEST_SCRIPT };
  Kind kind = IMPORT_HELP;
  int id = 0, subId = 0;
  std::string title;  // one word (import help); the value of a test script
  std::string page;   // the markup body
};

std::string ImportHelpText(const std::vector<HelpArticle>& articles);

struct LocalTip {
  int id = 0, subId = 0;  // the help link
  std::string text;
  bool goodbye = false;
};

// freq: "N D" written in a "<localfreq>" tag when not empty.
std::string LocalTipsText(const std::vector<LocalTip>& tips, const std::string& freq = "");

// One section: the NPC's name and its "key=value" pairs in order.
struct NpcTalkSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;
};

std::string NpcTalkText(const std::vector<NpcTalkSection>& sections);

// Help-page markup pieces.
std::string PageText(const std::string& text, const std::string& key, const std::string& value);
std::string PageLink(const std::string& text, const std::string& target);   // a local page
std::string PagePicture(int package, int index, const std::string& scale = "");

}  // namespace packwriter

namespace packwriter {

// The demo's help files: an important-help article (key kDemoHelpId, 1) and
// the tutorial's newcomer pages, three small tips and a goodbye, the talk of
// the two town NPCs, and the help viewer's start page with its topics.
constexpr int kDemoHelpId = 5;
std::string DemoImportHelp();
std::string DemoLocalTips();
std::string DemoNpcTalk();
std::string DemoHelpMain();
std::string DemoHelpTopic();
// The restaurant's help page ("help/restaurantmain.txt"), which its help
// button opens.
std::string DemoHelpRestaurant();

}  // namespace packwriter
