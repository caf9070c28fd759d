// The area configuration ("../data/help/AreaConfigMgr.pkt"), which can differ
// between server areas: for now the text of the HUD's online-award countdown.
// It is loaded the first time the HUD needs the text.
#pragma once

#include <string>

#include "data/XmlObj.h"

constexpr char kAreaConfigPath[] = "../data/help/AreaConfigMgr.pkt";

// The "OnlineAward" element: a format taking the remaining time (a text) and
// the award number (an integer), in this order.
class COnlineAward : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strContent;
};

class CAreaConfigMgrMgr : public CXmlObj {
 public:
  // Nothing once loaded. A file that opens counts as loaded, whether or not
  // it could be read (too large, damaged); one that does not open is looked
  // for again on the next call.
  void LoadFile(const char* path);
  // The element named exactly "OnlineAward"; a later one replaces it.
  bool InitChildElement(TiXmlElement* element) override;
  bool IsLoaded() const { return m_bLoaded != 0; }
  const char* GetOnlineAwardText() const { return m_OnlineAward.m_strContent.c_str(); }
  // The award line from the area's text. The text comes from a data file, so
  // it is used only when its conversions are exactly one "%s" and then one
  // "%d" ("%%" stands for itself); otherwise false and out is left empty.
  bool FormatOnlineAward(char* out, int size, const char* timeText, int award) const;

  COnlineAward m_OnlineAward;
  BYTE m_bLoaded = 0;
};

// True when the format's conversions are exactly "%s" then "%d".
bool IsOnlineAwardFormat(const char* format);

extern CAreaConfigMgrMgr g_AreaConfigMgr;
