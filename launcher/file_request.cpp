#include "launcher/file_request.h"

void BrowseForCommand(w16::WindowObject&) {}
