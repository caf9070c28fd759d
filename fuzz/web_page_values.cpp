// A page-id page as the page service might answer it, into the element scan
// and the values' callback: whatever the page holds, a value is never longer
// than the scan's limit, each watch reports at most once, and the reported
// keys reach the callback without harm.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "platform/web/WebPage.h"
#include "controls/EmbedIE.h"

namespace web_page_values {

const std::vector<platform::WebWatch>& Watches() {
  static const std::vector<platform::WebWatch> watches = {
      {"GUID", "guid"}, {"MMALLOUTPUT", "balance"}, {"系统提示信息", "OrvekTopicID"}, {"x", "OrvekReturnTitle"}};
  return watches;
}

}  // namespace web_page_values

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string html(reinterpret_cast<const char*>(data), size);
  const std::vector<platform::WebValue> values = platform::ScanWatchedElements(html, web_page_values::Watches());
  if (values.size() > web_page_values::Watches().size()) fuzz::Fail("a watch reported twice");
  static CMallPageCallBack callback;
  for (const platform::WebValue& v : values) {
    if (v.value.size() > 4096) fuzz::Fail("a value past the limit");
    callback.OnKeyValue(v.key.c_str(), v.value.c_str());
  }
  if (CEmbedIE::GetInstance()->m_strReturnTitle.size() > CEmbedIE::kTitleMax) fuzz::Fail("a title past 40 bytes");
  return 0;
}
