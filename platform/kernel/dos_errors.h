#pragma once
// The DOS error codes the file services give, and that WinExec gives below 32.

namespace w16 {

constexpr int ERROR_SUCCESS = 0;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr int ERROR_BAD_FORMAT = 11;
constexpr int ERROR_INVALID_ACCESS = 12;
constexpr int ERROR_INVALID_DRIVE = 15;
constexpr int ERROR_NO_MORE_FILES = 18;
constexpr int ERROR_NOT_READY = 21;

}  // namespace w16
