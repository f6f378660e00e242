/*
 * A floating tool window of watch pages, one tab per entry of WatchInteriors, sharing one popup
 * menu, each page adding, editing and deleting watches through an input dialog. Refresh and stop
 * messages reach only the visible page. A left-button drag on the window body or on its tab bar
 * moves it while floating and, on release, docks it into a TDockSite or undocks it from its host.
 * A move by the caption is spotted through spontaneous move events and a short single-shot timer.
 * Geometry is restored once construction is done and stored again on destruction.
 */
#include "srcWatchList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

#include "DockSite.h"
#include "FixedFont.h"
#include "Inputdialogs.h"
#include "SettingsRegistry.h"
#include "WatchInterior.h"
#include "WindowActivation.h"
#include "WindowMinimum.h"
#include "srcMain.h"

namespace {
constexpr const char* GeometryName = "Watches";
constexpr uint16_t DeleteCharacter = 127;
// The pause after the last caption move before the dock check runs.
constexpr int WindowRestMs = 300;
const QSize FloatingMinimum(320, 107);
}  // namespace

TfrmWatchList::TfrmWatchList(QWidget* Owner) : QWidget(Owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmWatchList"));
  setWindowTitle(QStringLiteral("Watch list"));
  setFont(FixedFont());
  HoldMinimum(*this, FloatingMinimum);

  PopupMenu1 = new QMenu(this);
  AddModify1 = PopupMenu1->addAction(QStringLiteral("Add/Modify watch..."));
  AddModify1->setObjectName(QStringLiteral("AddModify1"));
  mnuDeleteWatch = PopupMenu1->addAction(QStringLiteral("Delete watch"));
  mnuDeleteWatch->setObjectName(QStringLiteral("mnuDeleteWatch"));
  // Add/Modify works on whichever page is shown when the menu is used, not on the page that was
  // right-clicked.
  connect(AddModify1, &QAction::triggered, this, [this] { WatchInteriorDblClick(VisibleView()); });
  connect(mnuDeleteWatch, &QAction::triggered, this, [this] { mnuDeleteWatchClick(); });

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setTabPosition(QTabWidget::South);
  for (std::size_t i = 0; i < WatchInteriors.size(); ++i) {
    auto* view = new TWatchInterior;
    view->setObjectName(QStringLiteral("WatchInterior%1").arg(i + 1));
    view->SetColor(clWhite);
    view->SetScrollBars(ssBoth);
    view->SetBorderStyle(TWatchInterior::bsSingle);
    view->SetPopupMenu(PopupMenu1);
    // Each page's handlers capture their own view, so a key or double click acts on that page
    // alone.
    view->OnChar = [this, view](QObject*, uint16_t c, int) { WatchInteriorOnChar(view, c); };
    view->OnDblClick = [this, view](QObject*) { WatchInteriorDblClick(view); };
    PageControl1->addTab(view, QStringLiteral("Watch %1").arg(i + 1));
    WatchInteriors[i] = view;
  }
  // Without the filter the tab bar would swallow its presses and moves, and a drag started on a
  // tab would never move the window.
  PageControl1->tabBar()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl1);
  setFocusProxy(WatchInteriors[0]);

  FDockCheck = new QTimer(this);
  FDockCheck->setSingleShot(true);
  FDockCheck->setInterval(WindowRestMs);
  // Each spontaneous move restarts the single-shot timer, so this runs once the caption drag has
  // rested; it docks only while still floating, with no mouse button held, and when DockAt accepts
  // the cursor position.
  connect(FDockCheck, &QTimer::timeout, this, [this] {
    if (isWindow() && QApplication::mouseButtons() == Qt::NoButton && TDockSite::DockAt(this, QCursor::pos()))
      FormEndDock();
  });
  // Runs last, so the stored geometry is applied to the fully built window.
  FormCreate();
}

TfrmWatchList::~TfrmWatchList() { StoreWindowRect(GeometryName, *this); }

void TfrmWatchList::FormCreate() { RestoreWindowRect(GeometryName, *this); }

// Both messages refresh only the page on screen; every other message is ignored.
void TfrmWatchList::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case UM_REFRESH:
    case UM_STOPPED:
      UMRefresh();
      break;
    default:
      break;
  }
}

TWatchInterior* TfrmWatchList::VisibleView() const {
  return static_cast<TWatchInterior*>(PageControl1->currentWidget());
}

void TfrmWatchList::UMRefresh() { VisibleView()->Refresh(); }

// DEL deletes the current watch; only printable ASCII without space (33 to 126) opens the dialog,
// with the typed character as the start of the expression, while space and control characters do
// nothing.
void TfrmWatchList::WatchInteriorOnChar(TWatchInterior* Sender, uint16_t Char) {
  if (Char == DeleteCharacter) {
    mnuDeleteWatchClick();
    return;
  }
  if (Char < 33 || Char > 126) return;
  std::string text(1, static_cast<char>(Char));
  if (InputQueryDialog("Add Watch", "Watch expression", text, 0, 0)) Sender->Add(text);
}

