// The run-time class records. Every tag class (controls, windows, script tags,
// some managers) owns one static CTagClass; the records form one list that is
// searched by class or tag name, and each object reports its record so that
// code can ask whether it is of a class or derives from it.
#pragma once

#include <new>

class CCtrlBaseTag;
class CTagClass;

typedef CCtrlBaseTag* (*TagFactory)();

class CTagClass {
 public:
  // Links the record at the head of the list. Runs from static initialisers
  // only; records are never removed.
  CTagClass(const char* className, CTagClass* base, int size, TagFactory factory, const char* tagName,
            int body);

  // The first record, from the head, whose class name or tag name is exactly
  // the given name (case matters); null when none.
  static CTagClass* FindType(const char* name);
  static CTagClass* Head() { return s_pHead; }

  const char* m_szClassName;
  CTagClass* m_pBaseClass;
  CTagClass* m_pNextClass;
  int m_nObjectSize;
  TagFactory m_pfnCreateObject;
  const char* m_szTagName;
  int m_nHasBody;

 private:
  // Zero-initialised before any dynamic initialiser runs, so registrations in
  // any file, in any order, find a valid head.
  static CTagClass* s_pHead;
};

// The record and its accessor, inside a class body.
#define DECLARE_TAG_CLASS()             \
 public:                                \
  static CTagClass s_TagClass;          \
  CTagClass* GetTagClass() const override { return &s_TagClass; }

class CCtrlBaseTag {
 public:
  virtual ~CCtrlBaseTag() = default;
  virtual CTagClass* GetTagClass() const { return &s_TagClass; }
  virtual bool Create() { return true; }

  // True when the object's record or one of its base records is `record`.
  bool IsKindOf(const CTagClass* record) const;
  // The class name of the object's record; null without a record.
  const char* GetDTIName() const;

  static CTagClass s_TagClass;
};

// The factory of a record: a new object, or null when allocation fails.
template <class T>
CCtrlBaseTag* NewTagObject() {
  return new (std::nothrow) T;
}

// One registration: class name, base record, object size, factory, tag name,
// body flag. Used by the registration files under registry/.
#define REGISTER_TAG_CLASS(cls, base, tag, body) \
  CTagClass cls::s_TagClass(#cls, &base::s_TagClass, sizeof(cls), &NewTagObject<cls>, tag, body)

