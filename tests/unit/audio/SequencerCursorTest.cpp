/*
 * Checks when the sequencer cursor reports its sixteen steps. advance moves the position by a
 * number of frames and calls the callback for each step entered, with the offset of that frame
 * inside the current call. The position is a running float sum, so the expected frames include its
 * rounding.
 */
#include "audio/SequencerCursor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Keeps reports across advance calls, in order. The cursor is given a plain pointer to it, so it
// must stay alive while the cursor advances.
struct StepRecorder : SequencerCursor::Callback {
    void onStep(int step, int sampleOffset) override { steps.push_back({step, sampleOffset}); }
    std::vector<std::pair<int, int>> steps;
};

} // namespace

TEST(SequencerCursor, StartsInsideStepZeroAndReportsNothingAtFirst)
{
    SequencerCursor cursor;
    StepRecorder recorder;
    cursor.setCallback(&recorder);
    cursor.advance(256);
    EXPECT_TRUE(recorder.steps.empty());
    EXPECT_GT(cursor.position(), 0.0f);
    EXPECT_LT(cursor.position(), 1.0f);
}

TEST(SequencerCursor, RestartReportsStepZeroAtTheFirstFrame)
{
    SequencerCursor cursor;
    StepRecorder recorder;
    cursor.setCallback(&recorder);
    cursor.advance(1000);
    cursor.restart();
    // The first frame after a restart reaches 16, which wraps to position 0 and reports step 0 at
    // offset 0.
    cursor.advance(1);
    ASSERT_EQ(recorder.steps.size(), 1u);
    EXPECT_EQ(recorder.steps[0], std::make_pair(0, 0));
    EXPECT_EQ(cursor.position(), 0.0f) << "restart lands exactly on 16";
    cursor.advance(255);
    EXPECT_EQ(recorder.steps.size(), 1u);
}

TEST(SequencerCursor, StepsFollowTheSingleprecisionSum)
{
    SequencerCursor cursor;
    StepRecorder recorder;
    cursor.setCallback(&recorder);
    cursor.advance(90000);
    // Steps 1 to 15, then step 0 of the next bar; another step of about 5512 frames would end past
    // 90000.
    ASSERT_EQ(recorder.steps.size(), 16u);
    const std::vector<std::pair<int, int>> firstSteps(recorder.steps.begin(),
                                                      recorder.steps.begin() + 4);
    EXPECT_EQ(firstSteps,
              (std::vector<std::pair<int, int>>{{1, 5512}, {2, 11024}, {3, 16536}, {4, 22047}}));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(recorder.steps[i].first, i + 1);
    // The bar is 88273 frames, not 88200: the sum's rounding lengthens it.
    EXPECT_EQ(recorder.steps[15], std::make_pair(0, 88273));
}

TEST(SequencerCursor, OffsetsAreRelativeToEachAdvanceAndIndependentOfItsSize)
{
    SequencerCursor whole, pieces;
    StepRecorder wholeSteps, pieceSteps;
    whole.setCallback(&wholeSteps);
    pieces.setCallback(&pieceSteps);
    whole.advance(30000);
    int done = 0;
    std::vector<std::pair<int, int>> absolute;
    for (int size : {1, 7, 512, 4096, 1, 11025, 13000, 1358}) {
        // Marks where this call's reports begin, since the recorder still holds the earlier ones.
        const std::size_t before = pieceSteps.steps.size();
        pieces.advance(size);
        for (std::size_t i = before; i < pieceSteps.steps.size(); ++i) {
            EXPECT_LT(pieceSteps.steps[i].second, size);
            // Adding the frames already done gives absolute positions: the 11025-frame piece
            // starts at 4617, so step 1 at frame 5512 arrives with offset 895.
            absolute.push_back({pieceSteps.steps[i].first, done + pieceSteps.steps[i].second});
        }
        done += size;
    }
    ASSERT_EQ(done, 30000);
    EXPECT_EQ(absolute, wholeSteps.steps);
    EXPECT_EQ(whole.position(), pieces.position());
}

TEST(SequencerCursor, WithoutCallbackOnlyMoves)
{
    SequencerCursor cursor;
    cursor.advance(0);
    EXPECT_EQ(cursor.position(), 0.0f);
    // Step 1 begins at offset 5512, which is the 5513th frame.
    cursor.advance(5513);
    EXPECT_GE(cursor.position(), 1.0f);
}
