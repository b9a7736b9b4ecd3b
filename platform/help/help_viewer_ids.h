// Ids of the help window and its Search dialog, shared by their resource script and code.
#pragma once

#define IDD_HELP_VIEWER 1800
#define IDC_HELP_CONTENTS 1801
#define IDC_HELP_SEARCH 1802
#define IDC_HELP_BACK 1803
#define IDC_HELP_TEXT 1804
#define IDC_HELP_MENU_FILE 1805
#define IDC_HELP_MENU_HELP 1806

#define IDM_HELP_EXIT 1820
#define IDM_HELP_CONTENTS 1821
#define IDM_HELP_SEARCH 1822
#define IDM_HELP_ABOUT 1823

#define IDD_HELP_SEARCH 1810
#define IDC_SEARCH_WORD 1811
#define IDC_SEARCH_WORDS 1812
#define IDC_SEARCH_SHOW 1813
#define IDC_SEARCH_TOPICS 1814
