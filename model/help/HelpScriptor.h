// The tag language of the help files: each tag names a registered class; the
// parser creates an object of that class through the class registry, hands it
// the tag's attributes and, for classes with a body, the text up to the
// closing tag. Tags do not nest and there is no escape: a body runs to the
// first closing tag of its own name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/TagClass.h"
#include "model/help/ScriptData.h"
#include "platform/win32/Types.h"

class CHelpScriptor : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  using CCtrlBaseTag::Create;
  // The attribute text of the opening tag (what follows the name).
  virtual void Create(std::string_view) {}
  virtual void AssignData(std::string_view) {}

  // Takes the first tag off the front of the script (with its body and all
  // text before it). Null, with the script left as it was, when the script
  // holds no more tags, the name is not registered, its class is no script
  // tag, or a body tag is never closed: the caller stops there.
  static std::unique_ptr<CHelpScriptor> GetTag(std::string_view& script);
  // out = the text before the first separator; text keeps what follows it.
  // Without a separator out takes all and text becomes empty. Separators in a
  // row give empty tokens.
  static void GetSubString(std::string& out, std::string_view& text, char separator);

 protected:
  // The next blank-separated token as a decimal number (0 for a non-number).
  static int NextNumber(std::string_view& attributes);
};

// An important-help article, keyed by (id, sub-id), with its pages.
class CImportHelp : public CHelpScriptor {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPageWidth = 175;
  void Create(std::string_view attributes) override;
  void AssignData(std::string_view body) override;

  WORD m_wId = 0;
  WORD m_wSubId = 0;
  int m_nValue = 0;
  std::string m_strTitle;
  // Owned pages; their addresses stay put while pages are added.
  std::vector<std::unique_ptr<CScriptData>> m_Pages;
};

// A newcomer page for number id, limited to map sub-id (0: every map).
class CNewBieHelp : public CImportHelp {
  DECLARE_TAG_CLASS()
};

class CScripterTester : public CImportHelp {
  DECLARE_TAG_CLASS()

 public:
  void Create(std::string_view attributes) override;
};

// A small tip of the assistant: its help link key (id << 16 | sub-id) and its
// text, kept as written.
class CLocalTips : public CHelpScriptor {
  DECLARE_TAG_CLASS()

 public:
  void Create(std::string_view attributes) override;
  void AssignData(std::string_view body) override { m_strText.assign(body); }

  DWORD m_dwKey = 0;
  std::string m_strText;
};

class CGoodByeTip : public CLocalTips {
  DECLARE_TAG_CLASS()
};

// The chance N in D of a small tip; a 0 reads as 1, a missing number keeps
// its value.
class CLocalFreq : public CHelpScriptor {
  DECLARE_TAG_CLASS()

 public:
  void Create(std::string_view attributes) override;

  int m_nNumerator = 1;
  int m_nDenominator = 2;
};

// Reads a help file whole in 1,024-byte chunks; false when it does not open.
// A file over 4 MB reads as empty.
bool ReadHelpFile(const char* path, std::string& text);
