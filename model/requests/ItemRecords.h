// The item records of a pack, the body several request families write.
#pragma once

class ByteWriter;

// One record {u32 item id, u16 count} for every filled slot of the pack, in
// slot order; the count is the stack count, or 1 for a pet record or an item
// without a count. Returns the number of records.
int WriteItemRecords(ByteWriter& w, int pack);
