// Resource and control ids of Tuvo, shared by its resource script and its code.
#pragma once

#define IDI_TUVO 100

#define IDD_REGISTER 100
#define IDD_ABOUT 101
#define IDD_FIRST_RUN 102
#define IDD_LAUNCHING 103
#define IDD_CHOOSE 104

#define IDOK 1
#define IDCANCEL 2
#define IDC_COMMAND 101
#define IDC_SELECT 102
#define IDC_TITLE 103
#define IDC_DRIVE_PROMPT 104
#define IDC_HELP 999
#define IDC_LIST 1000

#define IDM_ABOUT 100
