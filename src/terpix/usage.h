// What `terpix --help` and `terpix --version` print.
#ifndef SEEKER_TERPIX_USAGE_H_
#define SEEKER_TERPIX_USAGE_H_

#include <string>
#include <string_view>

namespace seeker::terpix {

// The usage text, lines ended by "\n"; `limit` is the default limit.
std::string HelpText(int limit);
std::string VersionText();

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_USAGE_H_
