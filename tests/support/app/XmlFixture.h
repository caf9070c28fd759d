// Data objects filled from XML built in code or written out, through the
// program's own XML layer and CXmlObj::Init, as a data file fills them.
#pragma once

#include <string>

#include "data/XmlDocument.h"
#include "data/XmlObj.h"
#include "tools/packwriter/DataFileWriter.h"

namespace test {

inline bool InitFromXml(CXmlObj& object, const std::string& text) {
  CXmlDocument doc;
  return doc.Parse(text.data(), text.size()) && object.Init(doc.RootElement());
}

inline bool InitFromXml(CXmlObj& object, const packwriter::XmlElement& root) {
  return InitFromXml(object, packwriter::XmlDocumentText(root));
}

}  // namespace test
