#pragma once
// Writes the compiled resources as a C++ source whose static initializer registers them
// with the window services when the program starts.

#include <string>
#include <vector>

#include "platform/user/resources.h"

namespace w16rc {

std::string EmitCpp(const std::string& sourceName, const std::vector<w16::DialogTemplate>& dialogs,
                    const std::vector<w16::IconResource>& icons);

}  // namespace w16rc
