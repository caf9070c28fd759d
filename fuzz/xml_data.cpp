// Data files: the text rules of the XML layer, the library's parse of the
// rewritten text and the data classes' Init over the document (every data
// file's manager: item templates, item definitions, tip rules, crafting tips
// and recipes, pick-up lists, emotes, decoration balls, the four skill files,
// guild cards, NPC lists, wishes, window help, volcano texts, the area
// configuration, the restaurant and garden data, the furniture handbook and
// its contents; and rich text from its Style and Image elements, laid out).
// The input is the file's text, as an inflated ".pkt" gives it.
#include <cstdint>

#include "model/chat/EmoteMgr.h"
#include "data/ACMethodMgr.h"
#include "data/AreaConfig.h"
#include "data/AutoPickMgr.h"
#include "data/ItemTemplates.h"
#include "data/NonsuchBallMgr.h"
#include "data/NpcListMgr.h"
#include "data/RichTextBuilder.h"
#include "data/TipsMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "data/XmlDocument.h"
#include "data/XmlGuildSkillMgr.h"
#include "data/XmlMagicMgr.h"
#include "data/XmlPKMagicMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "model/events/VolcanoIsland.h"
#include "garden/XmlGardenMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/TextContext.h"
#include "model/guild/GuildCards.h"
#include "model/house/HomeHelp.h"
#include "model/restaurant/XmlRestaurantMgr.h"

namespace xml_data_fuzz {

// The managers whose reading is all there is to check: each fills itself
// from the same document.
template <class... Managers>
void ReadEach(TiXmlElement* root) {
  (Managers().Init(root), ...);
}

}  // namespace xml_data_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlDocument doc;
  if (!doc.Parse(reinterpret_cast<const char*>(data), size)) return 0;
  TiXmlElement* root = doc.RootElement();
  CXmlSimItemMgr templates;
  templates.Init(root);
  CXmlItemMgr items;
  items.Init(root);
  CTipsMgr tips;
  tips.Init(root);
  xml_data_fuzz::ReadEach<CACTipsMgr, CACMethodMgr, CXmlAutoPickMgr, CEmoteMgr, CNonsuchBallMgr, CXmlMagicMgr,
                          CXmlPetSkillMgr, CXmlPKMagicMgr, CXmlGuildSkillMgr, CNpcListMgr, CWishMgr, CWindowHelpMgr,
                          CXmlVolcanoMgr, CXmlRestaurantMgr>(root);
  CAreaConfigMgrMgr area;
  area.Init(root);
  char line[128];
  area.FormatOnlineAward(line, sizeof line, "1", 2);
  CGuildCardData cards;
  cards.Init(root);
  for (const auto& [id, card] : cards.buildings) {
    if (card.GetLevel(card.GetLevelCount()) || (card.GetLevelCount() > 0 && !card.GetLevel(0))) {
      fuzz::Fail("a card's levels are not those of its file");
    }
  }

  // The garden's data file and its look-ups.
  CXmlGardenMgr garden;
  garden.Init(root);
  for (int id = 0; id < 4; ++id) {
    CCellLevel level;
    garden.FindCellLevel(id, level);
    garden.GetStealConfig(id);
    if (const CPlantItem* plant = garden.FindPlant(101 + id)) plant->GetCurTex(static_cast<DWORD>(id) * 9000);
  }
  garden.ClearGuardTimes();
  // The furniture handbook: every card found again through its own record,
  // then counts over every card it names.
  CHomeHelpMgr handbook;
  handbook.Init(root);
  std::string counts;
  for (const auto& [index, at] : handbook.m_ItemIndices) {
    if (!handbook.FindSeries(at.nSeriesId)) continue;
    counts += {static_cast<char>(index), static_cast<char>(index >> 8), '\x09', '\0'};
  }
  for (const auto& [id, series] : handbook.m_Series) {
    for (const CFurniture& furniture : series.m_Furniture) {
      if (furniture.m_nSeriesId != series.m_nSeriesId) fuzz::Fail("a furniture outside its series");
    }
  }
  handbook.ApplyCards(reinterpret_cast<const BYTE*>(counts.data()), static_cast<int>(counts.size()), false);
  int total = 0;
  for (const auto& [id, series] : handbook.m_Series) total += series.m_nCardNum;
  if (total != handbook.m_nTotalCardNum) fuzz::Fail("a total other than the sum of the series");
  CSeriesContentMgr book;
  book.Init(root);
  for (const CSeriesFolder& folder : book.m_Folders) {
    for (const CSeriesIdInContent& page : folder.m_Series) {
      if (page.m_PetIds.size() > CSeriesIdInContent::MAX_PETS) fuzz::Fail("more pets than a page holds");
      if (!book.FindSeriesById(page.m_nSeriesId)) fuzz::Fail("a page not found by its series");
    }
  }
  book.GetIntro(-7);
  garden.ResetCellIds();

  CTextContext context;
  context.SizeView(120, 64);
  auto* paragraph = new CRichParagraph;
  CRichTextBuilder builder;
  builder.SetParagraph(paragraph);
  builder.SetBaseStyle(CTextBlock::GetDefaultBlock());
  builder.Init(root);
  if (builder.m_Styles.size() != 1) fuzz::Fail("a Style element left its style behind");
  context.InsertNewParagraph(paragraph);
  return 0;
}
