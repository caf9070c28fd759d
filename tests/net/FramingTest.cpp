/*
 * Checks both directions of the wire framing: requests built as '#', a sequence digit, encoded
 * text and '!', and a received stream cut back into its frame texts. The splitter keeps an
 * unfinished frame between calls, so the tests feed the same stream cut at different places and
 * expect the same frames. Finished texts reach Collect through a context pointer. The sequence
 * digit runs on from one request to the next, across tests too, so a test reads the current digit
 * before it predicts the next.
 */
#include "net/Framing.h"

#include <gtest/gtest.h>

#include "support/core/LogCapture.h"

#include <string>
#include <vector>

#include "net/WireCodec.h"

namespace {

struct Collected {
  std::vector<std::string> frames;
};

// Copies by length, so an empty frame is kept as an entry of its own.
void Collect(void* context, const char* text, int length) {
  static_cast<Collected*>(context)->frames.emplace_back(text, length);
}

// Collect casts the context back without a check, so what is passed here must be a Collected.
void Feed(CFrameSplitter& splitter, const std::string& bytes, Collected& out) {
  splitter.Feed(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                Collect, &out);
}

TEST(Framing, RequestFrameIsMarkSequenceEncodedPayloadAndEnd) {
  const char payload[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C";
  std::string frame = FrameRequest(payload, 12);
  // Twelve bytes encode to 16 characters, four for every three bytes; with '#', the digit and '!'
  // that makes 19.
  ASSERT_EQ(frame.size(), 19u);
  EXPECT_EQ(frame.front(), '#');
  EXPECT_GE(frame[1], '1');
  EXPECT_LE(frame[1], '9');
  EXPECT_EQ(frame.substr(2, 16), EncodeMsg(payload, 12));
  EXPECT_EQ(frame.back(), '!');
}

// Framed into a string that held a longer frame, a request is the same frame
// as a fresh one, and the sequence advances the same.
TEST(Framing, RequestFramedIntoAReusedStringIsTheFreshFrame) {
  std::string reused = FrameRequest("a longer request than the next ones", 35);
  // The lengths leave remainders of 0, 1 and 2 when divided by three, shrink to an empty payload
  // and then grow again.
  for (int count : {13, 12, 1, 0, 14}) {
    const std::string payload = std::string("0123456789abcdef").substr(0, count);
    FrameRequestInto(payload.data(), count, reused);
    const char seq = reused[1];
    const std::string fresh = FrameRequest(payload.data(), count);
    EXPECT_EQ(fresh[1], seq == '9' ? '1' : seq + 1) << count;
    EXPECT_EQ(reused, "#" + std::string(1, seq) + EncodeMsg(payload.data(), count) + "!") << count;
    // Compared from the third character, because the two frames carry neighbouring sequence
    // digits.
    EXPECT_EQ(reused.substr(2), fresh.substr(2)) << count;
  }
}

TEST(Framing, SequenceCharacterRunsOneToNineAndWraps) {
  char seq = FrameRequest("x", 1)[1];
  // There are nine digits, so ten steps pass the wrap from '9' to '1' wherever the run begins.
  for (int i = 0; i < 10; i++) {
    char expect = seq == '9' ? '1' : seq + 1;
    seq = FrameRequest("x", 1)[1];
    EXPECT_EQ(seq, expect) << "request " << i;
  }
}

TEST(Framing, SplitterSkipsNoiseAndJoinsFramesAcrossReads) {
  const std::string stream = "*#abc*def!**#gh!#!*";
  // "#!" is a frame with empty text, while the lone '*' at the end makes none.
  const std::vector<std::string> expect = {"abcdef", "gh", ""};
  // The first and the last cut leave one piece empty, so a read of no bytes is covered too.
  for (size_t cut = 0; cut <= stream.size(); cut++) {
    CFrameSplitter splitter;
    Collected out;
    Feed(splitter, stream.substr(0, cut), out);
    Feed(splitter, stream.substr(cut), out);
    EXPECT_EQ(out.frames, expect) << "cut at " << cut;
  }

  CFrameSplitter byteWise;
  Collected out;
  for (char c : stream) {
    Feed(byteWise, std::string(1, c), out);
  }
  EXPECT_EQ(out.frames, expect);
}

TEST(Framing, FrameWithoutEndIsCappedDroppedAndLogged) {
  CFrameSplitter splitter;
  Collected out;
  const std::string chunk(4096, 'A');
  test::ExceptionLogCapture capture;
  Feed(splitter, "#", out);
  // Runs well past the limit, whatever its value; the text held must stay within it after every
  // read.
  for (int sent = 0; sent <= CFrameSplitter::kMaxText + 8192; sent += 4096) {
    Feed(splitter, chunk, out);
    ASSERT_LE(splitter.Held(), CFrameSplitter::kMaxText);
  }
  // "tail" still belongs to the dropped frame, whose '!' ends the skipping; the frame after it has
  // to come through whole.
  Feed(splitter, "tail!#next!", out);
  std::string log = capture.Text();
  EXPECT_NE(log.find("frame longer than"), std::string::npos) << log;
  EXPECT_EQ(log.find("frame longer than"), log.rfind("frame longer than")) << "one line per frame";
  EXPECT_EQ(out.frames, std::vector<std::string>{"next"});
}

// Each mark, and a byte that only looks like one to a signed or shifted
// compare, at every place of a run long enough to be scanned in blocks.
TEST(Framing, MarksAreFoundAtEveryPlaceOfALongRun) {
  const int kRun = 53;
  for (int at = 0; at < kRun; at++) {
    std::string run(kRun, 'k');
    // Placed as a mirror of the mark. At 26 of 53 the two places meet and the mark overwrites this
    // byte.
    run[kRun - 1 - at] = '\xA1';  // the lead byte of a GBK character stays text
    std::string ended = run;
    ended[at] = '!';
    std::string noisy = run;
    noisy[at] = '*';
    std::string restarted = run;
    restarted[at] = '#';
    const std::string stream = "#" + ended + "!#" + noisy + "!#" + restarted + "!";
    CFrameSplitter splitter;
    Collected out;
    Feed(splitter, stream, out);
    std::string noiseless = run;
    noiseless.erase(at, 1);
    // The '!' makes two frames, the second without a '#' of its own; at either end of the run one
    // of them is empty. Both '*' and '#' are dropped from inside a frame and the text around them
    // joins up, so a '#' does not start the frame afresh.
    const std::vector<std::string> expect = {ended.substr(0, at), ended.substr(at + 1), noiseless, noiseless};
    EXPECT_EQ(out.frames, expect) << "mark at " << at;
  }
}

// The largest payload the hub takes passes; one byte more is dropped by the
// splitter itself, with its log line: in one read or in two.
TEST(Framing, PayloadsOverTheLargestTheHubTakesAreDroppedBySplitter) {
  for (int size : {kMaxFramePayload, kMaxFramePayload + 1}) {
    std::string payload(size, 'p');
    std::string frame = "#" + EncodeMsg(payload.data(), size) + "!";
    // The first cut leaves nothing for the second read, the other splits the frame in half.
    for (size_t cut : {frame.size(), frame.size() / 2}) {
      CFrameSplitter splitter;
      Collected out;
      test::ExceptionLogCapture capture;
      Feed(splitter, frame.substr(0, cut), out);
      Feed(splitter, frame.substr(cut), out);
      bool fits = size <= kMaxFramePayload;
      ASSERT_EQ(out.frames.size(), fits ? 1u : 0u) << size << " cut at " << cut;
      if (fits) {
        EXPECT_EQ(DecodeMsg(out.frames[0].data(), static_cast<int>(out.frames[0].size())), payload);
      }
      EXPECT_EQ(capture.Text().find("frame longer than") != std::string::npos, !fits) << size << " cut at " << cut;
    }
  }
}

}  // namespace
