/*
 * Reads the help entries of the windows into a map keyed by their Name attribute and looks them up
 * by that name.
 */
#include "data/WindowHelpMgr.h"

CWindowHelpMgr g_WindowHelpMgr;

namespace {

const tagXmlAttr kWndHelpAttrs[] = {
    XmlAttr<&CXmlWndHelp::m_strName>("Name"),
    XmlAttr<&CXmlWndHelp::m_nWidth>("Width", "0"),
    XmlAttr<&CXmlWndHelp::m_nHeight>("Height", "0"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CXmlWndHelp::s_AttrTable = {&CXmlObj::s_AttrTable, kWndHelpAttrs};

bool CWindowHelpMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepLast<CXmlWndHelp>(element, "wnd", true, m_Helps, [](const CXmlWndHelp& h) { return h.m_strName; });
}

const CXmlWndHelp* CWindowHelpMgr::FindHelp(const char* className) const {
  // The null test comes first because a std::string must not be built from null.
  return className ? XmlFindRecord(m_Helps, std::string(className)) : nullptr;
}
