/*
 * An MDI child window that shows the target CPU: disassembled code, registers and flags above a
 * splitter, and a memory dump and the stack below it. The whole split sits in a TDockSite, so a
 * docked watch window appears under it. The constructor builds the panes and then calls
 * FormCreate, which reads the stored placement and connects the views' callbacks to TheCpu,
 * TheProtocol and TheDebug. ShowIn puts the window in its area at the stored place. Move and
 * resize events track the normal-state geometry, and the destructor writes it back, less the
 * height gained for a docked window. Stop, reset and refresh messages refresh the views and
 * forward a refresh to a docked receiver. Run commands talk to the target and post UM_STOPPED with
 * the new PC to the main form.
 */
#include "srcCpu.h"

#include <QCloseEvent>
#include <QApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QSplitter>
#include <QSplitterHandle>

#include <vector>

#include "CodeInterior.h"
#include "Configuration.h"
#include "Debug.h"
#include "DockSite.h"
#include "DumpInterior.h"
#include "FixedFont.h"
#include "FlagsInterior.h"
#include "Inputdialogs.h"
#include "MessageBox.h"
#include "Protocol.h"
#include "RegsInterior.h"
#include "SettingsRegistry.h"
#include "StackInterior.h"
#include "Tgtz80.h"
#include "WindowMinimum.h"
#include "WindowReach.h"
#include "srcMain.h"

