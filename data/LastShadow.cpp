#include "data/LastShadow.h"

#include "engine/core/TextFile.h"

bool LoadLastShadowTable(const char* path, SLastShadowTable& table) { return ReadTextLines(path, table.lines); }
