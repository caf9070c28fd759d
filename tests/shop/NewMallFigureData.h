// The figure data the new mall's goldens draw their figures from: the demo
// world's player bodies and hair and the demo action table (where each
// direction's frames start), written under the data folder before the packs
// open, the table loaded once they have.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/game/GlobalData.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/PackWriter.h"

inline void WriteNewMallFigureData(const std::string& data) {
  ASSERT_TRUE(packwriter::WriteDemoWorld(data));
  ASSERT_TRUE(packwriter::WriteFileBytes(data + "/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo())));
}

inline void LoadNewMallActionTable(const std::string& data, CGlobalData& global) {
  ASSERT_EQ(global.LoadCharInfo((data + "/charinfo.sbl").c_str()), CHARINFO_OK);
}
