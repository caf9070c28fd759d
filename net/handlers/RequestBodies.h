// Bodies several request families write: the item records of a pack and a
// body given either as bytes or as a text.
#pragma once

class ByteWriter;

// One record {u32 item id, u16 count} for every filled slot of the pack, in
// slot order; the count is the stack count, or 1 for a pet record or an item
// without a count. Returns the number of records.
int WriteItemRecords(ByteWriter& w, int pack);

// `length` bytes of body; with a length of 0 or less the body is a text
// (written without its terminator); nothing for a null body.
void WriteBytesOrText(ByteWriter& w, const void* body, int length);
