// The demo's wardrobe and safe pack: the wardrobe request (291) is answered
// with a small catalogue (two menus, one with two sub-menus, owned entries
// and placeholders) and the wardrobe's opening. The safe pack: its open
// request (290 operation 0) is answered with a ten-slot box holding two items
// whose second row's rent has run out.
#pragma once

#include <string>
#include <vector>

namespace demogame {

// The option list (433) giving the player a safe pack of ten slots.
std::string DemoSafePackSize();
// The wardrobe's menu, entry and opening messages for the owner `owner`.
std::vector<std::string> DemoWardrobe(int32_t owner);
// The safe pack's contents message: two items, row 1 rented, row 2 expired.
std::string DemoSafePack();
// Answers 290 and 291; false for any other request.
bool ServeDemoItems(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
