/*
 * Turns a list of furniture series into two XML documents: a catalogue nested as series, furniture
 * and grades, and a contents book with one page per series. Both write the series id as SeriesId,
 * so building them from the same list keeps their ids matched. DemoHandbook makes a sample list
 * that fits either one.
 */
#include "tools/packwriter/HandbookWriter.h"

namespace packwriter {

XmlElement HandbookDocument(const std::vector<HandbookSeries>& series) {
  XmlElement root("furniture");
  for (const HandbookSeries& s : series) {
    // Add returns the element just placed in the tree, so attributes and children set through the
    // reference end up in the document. The furniture level below works the same way.
    XmlElement& e = root.Add(XmlElement("series"));
    e.Attr("Name", s.name).Attr("SeriesId", s.id);
    for (const HandbookFurniture& f : s.furniture) {
      XmlElement& fe = e.Add(XmlElement("furniture"));
      fe.Attr("Name", f.name).Attr("Description", f.description);
      for (const HandbookGrade& g : f.grades) {
        fe.Add(XmlElement("grade"))
            .Attr("Name", g.name)
            .Attr("GradeButtonIndex", g.button)
            .Attr("ItemTex", g.picture)
            .Attr("ItemIndex", g.cardIndex)
            .Attr("Recommend", g.recommend)
            .Text(g.text);
      }
    }
  }
  return root;
}

XmlElement HandbookContentsDocument(const std::string& title, const std::vector<HandbookSeries>& series) {
  XmlElement root("content");
  root.Attr("Name", title).Attr("MaxPetNum", 6).Text("家具图鉴");
  XmlElement& folder = root.Add(XmlElement("seriesfolder"));
  folder.Attr("FolderId", 1).Attr("Name", "全部系列");
  // Only the series' own fields are used here, not their furniture. An empty list still leaves the
  // folder in place, without pages.
  for (const HandbookSeries& s : series) {
    folder.Add(XmlElement("series"))
        .Attr("SeriesId", s.id)
        .Attr("PicId", s.picture)
        .Attr("Name", s.name)
        .Attr("SuitablePet", s.suitablePet)
        .Text(s.pageText);
  }
  root.Add(XmlElement("help")).Attr("Name", "图鉴说明").Text("收集家具卡片可以点亮图鉴。");
  root.Add(XmlElement("card")).Attr("Name", "卡片").Text("家具卡片可以合成家具。");
  root.Add(XmlElement("fireplace_intro")).Attr("Name", "魔法壁炉").Text("通过魔法壁炉可以拜访别人的小屋。");
  root.Add(XmlElement("crystal_intro")).Attr("Name", "魔法水晶球").Text("魔法水晶球可以许愿。");
  return root;
}

std::vector<HandbookSeries> DemoHandbook() {
  const char* const names[] = {"田园", "古典", "童话"};
  std::vector<HandbookSeries> series;
  // Runs on through all three loops, so no two grades share a card index: 3 x 3 x 3 grades take
  // 3001 to 3027, and the second series starts at 3010.
  int card = 3001;
  for (int s = 0; s < 3; s++) {
    HandbookSeries hs;
    hs.name = names[s];
    hs.id = s + 1;
    hs.picture = s;
    hs.suitablePet = "1 2 3";
    hs.pageText = std::string(names[s]) + "风格的家具。";
    for (int f = 0; f < 3; f++) {
      HandbookFurniture hf;
      hf.name = std::string(names[s]) + (f == 0 ? "椅子" : f == 1 ? "桌子" : "台灯");
      hf.description = "一件家具。";
      for (int g = 1; g <= 3; g++) {
        HandbookGrade hg;
        hg.name = std::to_string(g) + "级";
        hg.button = g;
        // All grades of a piece share one picture. The second piece of the third series gets 2 *
        // 10 + 1 + 1 = 22; the step of 10 keeps series apart while each has at most ten pieces.
        hg.picture = s * 10 + f + 1;
        hg.cardIndex = card++;
        hg.recommend = "适合摆在客厅";
        hg.text = "等级说明";
        hf.grades.push_back(hg);
      }
      hs.furniture.push_back(hf);
    }
    series.push_back(hs);
  }
  return series;
}

}  // namespace packwriter
