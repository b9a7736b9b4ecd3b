// Resource and control ids of Setup, shared by its resource script and its code.
#pragma once

#define IDI_SETUP 100

#define IDD_SETUP 100
#define IDD_COPYING 102

#define IDOK 1
#define IDCANCEL 2
#define IDC_SETUP 101
#define IDC_WELCOME 102
#define IDC_DESTDIR 103
#define IDC_PROMPT 104

#define IDC_FROM 104
#define IDC_TO 105
#define IDC_PROGRESS 110
