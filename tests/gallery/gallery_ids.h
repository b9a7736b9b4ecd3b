// Ids of the gallery's dialogs and controls, shared by its .rc script and its code.
#define IDI_GALLERY 100
#define IDD_GALLERY 100
#define IDD_ABOUT 101
#define IDC_NAME 101
#define IDC_PATH 102
#define IDC_DRIVE 103
#define IDC_PROGRAMS 104
#define IDC_STATUS 105
#define IDC_SWATCH 106
#define IDC_ASK 107
#define IDM_ABOUT 100
