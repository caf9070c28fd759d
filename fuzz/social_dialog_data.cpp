// The server-driven social dialogs' data: the first byte chooses the message
// (0 a page of blessings, 1109; 1 the compressed pet-race records, 1111,
// whose record size is the next byte; 2 a mark request, 1099, whose limit is
// the next byte; 3 a drifting bottle, 3083, to the received-bottle window),
// the rest is its body. Whatever comes, a page adds at most ten blessings,
// every pet-race entry sits in its group, the mark window's texts come from
// the data and the bottle's sender is read within its bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Compress.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/CtrlMultiEdit.h"
#include "social/BlessingWnds.h"
#include "social/MarkWnd.h"
#include "social/SocialData.h"

namespace fuzz_social_dialog_data {

constexpr UINT kBottle = 3083;

}  // namespace fuzz_social_dialog_data

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  switch (data[0] % 4) {
    case 0: {
      const int before = CXmasBlessMgr::GetCount();
      CXmasBlessMgr::AssignData(body, length, 3, 1);
      if (CXmasBlessMgr::GetCount() - before > 10) fuzz::Fail("more than ten blessings on a page");
      if (CXmasBlessMgr::GetCount() > 1000) CXmasBlessMgr::Clear();
      break;
    }
    case 1: {
      int inflated = 0;
      const unsigned char* records = DeCompMsg(inflated, body + 1, length - 1);
      if (!records || inflated <= 0) break;
      CPetRunMgr::AssignRecords(records, body[0], inflated);
      size_t grouped = 0;
      for (int g = 0; g < CPetRunMgr::kGroups; g++) grouped += static_cast<size_t>(CPetRunMgr::GetCount(g));
      if (grouped != CPetRunMgr::s_Entries.size()) fuzz::Fail("an entry outside the groups");
      if (body[0] == 0 && !CPetRunMgr::s_Entries.empty()) fuzz::Fail("records of size 0 were read");
      break;
    }
    case 2: {
      CMarkWnd mark;
      mark.SetWndData(body + 1, length - 1, body[0], 7);
      size_t texts = mark.m_strHeader.size() + mark.m_strQuestion.size();
      for (const CMarkWnd::SChoice& choice : mark.m_Choices) texts += choice.text.size();
      if (texts > static_cast<size_t>(length)) fuzz::Fail("mark texts beyond the data");
      int marked = 0;
      if (mark.BuildAnswer(marked) != mark.m_strHeader || marked != 0) fuzz::Fail("an answer without marks");
      break;
    }
    default: {
      CDrifterRecvWnd bottle;
      bottle.Msg(fuzz_social_dialog_data::kBottle, length, reinterpret_cast<intptr_t>(body));
      if (bottle.m_strSender != "无名氏") fuzz::Fail("a bottle without its text box changed the sender");
      CCtrlMultiEdit box(128, 43, 3, 0);  // the window's text box, not a child here
      bottle.m_pEdit = &box;
      bottle.Msg(fuzz_social_dialog_data::kBottle, length, reinterpret_cast<intptr_t>(body));
      bottle.m_pEdit = nullptr;
      if (bottle.m_strSender.size() + std::strlen(box.GetText()) > static_cast<size_t>(length)) {
        fuzz::Fail("a bottle read beyond its bytes");
      }
      break;
    }
  }
  return 0;
}
