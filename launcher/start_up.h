#pragma once
// What every instance of the launcher does once, before any window exists: read the
// options, find the settings file and the CD drive, check that the drive holds a disc,
// identify the disc, load its entries and decide the start mode.

#include <string>
#include <string_view>

#include "launcher/launcher_state.h"

// Makes the drive's root the current drive and directory: false when the drive cannot be
// selected or its root cannot be entered (no disc, no such drive).
bool ProbeDrive(std::string_view cdDrive);

// The disc in the current drive: its volume label in 8.3 form, else the name of the first
// entry of its root, else the empty text. ANSI.
std::string IdentifyDisc();

enum class StartUpOutcome { ShowDialog, NoDisc };

// Runs the start-up into the state. NoDisc: the drive was empty; the message has been
// shown, the launcher restarted on Retry, and a quit request posted.
StartUpOutcome RunStartUp(LauncherState& state);