namespace {

constexpr int SplitterWidth = 3;
// Widths of the fixed side columns before FormCreate adds each area's ExtraBarWidth.
constexpr int RegsWidth = 121;
constexpr int FlagsWidth = 49;
constexpr int StackWidth = 174;

// The value under which the window keeps its placement and maximised flag.
constexpr const char* PlacementName = "Cpu";

// A horizontal row with no margins or spacing; callers reach it later through panel->layout().
QHBoxLayout* RowLayout(QWidget* panel) {
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

TfrmCpu::TfrmCpu(QWidget* owner) : QMdiSubWindow(owner) {
  setObjectName(QStringLiteral("frmCpu"));
  setWindowTitle(QString::fromStdString(TheCpu->CpuName));
  setFont(FixedFont());
  // The starting size, which ShowIn replaces when a stored placement exists.
  resize(601, 420);
  HoldMinimum(*this, QSize(514, 326));

  pnlCpu = new QSplitter(Qt::Vertical);
  pnlCpu->setObjectName(QStringLiteral("pnlCpu"));
  pnlCpu->setMinimumHeight(306);
  pnlCpu->setHandleWidth(SplitterWidth);
  // With collapsing off, neither pane can be dragged to nothing; the bottom pane stays between 70
  // and 267 pixels.
  pnlCpu->setChildrenCollapsible(false);
  pnlTop = new QWidget;
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  RowLayout(pnlTop);
  pnlBottom = new QWidget;
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  pnlBottom->setMinimumHeight(70);
  pnlBottom->setMaximumHeight(267);
  RowLayout(pnlBottom);
  pnlCpu->addWidget(pnlTop);
  pnlCpu->addWidget(pnlBottom);
  // With these factors, height that the window gains or loses goes to the top pane, and the bottom
  // pane keeps its size within its limits.
  pnlCpu->setStretchFactor(0, 1);
  pnlCpu->setStretchFactor(1, 0);
  // Handle 1 lies between the two panes and takes the name the form gives its first splitter.
  pnlCpu->handle(1)->setObjectName(QStringLiteral("Splitter1"));
  // The 248 : 115 split is the starting division of whatever height the splitter receives.
  pnlCpu->setSizes({248, 115});

  CodeArea = new TCodeInterior;
  CodeArea->setObjectName(QStringLiteral("CodeArea"));
  pnlTop->layout()->addWidget(CodeArea);
  RegsArea = new TRegsInterior;
  RegsArea->setObjectName(QStringLiteral("RegsArea"));
  pnlTop->layout()->addWidget(RegsArea);
  FlagsArea = new TFlagsInterior;
  FlagsArea->setObjectName(QStringLiteral("FlagsArea"));
  pnlTop->layout()->addWidget(FlagsArea);
  DumpArea = new TDumpInterior;
  DumpArea->setObjectName(QStringLiteral("DumpArea"));
  pnlBottom->layout()->addWidget(DumpArea);
  StackArea = new TStackInterior;
  StackArea->setObjectName(QStringLiteral("StackArea"));
  pnlBottom->layout()->addWidget(StackArea);

  // Made without a parent. setWidget reparents it, and the ParentChange that follows makes the
  // dock site filter this window's resize and state events.
  DockSite = new TDockSite(pnlCpu, QStringLiteral("Splitter2"), nullptr);
  setWidget(DockSite);
  // Focusing the window focuses the code area.
  setFocusProxy(CodeArea);

  // Keeps FActive in step with the window's active state.
  connect(this, &QMdiSubWindow::windowStateChanged, this, &TfrmCpu::UpdateActive);
  FormCreate();
}

void TfrmCpu::FormCreate() {
  // Serves as the normal geometry when nothing is stored and the window is never moved.
  FNormalGeometry = geometry();
  TWindowRect placement;
  // FStoredPlacement is set only when the registry holds an entry; the maximised flag is read with
  // it.
  if (ReadWindowRect(PlacementName, placement, FStoredMaximised)) FStoredPlacement = placement;

  CodeArea->SetHMargin(18);
  CodeArea->SetScrollBars(ssBoth);
  CodeArea->SetBorderStyle(TScroller::bsSingle);
  CodeArea->SetCtl3D(true);
  CodeArea->SetColor(clWhite);
  CodeArea->AddressColor = 0xFFDFB5;
  CodeArea->OnReadData = [this](QObject*, std::uint16_t area, std::uint32_t address, std::uint16_t count,
                                std::uint8_t* buffer) { CodeAreaReadData(area, address, count, buffer); };
  CodeArea->OnReadBreak = [this](QObject*, std::uint16_t area, std::uint32_t address, bool& state) {
    CodeAreaReadBreak(area, address, state);
  };
  CodeArea->OnWriteBreak = [this](QObject*, std::uint16_t area, std::uint32_t address, int mode) {
    CodeAreaWriteBreak(area, address, mode);
  };
  CodeArea->OnReadPC = [](QObject*, std::uint32_t& address) { address = TheCpu->GetPC(); };
  CodeArea->OnWritePC = [](QObject*, std::uint32_t address) {
    // The PC is narrowed to 16 bits, and the registers are then written back to the target.
    TheCpu->SetPC(static_cast<std::uint16_t>(address));
    TheProtocol->WriteRegisters();
  };
  CodeArea->OnAssemble = [this](QObject*, std::uint16_t area, std::uint32_t address, const std::string& text,
                                bool& done) { CodeAreaAssemble(area, address, text, done); };
  CodeArea->OnGetSource = [this](QObject*, std::uint16_t, std::uint32_t address, std::string& text, bool& done) {
    CodeAreaGetSource(address, text, done);
  };
  // Any change in a view asks the main form for a refresh.
  CodeArea->OnChange = [this](QObject*) { OnChange(); };
  RegsArea->SetColor(clWhite);
  RegsArea->SetScrollBars(ssVertical);
  RegsArea->OnChange = [this](QObject*) { OnChange(); };
  FlagsArea->SetColor(clWhite);
  FlagsArea->OnChange = [this](QObject*) { OnChange(); };
  StackArea->SetColor(clWhite);
  StackArea->SetScrollBars(ssVertical);
  StackArea->SetHMargin(16);
  StackArea->SetDataMode(TStackInterior::DATA16);
  StackArea->AddrColor = 0xFFDFB5;
  StackArea->OnChange = [this](QObject*) { OnChange(); };
  CodeArea->SetAddrMode(static_cast<TCodeInterior::TAddrMode>(TheCpu->AddrMode));

  DumpArea->SetScrollBars(ssBoth);
  DumpArea->SetBorderStyle(TScroller::bsSingle);
  DumpArea->SetColor(clWhite);
  DumpArea->SetAddressColor(0xFFDFB5);
  DumpArea->OnChange = [this](QObject*) { OnChange(); };
  DumpArea->SetAddrMode(static_cast<TDumpInterior::TAddrMode>(TheCpu->AddrMode));
  DumpArea->SetDataMode(TDumpInterior::BYTEx8);

  // The text areas keep the widths they have beside Windows' scroll bar.
  RegsArea->setFixedWidth(RegsWidth + RegsArea->ExtraBarWidth());
  FlagsArea->setFixedWidth(FlagsWidth + FlagsArea->ExtraBarWidth());
  StackArea->setFixedWidth(StackWidth + StackArea->ExtraBarWidth());
}

TfrmCpu::~TfrmCpu() {
  // The sub-window reports its last state change from its own destructor,
  // when this part of the object is gone.
  disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
  // The engine may be gone by now: only the registry is touched.
  TWindowRect old;
  bool oldMaximised = false;
  const bool maximised = isMaximized();
  // A maximised window with an older entry keeps that entry's rectangle and only sets the
  // maximised flag.
  if (maximised && ReadWindowRect(PlacementName, old, oldMaximised))
    WriteWindowRect(PlacementName, old, true);
  else
    // Without what the window grew by for a window docked in it, which goes with it.
    WriteWindowRect(PlacementName,
                    TWindowRect{FNormalGeometry.x(), FNormalGeometry.y(), FNormalGeometry.width(),
                                FNormalGeometry.height() - DockSite->Grown()},
                    maximised);
}

void TfrmCpu::ShowIn(QMdiArea& area) {
  area.addSubWindow(this);
  // Its minimum holds its title bar only from here on.
  RefitMinimum(*this);
  // The area puts a new child where it overlaps the others least; a stored
  // place holds, no larger than the area and moved only as far as it needs.
  if (FStoredPlacement) {
    const TWindowRect& stored = *FStoredPlacement;
    setGeometry(GeometryInReach(QPoint(stored.Left, stored.Top), QSize(stored.Width, stored.Height),
                                area.viewport()->rect(), *this));
    FNormalGeometry = geometry();
  }
  // Only a child already in its area fills it when maximised and keeps the
  // geometry that it had as the one to restore.
  if (FStoredMaximised)
    showMaximized();
  else
    show();
}

void TfrmCpu::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case UM_TARGETRESET:
    // A target reset updates the views as a stop does.
    case UM_STOPPED: UMStopped(); break;
    case UM_REFRESH: UMRefresh(); break;
    // Every other message is treated as a run command for this window.
    default: DispatchRunCommand(*this, message); break;
  }
}

