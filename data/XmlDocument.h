// The XML layer over TinyXML. The data files rely on text rules of their own
// that the library does not have, so the raw text is rewritten before the
// library parses it:
// - element text: leading white space is skipped; carriage returns and line
//   feeds stay; any other run of white space becomes one blank, written only
//   when a visible character follows and no line break came just before;
// - references in element text and in quoted attribute values: "&amp;",
//   "&lt;", "&gt;", "&quot;", "&apos;", "&rtn;" (a carriage return), "&nbsp;"
//   (a blank), and "&#x" with two hexadecimal digits (that one byte; the
//   reference is six characters long whatever follows the digits, never
//   reaching past the text's end); any other "&" stays as it is;
// - an unquoted attribute value, comments, CDATA and declarations pass
//   unchanged;
// - an attribute given twice in a tag is applied each time, so the last one
//   wins (the library would refuse the tag: only the last is handed on).
// The library then reads the rewritten text keeping every byte as it stands
// (GBK passes through without conversion).
#pragma once

#include <memory>
#include <string>

class TiXmlDocument;
class TiXmlElement;

// The raw text rewritten by the rules above into text the library reads back
// byte for byte.
std::string ApplyXmlTextRules(const char* text, size_t size);

class CXmlDocument {
 public:
  CXmlDocument();
  ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Parses text held in memory exactly as given (the inflated text of a
  // ".pkt" file). False when the library reports an error.
  bool Parse(const char* text, size_t size);
  // Reads a plain XML file as a text-mode read does (each CR LF pair arrives
  // as LF) and parses it; an empty or missing file fails.
  bool LoadFile(const char* path);
  // The root element, or null (also for a document that holds none).
  TiXmlElement* RootElement() const;

 private:
  std::unique_ptr<TiXmlDocument> m_pDoc;
};
