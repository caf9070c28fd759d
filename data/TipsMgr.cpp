/*
 * Reads item rules from XML into a map of classes, each with its own map of sub-types, and answers
 * questions about an item from them. A lookup goes from the class to the sub-type, whose values
 * win when it has a rule. Item tooltips use both levels: the class's template and then the
 * sub-type's are expanded from the item's record, cut to a fixed limit and split into lines.
 * Placed furniture takes a shorter path that fills in the durability alone. Until rules are
 * loaded, lookups find nothing.
 */
#include "data/TipsMgr.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>

#include "data/TipLines.h"
#include "data/Good.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "model/house/Doodad.h"
#include "platform/win32/Clock.h"

CTipsMgr g_TipsMgr;

namespace {

// The -1 defaults of Use and Split mean "not given"; CStdMode::InitChildElement tests for them to
// let the class's value through.
const tagXmlAttr kShapeAttrs[] = {
    XmlAttr<&CShape::m_nShapeId>("ShapeId", "0"),   XmlAttr<&CShape::m_nUse>("Use", "-1"),
    XmlAttr<&CShape::m_nSplit>("Split", "-1"),      XmlAttr<&CShape::m_nBackColor>("BackColor", "0"),
    XmlAttr<&CShape::m_nVender>("Vender", "-1"),    XmlAttr<&CShape::m_nTipsFlag>("TipsFlag", "0"),
    kXmlAttrEnd,
};

const tagXmlAttr kStdModeAttrs[] = {XmlAttr<&CStdMode::m_nStdModeId>("StdModeId", "0"), kXmlAttrEnd};

constexpr int kFurnitureClass = 209;
// A template shorter than this shows nothing.
constexpr size_t kMinTemplate = 2;
// The expanded text is at most what the shared work buffer holds.
constexpr size_t kMaxExpanded = SHARE_TEXT_SIZE - 1;

enum ETipValue { TIP_DURA, TIP_WORD, TIP_LONG, TIP_BYTE, TIP_TEXT, TIP_TIME, TIP_HOUR };

struct STipTag {
  const char* szTag;
  ETipValue eKind;
  int nOffset;   // the field, or the first word of a long value
  int nOffset2;  // the second word of a long value
};

// In the order the tags are replaced.
const STipTag kTipTags[] = {
    {"[DURA]", TIP_DURA, GOOD_OFS_DURA, GOOD_OFS_DURA_MAX},
    {"[AC]", TIP_WORD, 48, 0},
    {"[AC2]", TIP_WORD, 50, 0},
    {"[MAC]", TIP_WORD, 52, 0},
    {"[MAC2]", TIP_WORD, 54, 0},
    {"[LONGMAC]", TIP_LONG, 52, 54},
    {"[LONGAC]", TIP_LONG, 48, 50},
    {"[RcvHP]", TIP_WORD, GOOD_OFS_VALUE1, 0},
    {"[RcvMP]", TIP_WORD, GOOD_OFS_VALUE2, 0},
    {"[DC]", TIP_WORD, 40, 0},
    {"[DAY]", TIP_WORD, 40, 0},
    {"[DC2]", TIP_WORD, 42, 0},
    {"[HOUR]", TIP_WORD, 42, 0},
    {"[MC]", TIP_WORD, 44, 0},
    {"[MIN]", TIP_WORD, 44, 0},
    {"[MC2]", TIP_WORD, 46, 0},
    {"[SEC]", TIP_WORD, 46, 0},
    {"[LONGMC]", TIP_LONG, 44, 46},
    {"[LONGDC]", TIP_LONG, 40, 42},
    {"[ITEMLEVEL]", TIP_BYTE, GOOD_OFS_LEVEL, 0},
    {"[NEEDLEVEL]", TIP_BYTE, GOOD_OFS_NEED_LEVEL, 0},
    {"[EX]", TIP_TEXT, GOOD_OFS_EX_TEXT, 0},
    {"[DCTIME]", TIP_TIME, 40, 42},
    {"[ACTIME]", TIP_TIME, 48, 50},
    {"[DCHOUR]", TIP_HOUR, 40, 42},
};

std::string Number(int value) {
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  return text;
}

// Both values are shown in hundreds, rounded to the nearest: 1249 gives (1249 + 50) / 100 = 12,
// and 1250 gives 13.
std::string Durability(int dura, int duraMax) {
  char text[32];
  snprintf(text, sizeof text, "%d/%d", (dura + 50) / 100, (duraMax + 50) / 100);
  return text;
}

// A local time; false when the moment can't be shown (the tag then stays).
bool TimeText(int32_t seconds, bool withSeconds, std::string& out) {
  SYSTEMTIME t;
  if (seconds < 0 || !platform::LocalTimeOf(seconds, t)) return false;
  char text[64];
  if (withSeconds) {
    snprintf(text, sizeof text, "%4d年%02d月%02d日%02d时%02d分%02d秒", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
  } else {
    snprintf(text, sizeof text, "%4d年%02d月%02d日%02d时", t.wYear, t.wMonth, t.wDay, t.wHour);
  }
  out = text;
  return true;
}

// The value of a tag for the record; false when the tag is to stay.
bool TagValue(const STipTag& tag, const tagGood& good, std::string& out) {
  // The first word is the high half: words 1 and 2 give 1 * 65536 + 2 = 65538. A first word of
  // 0x8000 or more makes the value negative, which TIP_LONG prints with its sign and TimeText
  // refuses.
  const int32_t longValue =
      static_cast<int32_t>((static_cast<DWORD>(good.GetWord(tag.nOffset)) << 16) | good.GetWord(tag.nOffset2));
  switch (tag.eKind) {
    case TIP_DURA: out = Durability(good.GetWord(tag.nOffset), good.GetWord(tag.nOffset2)); return true;
    case TIP_WORD: out = Number(good.GetWord(tag.nOffset)); return true;
    case TIP_LONG: out = Number(longValue); return true;
    case TIP_BYTE: out = Number(good.GetByte(tag.nOffset)); return true;
    case TIP_TEXT: {
      char text[GOOD_IMAGE_SIZE];
      good.GetText(tag.nOffset, GOOD_IMAGE_SIZE, text, sizeof text);  // never past the image
      out = text;
      return true;
    }
    case TIP_TIME: return TimeText(longValue, true, out);
    case TIP_HOUR: return TimeText(longValue, false, out);
  }
  return false;
}

// Replaces every occurrence of the tag; the inserted values are not searched again.
void ReplaceTag(std::string& text, const STipTag& tag, const tagGood& good) {
  size_t at = text.find(tag.szTag);
  if (at == std::string::npos) return;
  std::string value;
  if (!TagValue(tag, good, value)) return;
  const size_t tagLength = strlen(tag.szTag);
  std::string out;
  size_t from = 0;
  // The search stays in the old text while the result grows apart from it, so a value that
  // contains its own tag can't cause an endless loop. Once the result passes the limit, replacing
  // stops: whatever follows lies behind the cut that CutToLimit makes.
  for (; at != std::string::npos && out.size() <= kMaxExpanded; at = text.find(tag.szTag, from)) {
    out.append(text, from, at - from);
    out += value;
    from = at + tagLength;
  }
  if (from < text.size()) out.append(text, from, std::string::npos);
  text = std::move(out);
}

void CutToLimit(std::string& text) {
  if (text.size() <= kMaxExpanded) return;
  text.resize(kMaxExpanded);
  // The cut at the limit may split a two-byte GBK character, so CutGbkString's result sets the
  // final length.
  text.resize(static_cast<size_t>(CutGbkString(text.data(), static_cast<int>(kMaxExpanded))));
}

// One tooltip line per line of the text, with the tip's default colour.
void AddLines(const std::string& text, ITipLines* tip) {
  size_t from = 0;
  // For "a\nb" the first pass adds "a" and sets from to 2, the second adds "b" and sets it to 4,
  // past the size of 3. An empty text, or one that ends in a line break, also passes an empty
  // line, which AddText takes as no line.
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    tip->AddText(text.substr(from, end - from).c_str(), 0, 0, 0);
    from = end + 1;
  }
}

}  // namespace