// FActive is 1 while the window state includes WindowActive, and 0 otherwise.
void TfrmCpu::UpdateActive() { FActive = windowState() & Qt::WindowActive ? 1 : 0; }

bool TfrmCpu::TakesRunCommands() const {
  // A tool window of its own with the focus (the source window) takes the
  // commands. With no window of the program focused, as after a dialog closed
  // on a display without a window manager, a press on the tool bar still
  // means this window.
  const QWidget* focused = QApplication::activeWindow();
  // With FActive 1 and another top-level window active, the result is false; with no active window
  // it is true.
  return FActive != 0 && (!focused || focused == window());
}

void TfrmCpu::closeEvent(QCloseEvent* event) {
  // The docked window closes first, as its own window, before this one closes.
  DockSite->CloseDocked();
  QMdiSubWindow::closeEvent(event);
  // Reported after the base close handling.
  PostViewClosed(this);
  event->accept();
}

void TfrmCpu::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  KeepNormalGeometry();
}

void TfrmCpu::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  KeepNormalGeometry();
}

void TfrmCpu::KeepNormalGeometry() {
  // Only normal-state geometry is kept, so the destructor never stores a maximised or minimised
  // size.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) FNormalGeometry = geometry();
}

// ---- Views ------------------------------------------------------------------------

void TfrmCpu::UMStopped() {
  // The code and stack areas get Stopped, while the other views are only refreshed.
  CodeArea->Stopped();
  RegsArea->Refresh();
  FlagsArea->Refresh();
  StackArea->Stopped();
  DumpArea->Refresh();
  // A refresh is sent only to a docked widget that is a TMessageReceiver; any other docked widget
  // is left alone.
  if (QWidget* docked = DockSite->DockedControl())
    if (auto* receiver = dynamic_cast<TMessageReceiver*>(docked)) SendMessage(receiver->Handle(), UM_REFRESH);
}

void TfrmCpu::UMRefresh() {
  CodeArea->Refresh();
  RegsArea->Refresh();
  FlagsArea->Refresh();
  StackArea->Refresh();
  DumpArea->Refresh();
  if (QWidget* docked = DockSite->DockedControl())
    if (auto* receiver = dynamic_cast<TMessageReceiver*>(docked)) SendMessage(receiver->Handle(), UM_REFRESH);
}

void TfrmCpu::OnChange() { SendMessage(MainForm(), UM_REFRESH); }

void TfrmCpu::CodeAreaReadData(std::uint16_t area, std::uint32_t address, std::uint16_t count, std::uint8_t* buffer) {
  // A view taller than 63 lines asks for more than one transfer carries.
  ReadMemoryPieces(area, address, count, buffer);
}

void TfrmCpu::CodeAreaReadBreak(std::uint16_t area, std::uint32_t address, bool& state) {
  // The address is first mapped to its bank address, and the area is combined with AREA_PROGRAM
  // and narrowed to a byte.
  const std::uint32_t a = TheCpu->CurrentBankAddress(area, address);
  TBreakEntry entry{};
  // Shows a break wherever the target reports anything other than NO_BREAK; the entry's details
  // are not used.
  state = TheProtocol->ReadBreak(static_cast<std::uint8_t>(area | AREA_PROGRAM), a, entry) != NO_BREAK;
}

