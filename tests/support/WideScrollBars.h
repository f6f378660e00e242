#pragma once
// The application's style with scroll bars of another width, as a larger font
// DPI makes Fusion's (21 pixels at 144 dpi, 28 at 192), for as long as the
// object lives. Windows made meanwhile take it; the style of before comes back.
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

class TScrollBarStyle : public QProxyStyle {
 public:
  TScrollBarStyle(const QString& base, int extent) : QProxyStyle(QStyleFactory::create(base)), Extent(extent) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_ScrollBarExtent ? Extent : QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  const int Extent;
};

class TWideScrollBars {
 public:
  explicit TWideScrollBars(int extent) : Base(QApplication::style()->name()) {
    QApplication::setStyle(new TScrollBarStyle(Base, extent));
  }
  ~TWideScrollBars() { QApplication::setStyle(Base); }
  TWideScrollBars(const TWideScrollBars&) = delete;
  TWideScrollBars& operator=(const TWideScrollBars&) = delete;

 private:
  const QString Base;
};
