// CRestaurantIllusmationWnd ("强化说明"): the smithy's fixed help page on
// strengthening cookware.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CRestaurantIllusmationWnd : public CRestaurantContainer {
 public:
  // The page's four paragraphs, an empty line after the first two.
  static const char* HelpText();

  void OnCreate() override;
  void OnDraw() override;
};
