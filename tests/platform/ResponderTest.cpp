// The scripted responder's queue and the text form of answers.
#include "platform/Answer.h"
#include "platform/Reset.h"
#include "platform/Responder.h"

#include <gtest/gtest.h>

using platform::Answer;
using platform::Responder;

namespace {

// Checks the queue of scripted answers that panels and alerts take in place of a user's, and the
// text form in which scripts write them. The queue is static, so Reset empties it around each
// test. Answers go in with enqueue and come out with next in the same order, until next returns no
// value.
class ResponderTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
};

TEST_F(ResponderTest, EmptyQueueGivesNothing)
{
    EXPECT_EQ(Responder::pending(), 0u);
    EXPECT_FALSE(Responder::next());
}

TEST_F(ResponderTest, AnswersComeFirstInFirstOut)
{
    Responder::enqueue(Answer::button(1));
    Responder::enqueue(Answer::path("/a b/c.app"));
    Responder::enqueue(Answer::cancel());
    EXPECT_EQ(Responder::pending(), 3u);
    EXPECT_EQ(Responder::next(), Answer::button(1));
    EXPECT_EQ(Responder::next(), Answer::path("/a b/c.app"));
    EXPECT_EQ(Responder::next(), Answer::cancel());
    EXPECT_FALSE(Responder::next());
}

TEST_F(ResponderTest, ParsesTheTextForm)
{
    struct Case {
        const char* text;
        std::optional<Answer> expected;
    };
    // A number after button is an index, other text a title. An unquoted path runs to the end of
    // the line, spaces included. A missing argument, an unclosed quote or a word after cancel
    // gives no answer.
    const Case cases[] = {
        {"button 2", Answer::button(2)},
        {"button \"Continue Anyway\"", Answer::button(std::string("Continue Anyway"))},
        {"button Cancel", Answer::button(std::string("Cancel"))},
        {"path /Applications/QuarkXPress 2016.app", Answer::path("/Applications/QuarkXPress 2016.app")},
        {"path \"/tmp/a \\\"b\\\"\"", Answer::path("/tmp/a \"b\"")},
        {"cancel", Answer::cancel()},
        {"  cancel  ", Answer::cancel()},
        {"button", std::nullopt},
        {"path", std::nullopt},
        {"press 1", std::nullopt},
        {"path \"unterminated", std::nullopt},
        {"cancel now", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answer::parse(c.text), c.expected) << c.text;
}

TEST_F(ResponderTest, DescribeRoundTrips)
{
    // Quotes, spaces and shell characters are the hard cases: describe must quote and escape them
    // so that parse returns an equal Answer.
    for (const Answer& answer : {Answer::button(0), Answer::button(std::string("Don't \"Save\"")),
             Answer::path("/x/y z;$(rm)"), Answer::cancel()})
        EXPECT_EQ(Answer::parse(answer.describe()), answer) << answer.describe();
}

TEST_F(ResponderTest, ResetClearsTheQueue)
{
    Responder::enqueue(Answer::button(0));
    platform::Reset();
    EXPECT_EQ(Responder::pending(), 0u);
}

}  // namespace
