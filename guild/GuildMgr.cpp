/*
 * Notes the sub-type and length of a guild message, skipping six leading bytes.
 */
#include "guild/GuildMgr.h"

#include "platform/bytes/ByteReader.h"

void CGuildMgr::ParseData(const BYTE* payload, int length) {
  ByteReader r(payload, length);
  r.Skip(6);
  const WORD subType = r.U16();
  if (r.Failed()) return;
  m_nLastSubType = subType;
  m_nLastLength = length;
}
