#pragma once

#include <cstdint>

#include "launcher/launcher_state.h"

// No entries or /E: register; one entry or /R: launch; otherwise choose.
StartMode DecideStartMode(std::int16_t entryCount, bool editRequested, bool launchRequested);
