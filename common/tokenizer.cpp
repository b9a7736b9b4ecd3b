/*
 * Splits text in place, keeping the start of the remainder in a static cursor between calls.
 */
#include "common/tokenizer.h"

#include <cstring>

namespace {
char* cursor = nullptr;
}

char* NextToken(char* text, char separator) {
  if (text == nullptr) text = cursor;
  if (text != nullptr) {
    char* sep = std::strchr(text, separator);
    // Given a NUL separator, strchr finds the terminator, and stepping past it would leave the
    // text.
    if (sep != nullptr && separator != '\0') {
      *sep = '\0';
      cursor = sep + 1;
    } else {
      cursor = nullptr;
    }
  }
  return text;
}
