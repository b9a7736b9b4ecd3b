#pragma once
// The comma tokenizer with its one process-wide cursor.
//
// NextToken(text, ',') cuts the text in place (the separator becomes NUL) and returns its
// first field; NextToken(nullptr, ',') returns the following fields, then nullptr. Empty
// fields are returned as empty texts. A tokenizing loop must not call anything that
// tokenizes, because the cursor is shared.

char* NextToken(char* text, char separator);
