#pragma once
// The modeless copy dialog: the paths of the file being copied and the progress bar. Its
// Cancel only closes it; the copy goes on without it.

#include <cstdint>
#include <memory>

#include "installer/progress_bar.h"
#include "platform/framework/dialog_object.h"

class CopyProgressDialog : public w16::DialogObject {
 public:
  explicit CopyProgressDialog(w16::WindowObject* owner);
  // The bar goes first, then the dialog and its window.
  ~CopyProgressDialog() override;

  // Resets the bar for a fresh copy.
  void SetupWindow() override;
  bool IsOpen() const { return w16::IsWindow(Handle()); }

  void SetProgressRange(std::int16_t total) { progressBar->SetProgressRange(total); }
  void SetProgressPosition(std::int16_t done) { progressBar->SetProgressPosition(done); }

  std::unique_ptr<ProgressBar> progressBar;
};