void TfrmCpu::CodeAreaWriteBreak(std::uint16_t area, std::uint32_t address, int mode) {
  const std::uint32_t a = TheCpu->CurrentBankAddress(area, address);
  // NO_BREAK here means the target took no new break; any other answer refreshes every view
  // through the main form.
  if (TheProtocol->WriteBreak(static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(area | AREA_PROGRAM), a) ==
      NO_BREAK)
    MessageBox("Too many breaks.", "ERROR", MB_OK | MB_ICONSTOP);
  else
    SendMessage(MainForm(), UM_REFRESH);
}

void TfrmCpu::CodeAreaAssemble(std::uint16_t area, std::uint32_t address, const std::string& text, bool& done) {
  std::string answer = text;
  // A cancelled dialog returns with done unchanged.
  if (!InputQueryDialog("Assemble line", "Source line:", answer, 0, 0)) return;
  std::vector<char> source(answer.begin(), answer.end());
  // Assemble receives a NUL-terminated copy of the edited line.
  source.push_back('\0');
  std::uint8_t code[16] = {};
  const std::uint16_t length = TheCpu->Assemble(address, source.data(), code);
  // A line that does not assemble writes nothing and leaves done unchanged.
  if (length == 0) return;
  // The code length is narrowed to a byte for the write.
  TheProtocol->WriteMemory(static_cast<std::uint8_t>(area), address, static_cast<std::uint8_t>(length), code);
  done = true;
}

void TfrmCpu::CodeAreaGetSource(std::uint32_t address, std::string& text, bool& done) {
  done = false;
  if (!TheDebug->GetLoadedFile(nullptr, nullptr, nullptr)) return;
  const TScopeEntry* scope = TheDebug->FindScopeByAddress(address);
  const TLineEntry* line = TheDebug->FindLineByAddress(address);
  // Gives source only for an address that starts a line exactly and whose scope does not carry
  // module number 255.
  if (!scope || !line || line->Address != address || scope->ModuleNumber == 255) return;
  const TModuleEntry* module = TheDebug->GetModule(scope->ModuleNumber);
  if (!module) return;
  text = "#" + std::string(module->ModuleName, qstrnlen(module->ModuleName, sizeof module->ModuleName)) + "#" +
         std::to_string(line->Line);
  done = true;
}

// ---- Run commands -------------------------------------------------------------------

void TfrmCpu::Stopped(std::uint32_t pc) { SendMessage(MainForm(), UM_STOPPED, 0, static_cast<LPARAM>(pc)); }

void TfrmCpu::TraceInto() {
  std::uint32_t pc = 0;
  // Step fills in the PC at which the target stopped.
  TheProtocol->Step(pc);
  Stopped(pc);
}

void TfrmCpu::Go() {
  std::uint32_t pc = 0;
  TheProtocol->Go(pc, 1);
  Stopped(pc);
}

void TfrmCpu::GoToCursor() {
  std::uint32_t pc = CodeArea->CurrAddr();
  TheProtocol->GoTo(pc);
  Stopped(pc);
}

void TfrmCpu::StepOver() {
  std::uint8_t code[4] = {};
  const std::uint32_t at = TheCpu->GetPC();
  // Reads MaxInstrSize bytes at the PC into a 4-byte buffer; GetCallTarget returns the number of
  // operand bytes, which is 0 for anything that is not a call.
  TheProtocol->ReadMemory(static_cast<std::uint8_t>(CodeArea->Area()), at, TheCpu->MaxInstrSize, code);
  std::uint32_t target = 0;
  const std::uint8_t operands = TheCpu->GetCallTarget(code, at, target);
  std::uint32_t pc = 0;
  if (operands != 0) {
    // The target runs to the instruction after the call, which follows a
    // call at the top of memory at its bottom.
    pc = TheCpu->MaskAddress(CodeArea->Area(), at + operands + 1);
    TheProtocol->GoTo(pc);
  } else {
    // Any other instruction is taken as a single step.
    TheProtocol->Step(pc);
  }
  Stopped(pc);
}

void TfrmCpu::ToggleBreak() { CodeArea->BreakToggle(); }

// ---- Factory ------------------------------------------------------------------------

namespace {

const bool installed = TfrmMain::AddWindowUnit([](TfrmMain& main) {
  main.SetViewFactory(TViewKind::Cpu, [](TfrmMain& owner) -> QWidget* {
    // The factory shows the new form in the main window's MDI area, then gives its code area a
    // first Stopped, as after a stop.
    auto* form = new TfrmCpu;
    form->ShowIn(*owner.MdiArea());
    form->CodeArea->Stopped();
    return form;
  });
});

}  // namespace
