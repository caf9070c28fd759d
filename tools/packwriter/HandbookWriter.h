// The furniture handbook's two data files: the catalogue of series,
// furniture and grades ("furniture") and the book's contents
// ("furniturecontent"), with the demo's handbook.
#pragma once

#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

struct HandbookGrade {
  std::string name;
  int button = 1;     // GradeButtonIndex
  int picture = 1;    // ItemTex
  int cardIndex = 0;  // ItemIndex: the card's item index
  std::string recommend;
  std::string text;
};

struct HandbookFurniture {
  std::string name;
  std::string description;
  std::vector<HandbookGrade> grades;
};

struct HandbookSeries {
  std::string name;
  int id = 0;
  int picture = 0;          // PicId of its contents page
  std::string suitablePet;  // pet numbers separated by blanks
  std::string pageText;
  std::vector<HandbookFurniture> furniture;
};

XmlElement HandbookDocument(const std::vector<HandbookSeries>& series);
// One folder holding a page per series, a help page and the named texts.
XmlElement HandbookContentsDocument(const std::string& title, const std::vector<HandbookSeries>& series);
std::vector<HandbookSeries> DemoHandbook();

}  // namespace packwriter