const tagXmlAttrTable CShape::s_AttrTable = {&CXmlObj::s_AttrTable, kShapeAttrs};
const tagXmlAttrTable CStdMode::s_AttrTable = {&CShape::s_AttrTable, kStdModeAttrs};

std::string ExpandTipTemplate(const std::string& text, const tagGood& good) {
  std::string out = text;
  // Each tag is searched in the result of the tags before it, so table order matters: an [EX] text
  // that contains [DCTIME] gets it expanded, while a [DURA] in it stays. Cutting after each tag
  // keeps the text from growing from tag to tag.
  for (const STipTag& tag : kTipTags) {
    ReplaceTag(out, tag, good);
    CutToLimit(out);
  }
  return out;
}

bool CShape::InitChildText(TiXmlText* text) {
  m_strTemplate = text->Value();
  return true;
}

void CStdMode::Clear() {
  CShape::Clear();
  m_Shapes.clear();
}

bool CStdMode::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "Shape", false)) return false;
  CShape shape;
  shape.Init(element);
  // This relies on the class's own attributes being read before its children. With Use 1 on the
  // class, a Shape without Use gets 1 and a Shape with Use 0 keeps 0.
  if (shape.m_nUse == -1) shape.m_nUse = m_nUse;
  if (shape.m_nSplit == -1) shape.m_nSplit = m_nSplit;
  m_Shapes[shape.m_nShapeId] = std::move(shape);
  return true;
}

