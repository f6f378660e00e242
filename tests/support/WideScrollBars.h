#pragma once
// The application's style with scroll bars extent pixels wide, as a larger
// font DPI makes Fusion's (21 at 144 dpi, 28 at 192), while the object lives.
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

class TWideScrollBars {
 public:
  explicit TWideScrollBars(int extent) : Base(QApplication::style()->name()) {
    QApplication::setStyle(new TStyle(Base, extent));
  }
  ~TWideScrollBars() { QApplication::setStyle(Base); }

 private:
  class TStyle : public QProxyStyle {
   public:
    TStyle(const QString& base, int extent) : QProxyStyle(QStyleFactory::create(base)), Extent(extent) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
      return metric == PM_ScrollBarExtent ? Extent : QProxyStyle::pixelMetric(metric, option, widget);
    }
    const int Extent;
  };
  const QString Base;
};
