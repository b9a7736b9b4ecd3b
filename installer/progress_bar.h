#pragma once
// The copy dialog's "ProgBar" control: a sunken box that fills from the left in the bar
// colour and shows the percentage done, centred, in the bar colour over the empty part and
// in the window colour over the filled part.

#include <cstdint>

#include "installer/template_control.h"
#include "platform/gdi/gdi.h"

inline constexpr char kProgressBarClass[] = "ProgBar";

class ProgressBar : public TemplateControl {
 public:
  // Registers "ProgBar" unless the program has it already; the window comes from the
  // parent's dialog template and binds at its first message.
  ProgressBar(w16::WindowObject* parent, int controlId);

  std::string ClassName() const override;
  void GetWindowClass(w16::WNDCLASS& wc) override;

  // Clear the amounts without repainting: the painted percentage stays.
  void ResetProgress();
  void SetProgressRange(std::int16_t total);
  // Recomputes the percentage and asks for a repaint of the client area.
  void SetProgressPosition(std::int16_t done);

  std::int16_t Percent() const { return percent_; }

 private:
  double done_ = 0;
  double total_ = 0;
  std::int16_t percent_ = 0;
};

// done / total x 100, divided first and then multiplied, to the nearest integer with
// halves to even; 0 when total is not above 0. Not clamped at 100.
std::int16_t ProgressPercent(double done, double total);

// How many pixels of a client `width` wide are filled at `percent`: in proportion, from
// none at 0 % (or below) to the whole width at 100 % (or above).
std::int32_t ProgressFillWidth(std::int32_t width, std::int16_t percent);

// What the control paints: the client area `client` (its DC's own coordinates) with the
// percentage, and the sunken edge over the whole window of a client `client`.
void PaintProgressClient(w16::HDC dc, const w16::RECT& client, std::int16_t percent);
void PaintProgressEdge(w16::HDC windowDc, const w16::RECT& client);
