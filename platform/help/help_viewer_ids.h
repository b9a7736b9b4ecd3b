// Ids of the help viewer's dialog, shared by its resource script and its code.
#pragma once

#define IDD_HELP_VIEWER 1800
#define IDC_HELP_TOPICS 1801
#define IDC_HELP_TITLE 1802
#define IDC_HELP_TEXT 1803
