// Element streams: the server's self-describing lists. An element is a length
// byte, a tag byte, an extra byte and `length` payload bytes; tag 0 ends a
// list. A block walks a stream and stores each element through its parser.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CStreamBlockBase {
 public:
  virtual ~CStreamBlockBase() = default;

  // Takes one element; false ends the walk (the base ends it at tag 0 and
  // skips every other element).
  virtual bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra);
  virtual void OnTag(BYTE) {}
  virtual void SortByElem(BYTE) {}
  virtual void Clear();

  // Walks the elements from data until the parser answers false or the
  // length is used up, and returns the position after the last element
  // consumed (data itself for no data or a length of 0 or less). An element
  // whose payload runs past the length is not handed on: the rest of the
  // stream is dropped (the end is returned) with a line in the exception log.
  const BYTE* ReadData(const BYTE* data, int length);

  // The header values of the message that carried the list.
  WORD m_wNpcFace = 0;
  BYTE m_byStatus = 0;
  WORD m_wParam = 0;
  BYTE m_byListKind = 0;
};

// One element as it arrived.
struct SStreamElement {
  BYTE byTag;
  BYTE byExtra;
  std::string strPayload;
};

// A block that keeps the elements of its lists as they arrived, until the
// concrete records of the arena lists are kept.
class CElementBlock : public CStreamBlockBase {
 public:
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  void Clear() override;

  std::vector<SStreamElement> m_Elements;
  int m_nSelector = 0;  // the list being read
  DWORD m_dwTick = 0;   // when the list arrived (the challengers)
};
