// The question service's replies, hostile: the input is what the service's
// client leaves in a request's job (a result byte: bit 0 the call succeeded,
// the rest chooses the result type; the capacity it reports, u32; then the
// reply buffer's bytes), read by the main thread into the three texts of the
// answer. Every text taken from the buffer is a run of it inside the
// capacity, a wrapped text carries none of the server's markup, an empty
// reply is the unreachable notice, and the request is idle afterwards.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "model/help/QZInterf.h"
#include "platform/bytes/ByteReader.h"

namespace qz_reply {

constexpr char kUnreachable[] = "服务暂时无法连通，请稍候再试.";
constexpr DWORD kTypes[] = {CQZInterf::kTypeAnswer, CQZInterf::kTypeAnswerToo, CQZInterf::kTypeFailedSplit,
                            CQZInterf::kTypeFailedSplitToo, 0, 7};

// The reader as the main thread runs it, on a job its worker has finished.
class FinishedRequest : public CQZInterf {
 public:
  static constexpr size_t kReplySize = SJob::kReplySize;

  bool Take(bool callOk, DWORD type, DWORD capacity, const std::string& reply) {
    auto job = std::make_shared<SJob>();
    job->bCallOk = callOk;
    job->dwResultType = type;
    job->dwCapacity = capacity;
    std::memcpy(job->reply, reply.data(), std::min(reply.size(), sizeof job->reply));
    job->state.store(STATE_DONE, std::memory_order_release);
    m_pJob = job;
    return TakeAnswer(first, answer, third);
  }

  std::string first, answer, third;
};

// "<Return> text </Return>" whose text holds no tag and no "&" but the
// three entities the escaping writes.
bool IsWrapped(const std::string& text) {
  static const std::string open = "<Return> ", close = " </Return>";
  if (text.size() < open.size() + close.size() || text.compare(0, open.size(), open) != 0 ||
      text.compare(text.size() - close.size(), close.size(), close) != 0) {
    return false;
  }
  const std::string inside = text.substr(open.size(), text.size() - open.size() - close.size());
  if (inside.find_first_of("<>") != std::string::npos) return false;
  for (size_t at = inside.find('&'); at != std::string::npos; at = inside.find('&', at + 1)) {
    if (inside.compare(at, 4, "&lt;") != 0 && inside.compare(at, 4, "&gt;") != 0 && inside.compare(at, 5, "&amp;") != 0) {
      return false;
    }
  }
  return true;
}

void Check(FinishedRequest& request, bool callOk, DWORD type, DWORD capacity, const std::string& reply) {
  const std::string buffer = reply.substr(0, FinishedRequest::kReplySize);
  const size_t room = std::clamp<size_t>(capacity, 1, FinishedRequest::kReplySize);
  const bool split = type == CQZInterf::kTypeAnswer || type == CQZInterf::kTypeAnswerToo;
  const bool failedSplit = type == CQZInterf::kTypeFailedSplit || type == CQZInterf::kTypeFailedSplitToo;
  const std::string& first = request.first;
  const std::string& answer = request.answer;
  const std::string& third = request.third;
  if (buffer.empty() || buffer[0] == '\0') {
    if (answer != kUnreachable || !third.empty()) fuzz::Fail("an empty reply read as an answer");
    return;
  }
  if (callOk && split) {
    if (buffer.compare(0, first.size(), first) != 0) fuzz::Fail("a first text that does not start the reply");
    if (first.size() >= room || answer.size() >= room || third.size() >= room) fuzz::Fail("a text past the capacity");
    if (!third.empty() && first.size() + answer.size() + third.size() + 3 > room) fuzz::Fail("three texts past the capacity");
    return;
  }
  if (!IsWrapped(answer)) fuzz::Fail("an answer not wrapped, or with the server's markup");
  if (!third.empty()) fuzz::Fail("a third text of a reply that has none");
  if (callOk && first != answer) fuzz::Fail("a whole reply whose first text is not its answer");
  if (!callOk && failedSplit && first.size() >= room) fuzz::Fail("a first text past the capacity");
  if (answer.size() > (room - 1) * 5 + 19) fuzz::Fail("a wrapped answer longer than its capacity allows");
}

}  // namespace qz_reply

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5 || size > 1 << 16) return 0;
  ByteReader head(data, 5);
  const uint8_t result = head.U8();
  const DWORD capacity = head.U32();
  const bool callOk = result & 1;
  const DWORD type = qz_reply::kTypes[(result >> 1) % std::size(qz_reply::kTypes)];
  const std::string reply(reinterpret_cast<const char*>(data) + 5, size - 5);
  static qz_reply::FinishedRequest request;
  if (!request.Take(callOk, type, capacity, reply)) fuzz::Fail("a finished request not taken");
  if (request.State() != CBaseTaskThread::STATE_IDLE) fuzz::Fail("a request still held after its answer");
  qz_reply::Check(request, callOk, type, capacity, reply);
  return 0;
}