// The dialog opens on the page's current watch text; Cancel leaves the page as it was.
void TfrmWatchList::WatchInteriorDblClick(TWatchInterior* Sender) {
  std::string text = Sender->GetCurrentWatch();
  if (InputQueryDialog("Add Watch", "Watch expression", text, 0, 0)) Sender->Add(text);
}

void TfrmWatchList::mnuDeleteWatchClick() { VisibleView()->RemoveWatch(); }

// Presses, moves and releases on the body all go through DragMouse in this widget's own
// coordinates.
void TfrmWatchList::mousePressEvent(QMouseEvent* event) { DragMouse(*event, event->position().toPoint()); }
void TfrmWatchList::mouseMoveEvent(QMouseEvent* event) { DragMouse(*event, event->position().toPoint()); }
void TfrmWatchList::mouseReleaseEvent(QMouseEvent* event) { DragMouse(*event, event->position().toPoint()); }

bool TfrmWatchList::eventFilter(QObject* watched, QEvent* event) {
  // The tab bar keeps its clicks; a drag that starts on it moves the window.
  const auto type = event->type();
  if (watched == PageControl1->tabBar() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Tab bar positions are mapped into this widget's coordinates, so the grab offset means the
    // same thing wherever the drag began.
    DragMouse(*mouse, PageControl1->tabBar()->mapTo(this, mouse->position().toPoint()));
  }
  // The event is passed on, so the tab bar still switches pages on a click.
  return QWidget::eventFilter(watched, event);
}

// A press only records a start; a move becomes a drag once the Manhattan distance from the start
// reaches the platform's drag distance, so a small jitter stays a click. While floating the window
// follows as global minus grab: grabbed at (20,10), cursor at (500,300), top-left goes to
// (480,290). Flags are cleared before EndDrag, and a release with no drag never reaches it.
void TfrmWatchList::DragMouse(const QMouseEvent& event, const QPoint& local) {
  const QPoint global = event.globalPosition().toPoint();
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (event.button() != Qt::LeftButton) return;
      FPressed = true;
      FDragStart = global;
      FGrab = local;
      break;
    case QEvent::MouseMove:
      if (!FPressed) return;
      if ((global - FDragStart).manhattanLength() >= QApplication::startDragDistance()) FDragging = true;
      if (FDragging && isWindow()) move(global - FGrab);
      break;
    case QEvent::MouseButtonRelease: {
      if (event.button() != Qt::LeftButton) return;
      const bool dragged = FDragging;
      FPressed = false;
      FDragging = false;
      if (dragged) EndDrag(global);
      break;
    }
    default:
      break;
  }
}

void TfrmWatchList::moveEvent(QMoveEvent* event) {
  // Only the user moves a window spontaneously: by its caption, through the
  // window manager, which tells nobody where the drag ends.
  if (event->spontaneous() && isWindow()) FDockCheck->start();
}

// While this form is itself a window the loop does not run and the result is null; docked, it
// returns the nearest TDockSite among its ancestors.
TDockSite* TfrmWatchList::HostSite() const {
  for (QWidget* w = parentWidget(); w && !isWindow(); w = w->parentWidget())
    if (auto* site = dynamic_cast<TDockSite*>(w)) return site;
  return nullptr;
}

// Floating, a release where DockAt accepts docks it. Docked, the site may widen or shrink its
// panel's global rectangle through GetSiteInfo; a release inside keeps it docked, outside it
// undocks with its top-left at release minus grab.
void TfrmWatchList::EndDrag(const QPoint& global) {
  TDockSite* site = HostSite();
  if (!site) {
    if (TDockSite::DockAt(this, global)) FormEndDock();
    return;
  }
  QRect influence(site->Panel()->mapToGlobal(QPoint(0, 0)), site->Panel()->size());
  site->GetSiteInfo(this, influence);
  if (influence.contains(global)) return;
  const QPoint pos = global - FGrab;
  site->UnDock(&pos);
  FormEndDock();
}

void TfrmWatchList::FormEndDock() {
  // Docked or floating again, the keys follow it; a window shown anew would
  // not be active by itself.
  ActivateForm(*this);
}

void TfrmWatchList::closeEvent(QCloseEvent* event) {
  // Closed while docked (by its button), it leaves its host's panel empty.
  if (TDockSite* site = HostSite()) site->UnDock();
  PostViewClosed(this);
  event->accept();
}

namespace {
// The main window opens it from its button and menu item.
const bool installed = TfrmMain::AddWindowUnit([](TfrmMain& main) {
  // Every request builds a new form owned by the main window and shows it at once.
  main.SetViewFactory(TViewKind::Watch, [](TfrmMain& owner) -> QWidget* {
    auto* form = new TfrmWatchList(&owner);
    form->show();
    return form;
  });
});
}  // namespace
