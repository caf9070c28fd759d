/*
 * Writes the help articles, local tips, NPC talk and page markup as text, and builds the demo's
 * help from them. The list functions turn structs into tagged or key=value lines ending in CR LF,
 * while PageLink and PagePicture go through PageText for the inline form used inside pages. Texts
 * are inserted unchanged, with no escaping, so they must not contain the marks that end their own
 * tag or value.
 */
#include "tools/packwriter/HelpFileWriter.h"

namespace packwriter {

std::string ImportHelpText(const std::vector<HelpArticle>& articles) {
  std::string out;
  for (const HelpArticle& a : articles) {
    const std::string key = std::to_string(a.id) + " " + std::to_string(a.subId);
    switch (a.kind) {
      // The closing tag follows the page directly, so the page must bring its own final line break
      // if the tag is to start a line.
      case HelpArticle::IMPORT_HELP:
        out += "<importhelp " + key + " " + a.title + ">\r\n" + a.page + "</importhelp>\r\n";
        break;
      // A title set on this kind isn't written; only the ids and the page are.
      case HelpArticle::NEWBIE:
        out += "<newbie " + key + ">\r\n" + a.page + "</newbie>\r\n";
        break;
      // This kind is a single tag with no closing one, and its page isn't written.
      case HelpArticle::TEST_SCRIPT:
        out += "<testscript " + key + " " + a.title + ">\r\n";
        break;
    }
  }
  return out;
}

std::string LocalTipsText(const std::vector<LocalTip>& tips, const std::string& freq) {
  std::string out;
  if (!freq.empty()) out += "<localfreq " + freq + ">\r\n";
  for (const LocalTip& tip : tips) {
    // One name serves both the opening and closing tag, so they always match: a farewell with ids
    // 0 and 0 becomes <goodbye 0 0>text</goodbye>.
    const char* tag = tip.goodbye ? "goodbye" : "localtips";
    out += std::string("<") + tag + " " + std::to_string(tip.id) + " " + std::to_string(tip.subId) + ">" + tip.text +
           "</" + tag + ">\r\n";
  }
  return out;
}

std::string NpcTalkText(const std::vector<NpcTalkSection>& sections) {
  std::string out;
  for (const NpcTalkSection& section : sections) {
    out += "[" + section.name + "\r\n";
    for (const auto& [key, value] : section.values) out += key + "=" + value + ";\r\n";
  }
  return out;
}

std::string PageText(const std::string& text, const std::string& key, const std::string& value) {
  return "<" + text + "/" + key + ":" + value + ">";
}

std::string PageLink(const std::string& text, const std::string& target) { return PageText(text, "local", target); }

std::string PagePicture(int package, int index, const std::string& scale) {
  std::string value = std::to_string(package) + "," + std::to_string(index);
  if (!scale.empty()) value += "," + scale;
  // Package 3 and index 5 give <p/pic:3,5>, and a scale of "2" makes it <p/pic:3,5,2>. An empty
  // scale leaves out its comma too.
  return PageText("p", "pic", value);
}

}  // namespace packwriter

namespace packwriter {

std::string DemoImportHelp() {
  return ImportHelpText({
      {HelpArticle::IMPORT_HELP, kDemoHelpId, 1, "背包",
       "<欢迎来到奥维克境！/color:ffffff00>\r\n\r\n点击下方的背包按钮可以查看随身物品。\r\n" +
           PageLink("查看更多帮助", "help/topic.txt") + "\r\n"},
      {HelpArticle::IMPORT_HELP, 22, 1, "教程", "教程已经结束，祝你旅途愉快。\r\n"},
      {HelpArticle::NEWBIE, 1, 0, "", "<第一步/color:ffffff00>\r\n与村长交谈，了解城外的情况。\r\n"},
      {HelpArticle::NEWBIE, 2, 0, "", "<第二步/color:ffffff00>\r\n打开背包，整理你的物品。\r\n"},
      {HelpArticle::NEWBIE, 3, 0, "", "<第三步/color:ffffff00>\r\n到城东的田野去试试身手。\r\n"},
  });
}

// The first tip has the same id pair, kDemoHelpId and 1, as the bag article in DemoImportHelp. The
// last sets the goodbye flag, so it gets the other tag.
std::string DemoLocalTips() {
  return LocalTipsText({{kDemoHelpId, 1, "按B键可以打开背包。"},
                        {0, 0, "组队打怪可以获得额外经验。"},
                        {0, 0, "城里的村长知道很多消息。"},
                        {0, 0, "再见，期待你早日回来！", true}},
                       "1 3");
}

std::string DemoNpcTalk() {
  return NpcTalkText({
      {"村长", {{"color", "0xff80ff80"}, {"start", "2000"}, {"time", "8000~15000"}, {"str", "欢迎来到奥维克境。|城东的田野要小心。"}}},
      {"旅团使者", {{"color", "0xffffc040"}, {"start", "3000"}, {"time", "10000~20000"}, {"str", "想建立旅团吗？来找我吧。"}}},
  });
}

std::string DemoHelpMain() {
  // Targets are passed on unchanged, whether a path or a form like "@1". The path help/topic.txt
  // also appears in DemoImportHelp, so a rename must cover both.
  return "<帮助目录/color:ffffff00>\r\n" + PageLink("基本操作", "help/topic.txt") + "\r\n" +
         PageLink("客服中心", "@1") + "\r\n";
}

std::string DemoHelpRestaurant() {
  return "<餐厅帮助/color:ffffff00>\r\n\r\n点击下方的厨房可以设置菜价和掌勺厨师，厨师可以招募和进修员工，"
         "采购可以买到做菜的材料。\r\n" +
         PageLink("返回帮助目录", "help/main.txt") + "\r\n";
}

std::string DemoHelpTopic() {
  return "<基本操作/color:ffffff00>\r\n\r\n用鼠标左键点击地面可以走路，按住Shift键可以跑步。\r\n"
         "按B键打开背包，按C键查看角色属性。\r\n";
}

}  // namespace packwriter
