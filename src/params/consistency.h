// The thirteen consistency rules between settings, tested in order after
// the parameter file has been read; the first violated rule is shown in one
// "Error Message" box.
#ifndef SEEKER_PARAMS_CONSISTENCY_H_
#define SEEKER_PARAMS_CONSISTENCY_H_

#include <string_view>

#include "params/parameter_set.h"
#include "platform/platform.h"
#include "text/message_buffer.h"

namespace seeker {

// The number (1..13) of the first rule the settings violate, or 0.
int FirstViolatedRule(const ParameterSet& params);

// The text of rule n (1..13), two-line texts with CR LF between the lines.
std::string_view RuleTextOf(int rule);

// Tests the rules; on a violation shows the box with the rule's text and
// returns true.
bool TestRules(const ParameterSet& params, MessageBuffer& messages,
               Platform& host);

}  // namespace seeker

#endif  // SEEKER_PARAMS_CONSISTENCY_H_
