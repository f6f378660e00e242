/*
 * Builds the symbol window: a strip with a stretching name caption and a fixed-width address
 * caption, the symbol view under it, and a status bar at the bottom. Geometry is restored under
 * "Symbols" when the window is built and stored when it is destroyed. Only UM_REFRESH is handled,
 * and it refreshes the view. Closing posts PostViewClosed, and a factory lets the main window
 * create the window for TViewKind::Symbols.
 */
#include "srcSymList.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "FixedFont.h"
#include "SettingsRegistry.h"
#include "SymInterior.h"
#include "WindowMinimum.h"
#include "srcMain.h"

namespace {
constexpr const char* GeometryName = "Symbols";
constexpr int HeaderHeight = 18;
// The address caption keeps this width and the name caption takes the rest: at the 261-pixel
// minimum that leaves 108.
constexpr int AddressHeaderWidth = 153;

QLabel* HeaderPanel(const QString& caption, QWidget* parent) {
  auto* panel = new QLabel(caption, parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAlignment(Qt::AlignCenter);
  QFont font = panel->font();
  font.setBold(true);
  // A pixel size rather than a point size, so the bold caption fits the 18-pixel strip.
  font.setPixelSize(11);
  panel->setFont(font);
  return panel;
}
}  // namespace

TfrmSymList::TfrmSymList(QWidget* Owner) : QWidget(Owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmSymList"));
  setWindowTitle(QStringLiteral("Symbols list"));
  setFont(FixedFont());
  HoldMinimum(*this, QSize(261, 222));

  Panel1 = new QFrame(this);
  Panel1->setFixedHeight(HeaderHeight);
  auto* headers = new QHBoxLayout(Panel1);
  headers->setContentsMargins(0, 0, 0, 0);
  headers->setSpacing(0);
  Panel2 = HeaderPanel(QStringLiteral("Symbol name"), Panel1);
  Panel3 = HeaderPanel(QStringLiteral("Symbol address"), Panel1);
  Panel3->setFixedWidth(AddressHeaderWidth);
  headers->addWidget(Panel2, 1);
  headers->addWidget(Panel3);

  SymInterior = new TSymInterior(this);
  SymInterior->setObjectName(QStringLiteral("SymInterior"));
  // Only a vertical scroll bar; the view fills the width.
  SymInterior->SetScrollBars(ssVertical);
  SymInterior->SetBorderStyle(TSymInterior::bsSingle);

  StatusBar = new QStatusBar(this);
  StatusBar->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(SymInterior, 1);
  layout->addWidget(StatusBar);
  // Keys given to the window go to the symbol view.
  setFocusProxy(SymInterior);
  FormCreate();
}

TfrmSymList::~TfrmSymList() { StoreWindowRect(GeometryName, *this); }

void TfrmSymList::FormCreate() { RestoreWindowRect(GeometryName, *this); }

void TfrmSymList::Dispatch(TMessage& message) {
  // Every other message is ignored.
  if (message.Msg == UM_REFRESH) SymInterior->Refresh();
}

void TfrmSymList::closeEvent(QCloseEvent* event) {
  // The main window is told the view is closing; the destructor then stores the geometry.
  PostViewClosed(this);
  event->accept();
}

namespace {
// The main window opens it from its button and menu item.
const bool installed = TfrmMain::AddWindowUnit([](TfrmMain& main) {
  main.SetViewFactory(TViewKind::Symbols, [](TfrmMain& owner) -> QWidget* {
    auto* form = new TfrmSymList(&owner);
    form->show();
    return form;
  });
});
}  // namespace
