#pragma once
// The `start` and `exit` events of every process linked with w16, and the start of the
// script player; run once before main.

namespace w16 {

void AnnounceProcess();

}  // namespace w16
