#include "display/x_server.h"

namespace display_test {

XServer::XServer() {
  // -displayfd makes the server pick a free display and print its number when it accepts
  // connections, so no test waits on a guess.
  server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
  if (!server_->Started()) return;
  if (auto number = server_->ReadLine(15000); number && !number->empty()) display_ = ":" + *number;
}

}  // namespace display_test
