/*
 * Measures the contrast of colours by relative luminance and finds the least change to a colour
 * that keeps it readable against one or more backgrounds.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
  // Undoes the sRGB transfer curve, so the channel (0 to 1) becomes linear light before it is
  // weighted.
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

double LeastContrast(const QColor& ink, std::span<const QColor> grounds) {
  // Starts at 21, the highest ratio there is, so an empty ground list counts as fully legible.
  double least = 21.0;
  for (const QColor& ground : grounds) least = std::min(least, ContrastRatio(ink, ground));
  return least;
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  // Rounds each channel to the nearest integer; mixing 200 toward 0 at share 0.5 gives 100.
  const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double one = Luminance(a);
  const double other = Luminance(b);
  return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor LegibleShade(const QColor& ink, std::span<const QColor> grounds, double wanted) {
  if (LeastContrast(ink, grounds) >= LegibleContrast) return ink;
  constexpr int Steps = 64;
  const QColor ends[] = {Qt::black, Qt::white};
  // Each step moves a further 1/64 of the way. Black is tried before white at each step, so the
  // smaller change wins and black wins a tie.
  for (int step = 1; step <= Steps; ++step)
    for (const QColor& end : ends) {
      const QColor shade = Mixed(ink, end, static_cast<double>(step) / Steps);
      if (LeastContrast(shade, grounds) >= wanted) return shade;
    }
  // If no mix reaches wanted, black or white is returned, whichever contrasts more; on a tie,
  // black.
  return LeastContrast(ends[0], grounds) >= LeastContrast(ends[1], grounds) ? ends[0] : ends[1];
}
