// Element streams: the server's self-describing lists. An element is a length
// byte, a tag byte, an extra byte and `length` payload bytes; tag 0 ends a
// list. A block walks a stream and stores each element through its parser;
// the records of its lists take the elements they know.
#pragma once

#include "gui/TagClass.h"
#include "platform/win32/Types.h"

class CStreamBlockBase : public CCtrlBaseTag {
 public:
  DECLARE_TAG_CLASS()

  // One record of a block's list.
  class CBaseData {
   public:
    virtual ~CBaseData() = default;
    // Stores the element; false when the tag is none of the record's fields
    // (tag 0 always, so a terminator reaches the block's own rule).
    virtual bool AssignData(BYTE tag, int length, const BYTE* payload) = 0;
    // A byte or word field used as a sort key; 0 for any other tag.
    virtual int GetByteVal(BYTE tag) const = 0;
  };

  // Takes one element; false ends the walk (the base ends it at tag 0 and
  // skips every other element).
  virtual bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra);
  virtual void OnTag(BYTE) {}
  virtual void SortByElem(BYTE) {}
  // Zeroes the npc face, the status and the list kind.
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

// Element payloads into fields. An integer takes the first bytes of the
// payload, little-endian, up to its width; a shorter payload gives the bytes
// present and zero above them. A text is cut to its capacity (one less than
// the buffer, which keeps the terminator).
namespace stream_field {
DWORD Integer(const BYTE* payload, int length, int width);
void Text(char* out, int size, const BYTE* payload, int length);
}  // namespace stream_field
