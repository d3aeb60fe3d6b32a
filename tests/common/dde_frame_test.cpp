/*
 * Checks that payloads framed with a four-byte length come back unchanged from a decoder fed in
 * pieces, and that lengths outside the limits break it.
 */
#include "common/DdeFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class DdeFrameChunks : public testing::TestWithParam<size_t> {};

// However the bytes arrive, the frames come out whole and in order, and only
// the part not yet handed out is held.
TEST_P(DdeFrameChunks, DecodeWholeFramesInOrder) {
    std::vector<std::string> sent;
    std::string stream;
    for (int i = 0; i < 500; ++i) {
        // Payloads run from 31 to 69 bytes, so frame borders keep shifting against the chunk size.
        // With its header the longest takes 73 bytes, under the bound of 84 below.
        sent.push_back(R"({"op":"advise","item":"item )" + std::to_string(i) + std::string(i % 37, 'x') + "\"}");
        stream += EncodeDdeFrame(sent.back());
    }
    DdeFrameDecoder decoder;
    std::vector<std::string> received;
    for (size_t at = 0; at < stream.size(); at += GetParam()) {
        decoder.Feed(stream.data() + at, std::min(GetParam(), stream.size() - at));
        while (auto frame = decoder.Next())
            received.push_back(*frame);
        EXPECT_LT(decoder.pending(), 4 + 80u);  // at most one frame, in part
    }
    EXPECT_FALSE(decoder.broken());
    EXPECT_EQ(decoder.pending(), 0u);
    EXPECT_EQ(received, sent);
}

// Sizes 1 and 3 split the length header itself; the largest exceeds the whole stream, so one Feed
// must yield all 500 frames.
INSTANTIATE_TEST_SUITE_P(DdeFrame, DdeFrameChunks, testing::Values(1, 3, 7, 64, 4096, 1 << 20));

TEST(DdeFrame, LengthsOutsideTheLimitsBreakTheStream) {
    for (uint32_t length : {0u, kMaxDdeFrame + 1, 0xFFFFFFFFu}) {
        // Highest byte first. The header alone must decide, as no payload follows.
        std::string header{static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                           static_cast<char>(length >> 8), static_cast<char>(length)};
        DdeFrameDecoder decoder;
        decoder.Feed(header.data(), header.size());
        EXPECT_FALSE(decoder.Next()) << length;
        EXPECT_TRUE(decoder.broken()) << length;
    }
    DdeFrameDecoder largest;
    // The limit itself is still allowed.
    std::string frame = EncodeDdeFrame(std::string(kMaxDdeFrame, 'a'));
    largest.Feed(frame.data(), frame.size());
    auto payload = largest.Next();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->size(), kMaxDdeFrame);
}