const CShape* CStdMode::FindShape(int shape) const {
  auto it = m_Shapes.find(shape);
  return it == m_Shapes.end() ? nullptr : &it->second;
}

bool CTipsMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepLast<CStdMode>(element, "StdMode", false, m_Rules, [](const CStdMode& r) { return r.m_nStdModeId; });
}

const CStdMode* CTipsMgr::FindStdMode(int stdMode) const {
  auto it = m_Rules.find(stdMode);
  return it == m_Rules.end() ? nullptr : &it->second;
}

int CTipsMgr::RuleValue(const tagGood* good, int CShape::*member) const {
  if (!good) return -1;
  const CStdMode* rule = FindStdMode(good->GetStdMode());
  if (!rule) return -1;
  const CShape* shape = rule->FindShape(good->GetShape());
  // A sub-type's value is final even when it is -1: Vender 1 on the class and none on the sub-type
  // gives -1. The member pointer fits both because CStdMode derives from CShape.
  return shape ? shape->*member : rule->*member;
}

int CTipsMgr::IsUsable(const tagGood* good) const { return RuleValue(good, &CShape::m_nUse); }
int CTipsMgr::IsSplitable(const tagGood* good) const { return RuleValue(good, &CShape::m_nSplit); }
int CTipsMgr::IsVenderable(const tagGood* good) const { return RuleValue(good, &CShape::m_nVender); }

int CTipsMgr::GetTipsFlagByStdAndShape(int stdMode, int shape) const {
  const CStdMode* rule = FindStdMode(stdMode);
  if (!rule) return 0;
  const CShape* sub = rule->FindShape(shape);
  // A sub-type's flags replace the class's and are not combined with them: 0 here hides a 16
  // there.
  return sub ? sub->m_nTipsFlag : rule->m_nTipsFlag;
}

int CTipsMgr::GetTipsFlag(const tagGood* good) const {
  return good ? GetTipsFlagByStdAndShape(good->GetStdMode(), good->GetShape()) : 0;
}

int CTipsMgr::DumpTips(const tagGood* good, ITipLines* tip) const {
  if (!good || !tip) return -1;
  const CStdMode* rule = FindStdMode(good->GetStdMode());
  if (!rule) return -1;
  if (rule->m_strTemplate.size() >= kMinTemplate) AddLines(ExpandTipTemplate(rule->m_strTemplate, *good), tip);
  const CShape* shape = rule->FindShape(good->GetShape());
  if (!shape || shape->m_strTemplate.size() < kMinTemplate) return -1;
  AddLines(ExpandTipTemplate(shape->m_strTemplate, *good), tip);
  return 1;
}

int CTipsMgr::DumpDoodadTips(const CDoodad* doodad, ITipLines* tip) const {
  if (!doodad || !tip) return -1;
  const CStdMode* rule = FindStdMode(kFurnitureClass);
  if (!rule) return -1;
  const std::string dura = Durability(doodad->GetDura(), doodad->GetDuraMax());
  const CShape* templates[2] = {rule, rule->FindShape(doodad->GetItemShape())};
  for (const CShape* t : templates) {
    // Furniture without a sub-type rule still gets the class's lines, and the result is still 1.
    if (!t) continue;
    std::string text = t->m_strTemplate;
    // The search goes on behind the inserted value; the 6 below is the length of "[DURA]".
    for (size_t at = text.find("[DURA]"); at != std::string::npos; at = text.find("[DURA]", at + dura.size())) {
      text.replace(at, 6, dura);
    }
    AddLines(text, tip);
  }
  return 1;
}
