// A setting whose values are value words: each parameter takes only its
// own words (SeekingMethod FirstHit .. AllHits, CollectionMode WordMode or
// LineMode, ...), which lie together in ValueWord. The setting reads as a
// ValueWord (comparisons, switch, functions that take a ValueWord), but it
// is given a word in one of two ways only:
// - a word written in the code, checked while compiling:
//   `p.SeekingMethod = ValueWord::AllHits` compiles,
//   `p.SeekingMethod = ValueWord::LineMode` does not;
// - one of two words written in the code, by a condition known at run
//   time: `p.JokerState = Either<ValueWord::On, ValueWord::Off>(joker)`,
//   both words checked while compiling;
// - a word known only at run time (read from the parameter file, taken
//   from a table), through Of or SetWord, which say when it is not one of
//   the setting's words.
#ifndef SEEKER_PARAMS_WORD_SETTING_H_
#define SEEKER_PARAMS_WORD_SETTING_H_

#include <optional>
#include <type_traits>

#include "text/value_word.h"

namespace seeker {

// Not constexpr: a constant word that is not one of a setting's values
// calls it while compiling, which stops the build and names it.
inline void NotAValueOfThisParameter() {}

// The first word when the condition holds, else the second.
template <ValueWord IfTrue, ValueWord IfFalse>
struct Either {
  constexpr explicit Either(bool condition) : Condition(condition) {}
  bool Condition;
};

template <ValueWord First, ValueWord Last>
class WordSetting {
 public:
  static constexpr ValueWord kFirst = First;
  static constexpr ValueWord kLast = Last;

  static constexpr bool Admits(ValueWord word) {
    return word >= First && word <= Last;
  }

  // A word written in the code: checked while compiling.
  consteval WordSetting(ValueWord word) : word_(word) {
    if (!Admits(word)) NotAValueOfThisParameter();
  }

  // One of two words, both checked while compiling.
  template <ValueWord IfTrue, ValueWord IfFalse>
  requires(Admits(IfTrue) && Admits(IfFalse)) constexpr WordSetting(
      Either<IfTrue, IfFalse> choice)
      : word_(choice.Condition ? IfTrue : IfFalse) {}

  // A word known only at run time; nullopt when it is not one of the
  // setting's words.
  static constexpr std::optional<WordSetting> Of(ValueWord word) {
    if (!Admits(word)) return std::nullopt;
    return WordSetting(Checked{}, word);
  }

  constexpr operator ValueWord() const { return word_; }

 private:
  struct Checked {};
  constexpr WordSetting(Checked, ValueWord word) : word_(word) {}

  ValueWord word_;
};

// Sets the setting to a word known only at run time: false, and the
// setting kept, when the word is not one of its values.
template <ValueWord First, ValueWord Last>
[[nodiscard]] constexpr bool SetWord(WordSetting<First, Last>& setting,
                                     ValueWord word) {
  const auto checked = WordSetting<First, Last>::Of(word);
  if (checked) setting = *checked;
  return checked.has_value();
}

// Whether the constant word converts to the setting (and so may be
// assigned to it): the conversion must be a constant, which it is not for
// a word outside the setting's values.
template <typename Setting, ValueWord Word>
concept TakesWord = requires {
  typename std::integral_constant<ValueWord, Setting(Word)>;
};

}  // namespace seeker

#endif  // SEEKER_PARAMS_WORD_SETTING_H_
