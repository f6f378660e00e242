#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>

// The bottom of a window into which the watch window docks: the panel
// "pnlAppend" below the window's content and a splitter above it, hidden
// while nothing is docked. Only a window named "frmWatchList" docks. The
// docked window takes its room from the content down to the content's
// minimum; beyond that the host, whose minimum follows, grows by what the
// docked window takes (an MDI child moving up as far as it needs to stay in
// its area), and gives it back when the window undocks. A maximised host
// cannot grow: its splitter stops where the content reaches its minimum. The
// CPU and source windows each hold one.
class TDockSite : public QWidget {
 public:
  static constexpr int DockedHeight = 80;
  static constexpr int MaxDockHeight = 200;
  static constexpr int EmptyHeight = 20;

  // splitterName names the splitter, as the host's form calls it.
  TDockSite(QWidget* content, const QString& splitterName, QWidget* parent = nullptr);
  ~TDockSite() override;

  QWidget* Panel() const { return FPanel; }
  QWidget* Splitter() const { return FSplitter; }
  QWidget* DockedControl() const { return FDockedControl; }
  int DockHeight() const { return FDockHeight; }
  // How much taller the host is, in its normal state, for what is or was
  // docked.
  int Grown() const { return FGrown; }

  // Whether client may dock here; the influence rectangle grows upwards by
  // the docked height, so the site reacts before the mouse reaches the panel.
  bool GetSiteInfo(const QWidget* client, QRect& influence) const;
  void DockDrop(QWidget* client);
  // The docked window floats again at its last floating place, moved to pos
  // when one is given.
  void UnDock(const QPoint* pos = nullptr);
  // Undocks and closes the docked window, so that it closes as a window of
  // its own does.
  void CloseDocked();
  // The splitter asks for a new height of the docked window; it stops at 200.
  void SplitterResize(int size);

  // The site whose influence rectangle holds the global point and that
  // accepts client; null when none does.
  static TDockSite* At(const QWidget* client, const QPoint& global);
  // Docks client into the site at the global point; false when none takes
  // it. A dock client calls it when it is dropped.
  static bool DockAt(QWidget* client, const QPoint& global);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the docked window back its floating parent and place, unshown.
  QWidget* Detach();
  // The panel takes height; the host grows when its content would go below
  // its minimum.
  void SetPanelHeight(int height);
  // Counts what the host grows by for the docked window, and keeps a child
  // window that grew within its area's reach.
  void HostResized(const QSize& size);
  // The host shrinks by what it grew by for a window docked before, once it
  // is in its normal state.
  void GiveBackGrowth();

  QWidget* FSplitter;
  QWidget* FPanel;
  QPointer<QWidget> FDockedControl;
  QPointer<QWidget> FFloatingParent;
  Qt::WindowFlags FFloatingFlags;
  QRect FFloatingGeometry;
  int FDockHeight = 0;
  int FGrown = 0;
  // The host's height in its normal state, once known.
  int FNormalHeight = -1;
};
