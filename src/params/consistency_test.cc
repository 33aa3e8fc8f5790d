/*
 * Checks the consistency rules through their public entry points: each case builds a ParameterSet
 * from a "Name=Value;..." string applied to the defaults, then compares the number of the first
 * violated rule, the rule's text and the single box that TestRules shows. The rule table pins down
 * the order of the rules: several cases break more than one rule, and only the lowest number may
 * be reported. The box table has one case per rule, 1 to 13, so every rule text is checked once as
 * the user sees it.
 */
#include "params/consistency.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "params/parameter_file.h"
#include "testutil.h"

namespace seeker {
namespace {

// Applies "Name=Value;Name=Value" to the defaults.
ParameterSet SettingsOf(std::string_view assignments) {
  // Starts from the defaults, so the empty string yields the plain default settings and only the
  // named parameters differ from them.
  ParameterSet params;
  // ParseAssignment marks each parameter it sets in these flags; the test never reads them, but
  // the parser needs them, zeroed.
  SeenFlags seen = {};
  while (!assignments.empty()) {
    size_t end = assignments.find(';');
    // With no ';' left, end is npos and substr takes the whole rest, which is the last assignment.
    std::string_view one = assignments.substr(0, end);
    // A misspelt name or value in a case fails here instead of silently leaving that parameter at
    // its default and testing the wrong settings.
    EXPECT_EQ(kOk, ParseAssignment(one, params, seen)) << one;
    // Stops after the last piece, because remove_prefix(npos + 1) would wrap to zero and loop
    // forever.
    if (end == std::string_view::npos) break;
    assignments.remove_prefix(end + 1);
  }
  return params;
}

struct RuleCase {
  const char* settings;
  int rule;  // the first violated rule, 0 for none
};

// Cases with several violated rules check the order: with DistinctHits=On, CollectionMode=WordMode
// and LongWords set, rule 11 (which also needs WordType=Normal) comes before rule 13, so 11 is
// expected.
constexpr RuleCase kRuleCases[] = {
    {"", 0},
    // 1: Extreme only for long words in frames.
    {"Alphabet=Extreme", 1},
    {"Alphabet=Extreme;WordType=LongWords", 1},
    {"Alphabet=Extreme;WordChecking=FrameUsage", 1},
    {"Alphabet=Extreme;WordType=LongWords;WordChecking=FrameUsage;"
     "CompareMethod=Associative;KeyMemo=KeyFileName",
     0},
    // 2: jokers only for full conventional words.
    {"JokerState=On", 0},
    {"JokerState=On;Alphabet=Extended", 2},
    {"JokerState=On;WordChecking=FrameUsage", 2},
    // 3
    {"CompareMethod=SubString", 0},
    {"CompareMethod=SubString;WordChecking=FrameUsage", 3},
    // Rules 3, 8 and 12 all violated: the first one counts.
    {"CompareMethod=SubString;WordChecking=FrameUsage;InputChange=On;"
     "WordType=LongWords",
     3},
    // 4
    {"CompareMethod=Quantitative", 0},
    {"CompareMethod=Quantitative;WordChecking=FrameUsage", 4},
    {"CompareMethod=Quantitative;WordType=LongWords", 4},
    // 5: the default method with long words.
    {"WordType=LongWords", 5},
    {"CompareMethod=Associative2;WordChecking=FrameUsage", 0},
    // 6, 7
    {"SeekingMethod=LastHit", 0},
    {"SeekingMethod=LastHit;WordChecking=FrameUsage", 6},
    {"SeekingMethod=LastHit;WordType=LongWords;CompareMethod=Associative", 6},
    {"SeekingMethod=PredHit", 0},
    {"SeekingMethod=PredHit;WordChecking=FrameUsage", 7},
    // 8: the default KeyMemo with long words.
    {"WordType=LongWords;CompareMethod=Associative", 8},
    {"WordType=LongWords;CompareMethod=Associative;KeyMemo=KeyFileName;"
     "SampleMemo=SampleWord",
     8},
    {"WordType=LongWords;CompareMethod=Associative;KeyMemo=KeyFileName", 0},
    // 9
    {"HitPart=KeyHit", 0},
    {"WordType=LongWords;CompareMethod=Associative;KeyMemo=KeyFileName;"
     "HitPart=KeyHit",
     9},
    // 10: every condition must hold.
    {"CollectionState=AntiKeyState", 10},
    {"CollectionState=AntiKeyState;SeekingMethod=FirstHit;LabelPart=NoLabel;"
     "CollectionMode=WordMode",
     0},
    {"CollectionState=AntiKeyState;SeekingMethod=FirstHit;LabelPart=NoLabel",
     10},
    {"CollectionState=AntiKeyState;SeekingMethod=FirstHit;"
     "CollectionMode=WordMode",
     10},
    {"CollectionState=AntiKeyState;LabelPart=NoLabel;CollectionMode=WordMode",
     10},
    {"CollectionState=AntiKeyState;SeekingMethod=FirstHit;LabelPart=NoLabel;"
     "CollectionMode=WordMode;WordChecking=FrameUsage",
     10},
    // 11: WordMode with FirstHit or AllHits only.
    {"CollectionMode=WordMode", 0},
    {"CollectionMode=WordMode;SeekingMethod=FirstHit", 0},
    {"CollectionMode=WordMode;SeekingMethod=NextHit", 11},
    {"CollectionMode=WordMode;SeekingMethod=LastHit", 11},
    {"CollectionMode=WordMode;WordChecking=FrameUsage", 11},
    // 12
    {"InputChange=On", 0},
    {"InputChange=On;WordType=LongWords;CompareMethod=Associative;"
     "KeyMemo=KeyFileName",
     12},
    // 13
    {"DistinctHits=On", 13},
    {"DistinctHits=On;CollectionMode=WordMode", 0},
    {"DistinctHits=On;CollectionMode=WordMode;WordType=LongWords;"
     "CompareMethod=Associative;KeyMemo=KeyFileName",
     11},
    {"DistinctHits=On;WordType=LongWords;CompareMethod=Associative;"
     "KeyMemo=KeyFileName",
     13},
};

TEST(FirstViolatedRule, Table) {
  for (const RuleCase& c : kRuleCases) {
    // Puts the settings string into any failure message, since all the cases share one test.
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(c.rule, FirstViolatedRule(SettingsOf(c.settings)));
  }
}

// The box texts, written out as the user reads them.
constexpr std::string_view kContradictionLine =
    ">> Elentmond\xE1"
    "s a param\xE9"
    "terek k\xF6"
    "z\xF6"
    "tt...";

struct BoxCase {
  const char* settings;
  int rule;
  const char* text;
};

// One case per rule; the texts use CR LF where the box breaks the line, and rules 9 and 12 stay on
// one line.
constexpr BoxCase kBoxCases[] = {
    {"Alphabet=Extreme", 1,
     "(Alphabet=Extreme) and\r\n"
     "not((WordType=LongWords) and (WordChecking=FrameUsage))"},
    {"JokerState=On;Alphabet=Extended", 2,
     "(JokerState=On) and\r\n"
     "not((WordChecking=FullWord) and (Alphabet=Conventional))"},
    {"CompareMethod=SubString;WordChecking=FrameUsage", 3,
     "(CompareMethod=SubString) and\r\nnot(WordChecking=FullWord)"},
    {"CompareMethod=Quantitative;WordType=LongWords", 4,
     "(CompareMethod=Quantitative) and\r\n"
     "not((WordType=Normal) and (WordChecking=FullWord))"},
    {"WordType=LongWords", 5,
     "(CompareMethod=Associative2) and\r\nnot(WordType=Normal)"},
    {"SeekingMethod=LastHit;WordChecking=FrameUsage", 6,
     "(SeekingMethod=LastHit) and\r\n"
     "not((WordType=Normal) and (WordChecking=FullWord))"},
    {"SeekingMethod=PredHit;WordChecking=FrameUsage", 7,
     "(SeekingMethod=PredHit) and\r\n"
     "not((WordType=Normal) and (WordChecking=FullWord))"},
    {"WordType=LongWords;CompareMethod=Associative", 8,
     "((KeyMemo=KeyWord) or (SampleMemo=SampleWord)) and\r\n"
     "not (WordType=Normal)"},
    {"WordType=LongWords;CompareMethod=Associative;KeyMemo=KeyFileName;"
     "HitPart=KeyHit",
     9, "(HitPart=KeyHit) and not (WordType=Normal)"},
    {"CollectionState=AntiKeyState", 10,
     "(CollectionState=AntiKeyState) and\r\n"
     "not((WordType=Normal) and (WordChecking=FullWord) and "
     "(SeekingMethod=FirstHit) and (LabelPart=NoLabel) and "
     "(CollectionMode=WordMode))"},
    {"CollectionMode=WordMode;SeekingMethod=NextHit", 11,
     "(CollectionMode=WordMode) and\r\n"
     "not((WordType=Normal) and (WordChecking=FullWord) and "
     "((SeekingMethod=FirstHit) (SeekingMethod=AllHits)))"},
    {"InputChange=On;WordType=LongWords;CompareMethod=Associative;"
     "KeyMemo=KeyFileName",
     12, "(InputChange=On) and not (WordType=Normal)"},
    {"DistinctHits=On", 13,
     "(DistinctHits=On) and\r\n"
     "not((WordType=Normal) and (CollectionMode=WordMode))"},
};

TEST(TestRules, ShowsTheFirstViolatedRuleInOneBox) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.settings);
    // A fresh host and buffer for each case, so the count of boxes below belongs to this case
    // alone.
    FakePlatform host;
    MessageBuffer messages;
    ParameterSet params = SettingsOf(c.settings);
    // Guards the case itself: a box case whose settings do not break the expected rule first would
    // compare the wrong text.
    EXPECT_EQ(c.rule, FirstViolatedRule(params));
    EXPECT_EQ(c.text, RuleTextOf(c.rule));
    EXPECT_TRUE(TestRules(params, messages, host));
    // ASSERT ends the whole test on a wrong count, so boxes[0] is never read from an empty list.
    ASSERT_EQ(1u, host.boxes.size());
    EXPECT_EQ("Error Message", host.boxes[0].caption);
    // The box body is the contradiction line, one empty line (two CR LF) and then the rule's text.
    EXPECT_EQ(std::string(kContradictionLine) + "\r\n\r\n" + c.text,
              host.boxes[0].text);
    // The violation is reported only through the box; nothing is added to the message buffer.
    EXPECT_TRUE(messages.empty());
  }
}

TEST(TestRules, SettingsWithoutContradictionShowNothing) {
  FakePlatform host;
  MessageBuffer messages;
  // The defaults break no rule, so TestRules returns false and shows no box.
  EXPECT_FALSE(TestRules(ParameterSet{}, messages, host));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(messages.empty());
}

TEST(RuleTextOf, OutsideTheRulesIsEmpty) {
  // 0, the "no violation" answer of FirstViolatedRule, has no text, like any number outside 1 to
  // 13.
  EXPECT_TRUE(RuleTextOf(0).empty());
  EXPECT_TRUE(RuleTextOf(14).empty());
  EXPECT_TRUE(RuleTextOf(-1).empty());
}

}  // namespace
}  // namespace seeker
