#pragma once
// What a menu entry runs for an item: a program through w16 in this root, or a document
// with the desktop's opener.

#include <string>
#include <string_view>
#include <vector>

#include "platform/progman/program_group.h"

namespace w16::progman {

// The first word of a command line: the program.
std::string ProgramWord(std::string_view commandLine);

// Notes in the item the file its command line's program names now (its host path, and its
// DOS name in its own folder); a command line that names no file is left to be found when
// the entry runs.
void ResolveItemProgram(ProgramItem& item);

// The words of the entry's command. A program runs through w16 (the third word) in its own
// folder, found there by the name it had when the item was added; any other file is a
// document for the opener (`document` set).
std::vector<std::string> ItemCommand(const ProgramItem& item, bool& document);

}  // namespace w16::progman
