// The item rules of "item.pkt": by item class (StdMode) and, inside a class,
// by sub-type (Shape), whether items may be used, split or offered for sale,
// their tip flags, and a template text whose tags in square brackets the
// tooltip fills with the item's values.
#pragma once

#include <map>
#include <string>

#include "data/XmlObj.h"

struct tagGood;
class ITipLines;
class CDoodad;

// The rule of one sub-type. Use, Split and Vender: -1 no rule, 0 no, other
// values yes. TipsFlag: 8 hides the durability of the repair icon, 16 leaves
// the templates out of the furniture tooltip.
class CShape : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildText(TiXmlText* text) override;  // the template; a later text replaces it
  void Clear() override { m_strTemplate.clear(); }

  int m_nShapeId = 0;
  int m_nUse = -1;
  int m_nSplit = -1;
  int m_nBackColor = 0;
  int m_nVender = -1;
  int m_nTipsFlag = 0;
  std::string m_strTemplate;
};

// The rule of one item class, with the rules of its sub-types. A sub-type
// without Use or Split takes the class's; Vender, BackColor and TipsFlag are
// not inherited.
class CStdMode : public CShape {
  DECLARE_XML_ATTRS()

 public:
  void Clear() override;
  bool InitChildElement(TiXmlElement* element) override;  // children named exactly "Shape"
  const CShape* FindShape(int shape) const;

  int m_nStdModeId = 0;
  std::map<int, CShape> m_Shapes;
};

class CTipsMgr : public CXmlObj {
 public:
  void Clear() override { m_Rules.clear(); }
  // Children named exactly "StdMode"; a later rule of a class replaces the
  // earlier one with all its sub-type rules.
  bool InitChildElement(TiXmlElement* element) override;
  // Compressed only.
  bool LoadFile(const char* path) { return LoadPackedFile(path); }

  const CStdMode* FindStdMode(int stdMode) const;
  // The rule of the record's sub-type, else of its class: -1 without a
  // record or a class rule.
  int IsUsable(const tagGood* good) const;
  int IsSplitable(const tagGood* good) const;
  int IsVenderable(const tagGood* good) const;
  int GetTipsFlagByStdAndShape(int stdMode, int shape) const;
  int GetTipsFlag(const tagGood* good) const;
  // Appends the class's and then the sub-type's template, filled with the
  // record's values, one tooltip line per line of text. 1 after the sub-type's
  // template; -1 without a record, tooltip, class rule, sub-type rule or
  // sub-type template (what the class template added stays).
  int DumpTips(const tagGood* good, ITipLines* tip) const;
  // The same for placed furniture (class 209), with only its durability filled.
  int DumpDoodadTips(const CDoodad* doodad, ITipLines* tip) const;

 private:
  int RuleValue(const tagGood* good, int CShape::*member) const;

  std::map<int, CStdMode> m_Rules;
};

// The template with every tag of the tip table replaced by the record's
// values, tag by tag in table order.
std::string ExpandTipTemplate(const std::string& text, const tagGood& good);

extern CTipsMgr g_TipsMgr;
