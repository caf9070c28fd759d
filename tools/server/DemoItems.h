// The demo's wardrobe and safe pack: the wardrobe request (291) is answered
// with a small catalogue (two menus, one with two sub-menus, owned entries
// and placeholders) and the wardrobe's opening. The safe pack: its open
// request (290 operation 0) is answered with a ten-slot box holding two items
// whose second row's rent has run out. Ann answers an look (82) with
// her record and what she wears (751), and the character's bag holds a decorative piece, a
// boring tool, a gem, a coat dye and blessing oil for the enhancement, dye
// and oil windows.
#pragma once

#include <cstdint>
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
// The bag block of the enhancement items, to go into the pack-contents message.
std::string DemoEnhanceItems();
// The serials of the bag's enhancement items.
enum : uint32_t { kDemoDecoPiece = 9501, kDemoBoringTool = 9502, kDemoGem = 9503, kDemoDye = 9504, kDemoOil = 9505 };
// Their bag slots: the piece, the tool, the gem, the dye and the oil from 20 on.
enum : uint8_t { kDemoDecoPieceSlot = 20, kDemoBoringToolSlot, kDemoGemSlot, kDemoDyeSlot, kDemoOilSlot };
// The look request; a right click with Ctrl held sends it on the press and
// again on the release.
constexpr uint16_t kLookPlayerInfo = 82;
// The look record of Ann and her worn items, as message 751.
std::string DemoAnnLook();
// Answers an look of Ann; false for any other request.
bool ServeDemoPlayerLook(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
