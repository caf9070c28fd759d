#include "data/LastShadow.h"

#include "engine/TextFile.h"

bool LoadLastShadowTable(const char* path, SLastShadowTable& table) { return ReadTextLines(path, table.lines); }
