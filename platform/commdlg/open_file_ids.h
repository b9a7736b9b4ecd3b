// The open-file dialog's template and control ids, shared by its .rc script and its code.
// The values are the platform's, so that scripts and programs that knew its dialog find
// the same controls.
#define IDD_OPEN_FILE 1536
#define IDC_DIR_PATH 1088
#define IDC_FILE_TYPES_LABEL 1089
#define IDC_FILE_NAME_LABEL 1090
#define IDC_DRIVES_LABEL 1091
#define IDC_FILE_LIST 1120
#define IDC_DIR_LIST 1121
#define IDC_FILE_TYPES 1136
#define IDC_DRIVES 1137
#define IDC_FILE_NAME 1152
