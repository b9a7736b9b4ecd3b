#pragma once
// Looking a program name up in the host's PATH, as a shell would.

#include <string>
#include <string_view>

namespace w16 {

// The first folder of PATH (default "/usr/local/bin:/usr/bin:/bin") holding an executable
// regular file of exactly that name, joined with it, links not followed; empty when none.
std::string SearchHostPath(std::string_view name);

// The same search without regard to case (an 8.3 name or alias, or a long name), so that
// a DOS command line finds a host program; empty when none.
std::string SearchHostPathNoCase(std::string_view ansiName);

}  // namespace w16
