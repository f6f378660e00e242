#include "DockSite.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "WindowMinimum.h"
#include "WindowReach.h"

namespace {

constexpr int SplitterWidth = 3;

// Maximised, minimised or full screen, a window takes the size its area or
// the window manager gives it.
bool TakesGivenSize(const QWidget& window) {
  return window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

std::vector<TDockSite*>& Sites() {
  static std::vector<TDockSite*> sites;
  return sites;
}

// A horizontal bar that reports how far it is dragged up.
class TSplitterBar : public QWidget {
 public:
  std::function<void(int up)> OnDrag;

  TSplitterBar() {
    setFixedHeight(SplitterWidth);
    setCursor(Qt::SplitVCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { FStart = event->globalPosition().toPoint().y(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    const int y = event->globalPosition().toPoint().y();
    if (OnDrag) OnDrag(FStart - y);
    FStart = y;
  }

 private:
  int FStart = 0;
};

}  // namespace

TDockSite::TDockSite(QWidget* content, const QString& splitterName, QWidget* parent)
    : QWidget(parent), FPanel(new QWidget) {
  setObjectName(QStringLiteral("DockSite"));
  auto* bar = new TSplitterBar;
  bar->OnDrag = [this](int up) { SplitterResize(FDockHeight + up); };
  FSplitter = bar;
  FSplitter->setObjectName(splitterName);
  FSplitter->hide();
  FPanel->setObjectName(QStringLiteral("pnlAppend"));
  FPanel->setFixedHeight(EmptyHeight);
  auto* panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content, 1);
  layout->addWidget(FSplitter);
  layout->addWidget(FPanel);
  if (parent) parent->installEventFilter(this);
  Sites().push_back(this);
}

TDockSite::~TDockSite() { std::erase(Sites(), this); }

bool TDockSite::GetSiteInfo(const QWidget* client, QRect& influence) const {
  influence.setTop(influence.top() - DockedHeight);
  return client && client->objectName() == QLatin1String("frmWatchList");
}

void TDockSite::DockDrop(QWidget* client) {
  if (!client || FDockedControl) return;
  FFloatingParent = client->parentWidget();
  FFloatingFlags = client->windowFlags();
  FFloatingGeometry = client->geometry();
  FDockHeight = DockedHeight;
  FPanel->layout()->addWidget(client);
  client->setWindowFlags(Qt::Widget);
  client->show();
  FSplitter->show();
  FDockedControl = client;
  SetPanelHeight(FDockHeight);
}

void TDockSite::SplitterResize(int size) {
  if (!FDockedControl) return;
  int height = std::clamp(size, DockedHeight, MaxDockHeight);
  // Such a host cannot grow: the content gives what it has above its minimum.
  if (const QWidget* host = parentWidget(); host && TakesGivenSize(*host)) {
    const int spare = this->height() - minimumSizeHint().height();
    height = std::min(height, FDockHeight + std::max(0, spare));
  }
  FDockHeight = height;
  SetPanelHeight(FDockHeight);
}

void TDockSite::SetPanelHeight(int height) {
  FPanel->setFixedHeight(height);
  updateGeometry();
  // The host's minimum follows at once; a host below it grows.
  if (QWidget* host = parentWidget()) RefitMinimum(*host);
}

bool TDockSite::event(QEvent* event) {
  // A form sets its content after making it.
  if (event->type() == QEvent::ParentChange && parentWidget()) parentWidget()->installEventFilter(this);
  return QWidget::event(event);
}

bool TDockSite::eventFilter(QObject* watched, QEvent* event) {
  // A host leaving the maximised state may have taken its normal size before
  // it says so.
  QWidget* host = parentWidget();
  if (watched == host && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
    HostResized(host->size());
  return QWidget::eventFilter(watched, event);
}

void TDockSite::HostResized(const QSize& size) {
  // The height of the host's normal state is the one it comes back to.
  QWidget* host = parentWidget();
  if (TakesGivenSize(*host)) return;
  const int before = FNormalHeight;
  FNormalHeight = size.height();
  if (!FDockedControl) {
    GiveBackGrowth();
    return;
  }
  // Only what the host grows by to reach its minimum is for the docked
  // window: the user makes it no smaller than that.
  if (before < 0 || size.height() <= before || size.height() != host->minimumHeight()) return;
  FGrown += size.height() - before;
  auto* child = qobject_cast<QMdiSubWindow*>(host);
  if (child && child->mdiArea())
    child->move(GeometryInReach(child->pos(), child->size(), child->mdiArea()->viewport()->rect(), *child).topLeft());
}

void TDockSite::GiveBackGrowth() {
  QWidget* host = parentWidget();
  if (!host || FGrown == 0 || TakesGivenSize(*host)) return;
  const int grown = std::exchange(FGrown, 0);
  host->resize(host->width(), host->height() - grown);
}

void TDockSite::UnDock(const QPoint* pos) {
  QWidget* client = Detach();
  if (!client) return;
  if (pos) client->move(*pos);
  client->show();
}

void TDockSite::CloseDocked() {
  if (QWidget* client = Detach()) client->close();
}

QWidget* TDockSite::Detach() {
  QWidget* client = FDockedControl;
  if (!client) return nullptr;
  FDockedControl = nullptr;
  // Every ancestor remembers the descendant that last had the focus, and Qt
  // forgets it only along the parents a widget has when it loses the focus
  // or dies: after the move, the host would go on pointing into the window
  // that left and reach it once that is freed.
  for (QWidget* w = client->parentWidget(); w; w = w->parentWidget())
    if (QWidget* focus = w->focusWidget(); focus && (focus == client || client->isAncestorOf(focus)))
      focus->clearFocus();
  client->setParent(FFloatingParent, FFloatingFlags);
  client->setGeometry(FFloatingGeometry);
  FSplitter->hide();
  SetPanelHeight(EmptyHeight);
  GiveBackGrowth();
  return client;
}

TDockSite* TDockSite::At(const QWidget* client, const QPoint& global) {
  for (TDockSite* site : Sites()) {
    if (!site->isVisible() || site->FDockedControl) continue;
    QRect influence(site->FPanel->mapToGlobal(QPoint(0, 0)), site->FPanel->size());
    if (site->GetSiteInfo(client, influence) && influence.contains(global)) return site;
  }
  return nullptr;
}

bool TDockSite::DockAt(QWidget* client, const QPoint& global) {
  TDockSite* site = At(client, global);
  if (site) site->DockDrop(client);
  return site != nullptr;
}
