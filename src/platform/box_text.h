// The text form of a message box, for a box that is written to a stream
// instead of being shown in a window: "[caption]", the text in UTF-8 with
// its CR LF line ends as plain line breaks, and the single "[OK]" button.
// Both system builds write captured boxes in this one form.
#ifndef SEEKER_PLATFORM_BOX_TEXT_H_
#define SEEKER_PLATFORM_BOX_TEXT_H_

#include <string>
#include <string_view>

namespace seeker {

// Turns the CR LF line ends of a box text into plain line breaks; a CR that
// is not followed by LF stays.
std::string BoxLines(std::string_view text);

// "[caption]\n" + text (Windows-1250 to UTF-8, CR LF to "\n") + "\n[OK]\n".
std::string BoxText(std::string_view caption, std::string_view text);

}  // namespace seeker

#endif  // SEEKER_PLATFORM_BOX_TEXT_H_
