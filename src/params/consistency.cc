/*
 * Checks a parameter set against thirteen numbered consistency rules and reports the first one
 * violated, if any. Rule n's text sits at index n-1 of kRuleTexts, while Violates encodes the same
 * rule under case n, so the two must change together. TestRules asks FirstViolatedRule for the
 * number, takes its text from RuleTextOf and shows both in a message box.
 */
#include "params/consistency.h"

#include <array>

#include "params/error_code.h"

namespace seeker {

namespace {

using W = ValueWord;

// The rule texts as the user sees them; a two-line text has CR LF after
// its "and".
constexpr std::array<std::string_view, 13> kRuleTexts = {
    "(Alphabet=Extreme) and\r\n"
    "not((WordType=LongWords) and (WordChecking=FrameUsage))",
    "(JokerState=On) and\r\n"
    "not((WordChecking=FullWord) and (Alphabet=Conventional))",
    "(CompareMethod=SubString) and\r\n"
    "not(WordChecking=FullWord)",
    "(CompareMethod=Quantitative) and\r\n"
    "not((WordType=Normal) and (WordChecking=FullWord))",
    "(CompareMethod=Associative2) and\r\n"
    "not(WordType=Normal)",
    "(SeekingMethod=LastHit) and\r\n"
    "not((WordType=Normal) and (WordChecking=FullWord))",
    "(SeekingMethod=PredHit) and\r\n"
    "not((WordType=Normal) and (WordChecking=FullWord))",
    "((KeyMemo=KeyWord) or (SampleMemo=SampleWord)) and\r\n"
    "not (WordType=Normal)",
    "(HitPart=KeyHit) and not (WordType=Normal)",
    "(CollectionState=AntiKeyState) and\r\n"
    "not((WordType=Normal) and (WordChecking=FullWord) and "
    "(SeekingMethod=FirstHit) and (LabelPart=NoLabel) and "
    "(CollectionMode=WordMode))",
    "(CollectionMode=WordMode) and\r\n"
    "not((WordType=Normal) and (WordChecking=FullWord) and "
    "((SeekingMethod=FirstHit) (SeekingMethod=AllHits)))",
    "(InputChange=On) and not (WordType=Normal)",
    "(DistinctHits=On) and\r\n"
    "not((WordType=Normal) and (CollectionMode=WordMode))",
};

// Run at compile time; the static_assert stops the build if any rule text is longer than
// ShortText::kMax.
constexpr bool AllFitShortText() {
  for (std::string_view t : kRuleTexts) {
    if (t.size() > static_cast<size_t>(ShortText::kMax)) return false;
  }
  return true;
}
static_assert(AllFitShortText());

// True when rule n (1..13) is violated: its setting is in force and its
// condition does not hold.
bool Violates(const ParameterSet& p, int rule) {
  // These two tests occur in most of the rules, so they are worked out once.
  const bool normal = p.WordType == W::Normal;
  const bool full_word = p.WordChecking == W::FullWord;
  switch (rule) {
    // Rule 1 is kept only when an Extreme alphabet comes with LongWords checked by FrameUsage; any
    // other pairing with Extreme violates it.
    case 1:
      return p.Alphabet == W::Extreme &&
             !(p.WordType == W::LongWords && p.WordChecking == W::FrameUsage);
    case 2:
      return p.JokerState == W::On &&
             !(full_word && p.Alphabet == W::Conventional);
    case 3:
      return p.CompareMethod == W::SubString && !full_word;
    case 4:
      return p.CompareMethod == W::Quantitative && !(normal && full_word);
    case 5:
      return p.CompareMethod == W::Associative2 && !normal;
    case 6:
      return p.SeekingMethod == W::LastHit && !(normal && full_word);
    case 7:
      return p.SeekingMethod == W::PredHit && !(normal && full_word);
    case 8:
      return (p.KeyMemo == W::KeyWord || p.SampleMemo == W::SampleWord) &&
             !normal;
    case 9:
      return p.HitPart == W::KeyHit && !normal;
    // Rule 10 needs all five settings at once; for example, AntiKeyState with SeekingMethod
    // LastHit violates it even when the rest hold.
    case 10:
      return p.CollectionState == W::AntiKeyState &&
             !(normal && full_word && p.SeekingMethod == W::FirstHit &&
               p.LabelPart == W::NoLabel && p.CollectionMode == W::WordMode);
    case 11:
      // Either FirstHit or AllHits satisfies the seeking part of rule 11.
      return p.CollectionMode == W::WordMode &&
             !(normal && full_word &&
               (p.SeekingMethod == W::FirstHit ||
                p.SeekingMethod == W::AllHits));
    case 12:
      return p.InputChange == W::On && !normal;
    case 13:
      return p.DistinctHits == W::On &&
             !(normal && p.CollectionMode == W::WordMode);
    // A number outside 1..13 is never reported as violated.
    default:
      return false;
  }
}

}  // namespace

int FirstViolatedRule(const ParameterSet& params) {
  // Rules are tried in number order and the lowest wins. With JokerState On, Alphabet Extreme and
  // WordType Normal, rule 1 is returned and rule 2 is never reached.
  for (int rule = 1; rule <= static_cast<int>(kRuleTexts.size()); ++rule) {
    if (Violates(params, rule)) return rule;
  }
  // Zero means no rule is violated.
  return 0;
}

std::string_view RuleTextOf(int rule) {
  // An out-of-range number, including the 0 that means no violation, gives an empty text.
  if (rule < 1 || rule > static_cast<int>(kRuleTexts.size())) return {};
  return kRuleTexts[static_cast<size_t>(rule - 1)];
}

bool TestRules(const ParameterSet& params, MessageBuffer& messages,
               Platform& host) {
  int rule = FirstViolatedRule(params);
  // When no rule is violated, nothing is shown and false is returned.
  if (rule == 0) return false;
  // The message line, an empty line, then the rule on one or two lines;
  // unlike an error report, the box has no heading.
  messages.AppendText(ErrorMessage(kContradiction));
  messages.AppendLine("");
  messages.AppendLine("");
  messages.AppendText(RuleTextOf(rule));
  // The box carries the title "Error Message", while the text inside has no heading.
  messages.ShowMessageBox(host, "Error Message");
  return true;
}

}  // namespace seeker
