/*
 * Shows the source of one module of the loaded object file in an editor, highlighting the line at
 * the PC and drawing gutter glyphs for the execution line, code lines and breakpoints. The window
 * finds each source file on disk or asks the user for it. It handles reset, refresh and stop
 * messages, and passes run commands to a TSourceStepper, posting UM_STOPPED when a command reports
 * a stop. FCurrentModule and FPCLine are shared by loading, painting, stepping and breakpoint
 * toggling. The docked window is refreshed after each change.
 */
#include "srcSource.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "Configuration.h"
#include "Debug.h"
#include "DockSite.h"
#include "FileDialogs.h"
#include "FixedFont.h"
#include "LiteralTitle.h"
#include "MessageBox.h"
#include "ModalDialog.h"
#include "SettingsRegistry.h"
#include "SourceEditor.h"
#include "SourceGlyphs.h"
#include "SourceGutter.h"
#include "Symbols.h"
#include "Tgtz80.h"
#include "WindowMinimum.h"
#include "srcMain.h"
#include "srcOpenModule.h"

namespace {

// Shown in place of the text when neither the recorded path nor the user's choice loads.
const QString NoSource = QStringLiteral("/* No source file available */");
const QSize MinimumSize(400, 160);

// Module records hold fixed-size char arrays that may have no terminator. qstrnlen stops at the
// first NUL or at size, so a 12-byte field with no NUL gives all 12 bytes.
QString ModuleText(const char* text, std::size_t size) {
  return QFile::decodeName(QByteArray(text, static_cast<qsizetype>(qstrnlen(text, size))));
}

// A relative source name counts from the current folder, or else from the
// folder of the loaded object file, as after choosing that file in a dialog
// that moves the current folder there.
QString SourcePath(const QString& name) {
  const QFileInfo file(name);
  // An existing file or an absolute path is used as it stands. Only a relative name that is not a
  // file under the current folder is joined to the object file's folder, so "main.c" with object
  // "/work/prog.obj" becomes "/work/main.c".
  if (file.isFile() || !file.isRelative()) return name;
  std::string objectFile;
  TheDebug->GetLoadedFile(&objectFile, nullptr, nullptr);
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(objectFile))).dir().filePath(name);
}

// The name part of a source path as the object file wrote it, after the last
// folder separator or drive colon.
QString NamePart(const QString& path) {
  // lastIndexOf gives -1 when a character is absent, so a bare name gives cut -1 and mid(0)
  // returns it whole. For "C:\src\main.c" the cut is at the last backslash and the result is
  // "main.c".
  const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')),
                                  path.lastIndexOf(QLatin1Char(':'))});
  return path.mid(cut + 1);
}

}  // namespace

TfrmSource::TfrmSource(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmSource"));
  HoldMinimum(*this, MinimumSize);
  setFont(FixedFont());

  txtSource = new TSourceEditor(this);
  txtSource->SetGlyphImages(SourceGlyphImages());
  // Clicking the gutter toggles a breakpoint on that line, painting asks SpecialLineColors for the
  // PC line, and glyphs are drawn after each paint.
  txtSource->OnGutterClick = [this](int line) { ToggleLineBreak(line); };
  txtSource->OnSpecialLineColors = [this](int line, TColor& fg, TColor& bg) {
    return SpecialLineColors(line, fg, bg);
  };
  txtSource->OnAfterPaint = [this](int first, int last) { PaintGlyphs(first, last); };
  // The text has the keys whenever the window is active, however it became so.
  setFocusProxy(txtSource);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  mnuOpenSource = PopupMenu1->addAction(QStringLiteral("Open source..."));
  mnuOpenSource->setObjectName(QStringLiteral("mnuOpenSource"));
  connect(mnuOpenSource, &QAction::triggered, this, &TfrmSource::mnuOpenSourceClick);
  txtSource->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(txtSource, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(txtSource->mapToGlobal(at)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The text keeps the room the window's minimum gives it, whatever is docked below.
  txtSource->setMinimumHeight(MinimumSize.height() - TDockSite::EmptyHeight);
  DockSite = new TDockSite(txtSource, QStringLiteral("Splitter1"), this);
  layout->addWidget(DockSite, 1);

  // The stepper carries out the source-level run commands and the line-break arming for this
  // window.
  FStepper = std::make_unique<TSourceStepper>();
  resize(500, 300);
  // A restored rectangle replaces the 500x300 size set just before.
  RestoreWindowRect("Source", *this);
}

TfrmSource::~TfrmSource() {
  // The geometry is stored together with the dock site's Grown() state.
  StoreWindowRect("Source", *this, DockSite->Grown());
}

void TfrmSource::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case UM_TARGETRESET: UMTargetReset(); break;
    case UM_REFRESH: UMRefresh(); break;
    case UM_STOPPED: UMStopped(message.LParam); break;
    // Every other message, including the run-command ones, goes to DispatchRunCommand.
    default: DispatchRunCommand(*this, message); break;
  }
}

void TfrmSource::LoadModuleSource(const TModuleEntry& module, bool full) {
  const QString source = ModuleText(module.SourceFile, sizeof module.SourceFile);
  const QString caption = LiteralTitle(ModuleText(module.ModuleName, sizeof module.ModuleName));
  const QString path = SourcePath(source);
  // The path from SourcePath is tried first. On failure, the file dialog starts at the bare name
  // with its extension as the default, so "main.c" gives DefaultExt "c". If the dialog is
  // cancelled or its file won't load, the editor shows NoSource and the title is left unchanged.
  if (txtSource->LoadFromFile(path)) {
    setWindowTitle(caption);
  } else {
    TFileDialogRequest request;
    request.Title = QStringLiteral("Open source file");
    request.FileName = NamePart(source);
    const qsizetype dot = request.FileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) request.DefaultExt = request.FileName.mid(dot + 1);
    request.FileMustExist = true;
    if (ExecuteFileDialog(this, request) && txtSource->LoadFromFile(request.FileName))
      setWindowTitle(caption);
    else
      txtSource->SetLines(NoSource);
  }
  // Without full, as from UMStopped, the PC line, current module and caret are left to the caller.
  if (!full) return;
  SetPCLine(-1);
  FCurrentModule = static_cast<uint16_t>(module.ModuleNumber);
  txtSource->CaretToLine(1);
  RefreshDocked();
}

void TfrmSource::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Only a show the program asks for reloads the module.
  if (!event->spontaneous()) FormShow();
}

void TfrmSource::FormShow() {
  // Cleared first, so the full load below sets it and a failed lookup leaves no stale module.
  FCurrentModule = NO_MODULE;
  uint32_t address = TheCpu->GetPC();
  const TScopeEntry* scope = TheDebug->FindScopeByAddress(address);
  if (!scope) {
    const TSymbolRecord* main = TheSymbols->FindByName(TheDebug->MainProcName.c_str(), false);
    // The PC lies in no scope and there is no main procedure: the window keeps its text, and the
    // docked window is not refreshed.
    if (!main) return;
    address = main->Value;
    scope = TheDebug->FindScopeByAddress(address);
  }
  if (scope)
    if (const TModuleEntry* module = TheDebug->GetModule(scope->ModuleNumber)) LoadModuleSource(*module);
  RefreshDocked();
}

void TfrmSource::closeEvent(QCloseEvent* event) {
  // Line breakpoints are disarmed and the docked window is closed before the main window is told
  // this view is gone.
  FStepper->DisarmLineBreaks(true);
  DockSite->CloseDocked();
  PostViewClosed(this);
  event->accept();
}

void TfrmSource::UMTargetReset() {
  FCurrentModule = NO_MODULE;
  FStepper->TargetReset();
  // Unlike FormShow, there is no fallback: if the stepper's main address lies in no scope, only
  // the module is forgotten.
  if (const TScopeEntry* scope = TheDebug->FindScopeByAddress(FStepper->MainAddress()))
    if (const TModuleEntry* module = TheDebug->GetModule(scope->ModuleNumber)) LoadModuleSource(*module);
  RefreshDocked();
}

void TfrmSource::UMRefresh() {
  // Only a repaint: the text stays, and the gutter and colours are read again from the current
  // state.
  txtSource->viewport()->update();
  RefreshDocked();
}

void TfrmSource::UMStopped(LPARAM lParam) {
  // Handles are small numbers that a PC may equal: only the stop this window
  // is sending itself is its own.
  if (FSendingOwnStop && lParam == static_cast<LPARAM>(Handle())) return;
  // The stepper is notified and the gutter invalidated before the PC's line is looked up.
  FStepper->Stopped();
  txtSource->InvalidateGutter();
  const uint32_t pc = SourcePC();
  if (const TLineEntry* entry = TheDebug->FindLineByAddress(pc)) {
    const int line = SourceTextLine(entry->Line);
    const TScopeEntry* scope = TheDebug->GetCurrentScope();
    // On a module change, the source loads without full so that ShowLine below sets the PC line
    // and caret. The title is set here even when only NoSource could be shown.
    if (scope && static_cast<uint16_t>(scope->ModuleNumber) != FCurrentModule) {
      if (const TModuleEntry* module = TheDebug->GetModule(scope->ModuleNumber)) {
        LoadModuleSource(*module, false);
        FCurrentModule = static_cast<uint16_t>(module->ModuleNumber);
        setWindowTitle(LiteralTitle(ModuleText(module->ModuleName, sizeof module->ModuleName)));
      }
    }
    ShowLine(line);
  } else if (isActiveWindow()) {
    // No source line here: the CPU window shows the stop, and every other view follows it.
    SendMessage(MainForm(), UM_SHOWCPU, 0, 0);
    // The flag is true only during the synchronous send and is restored afterwards. The stop that
    // comes back here with lParam equal to Handle() is therefore ignored at the top instead of
    // re-entering this branch.
    const QScopedValueRollback sending(FSendingOwnStop, true);
    SendMessage(MainForm(), UM_STOPPED, 0, static_cast<LPARAM>(Handle()));
  }
  RefreshDocked();
}

void TfrmSource::ShowLine(int line) {
  SetPCLine(line);
  txtSource->CaretToLine(line);
}

void TfrmSource::RunCommand(bool (TSourceStepper::*command)()) {
  // The stepper returns true when the target stopped. UM_STOPPED with lParam 0 is then posted,
  // queued rather than sent, so it arrives after the command has returned.
  if ((FStepper.get()->*command)()) PostMessage(MainForm(), UM_STOPPED, 0, 0);
}

void TfrmSource::GoToCursor() {
  // The target is the caret's line in the current module.
  if (FStepper->GoToCursor(FCurrentModule, static_cast<uint32_t>(CaretLine())))
    PostMessage(MainForm(), UM_STOPPED, 0, 0);
}

void TfrmSource::ToggleLineBreak(int line) {
  // A refused toggle reports why; a toggle that succeeded sends UM_REFRESH to the main window.
  switch (ToggleSourceBreak(FCurrentModule, static_cast<uint32_t>(line))) {
    case TToggleResult::NoCode:
      MessageBox("Can't set a break point on this line.", "ERROR", MB_OK | MB_ICONSTOP);
      break;
    case TToggleResult::TableFull:
      MessageBox("Too many breaks.", "ERROR", MB_OK | MB_ICONSTOP);
      break;
    case TToggleResult::Toggled:
      SendMessage(MainForm(), UM_REFRESH, 0, 0);
      break;
  }
}

void TfrmSource::PaintGlyphs(int firstLine, int lastLine) {
  const int32_t executionLine = SourceExecutionLine(FCurrentModule);
  const int top = txtSource->TopLine();
  const int height = txtSource->LineHeight();
  for (int n = firstLine; n <= lastLine; ++n) {
    const int y = GlyphTop(n, top, height);
    // The execution glyph sits at x 16 and the line-state glyph at x 2, so a line can show both.
    if (n == executionLine) txtSource->DrawGlyph(n, 16, y, GLYPH_EXECUTION);
    switch (SourceLineGlyph(FCurrentModule, static_cast<uint32_t>(n))) {
      case TLineGlyph::None: break;
      case TLineGlyph::Code: txtSource->DrawGlyph(n, 2, y, GLYPH_CODE); break;
      case TLineGlyph::Break: txtSource->DrawGlyph(n, 2, y, GLYPH_BREAK); break;
      case TLineGlyph::Disabled: txtSource->DrawGlyph(n, 2, y, GLYPH_BREAK_DISABLED); break;
    }
  }
}

bool TfrmSource::SpecialLineColors(int line, uint32_t& foreground, uint32_t& background) const {
  // Only the PC line gets white on the highlight colour; false leaves the editor's own colours.
  if (line != FPCLine) return false;
  foreground = clWhite;
  background = clHighlight;
  return true;
}

// Both the old and the new line are invalidated, so the highlight moves without leaving a trace.
void TfrmSource::SetPCLine(int32_t line) {
  const int32_t old = FPCLine;
  FPCLine = line;
  txtSource->InvalidateLine(old);
  txtSource->InvalidateLine(line);
  txtSource->InvalidateGutter();
}

int TfrmSource::CaretLine() const { return txtSource->CaretLine(); }

void TfrmSource::RefreshDocked() {
  // The docked control gets UM_REFRESH only if it is a TMessageReceiver.
  if (QWidget* docked = DockSite->DockedControl())
    if (auto* receiver = dynamic_cast<TMessageReceiver*>(docked)) SendMessage(receiver->Handle(), UM_REFRESH);
}

void TfrmSource::mnuOpenSourceClick() {
  TfrmOpenModule dialog(this);
  if (ShowModal(dialog) == mrOk && dialog.FSelectedModule) LoadModuleSource(*dialog.FSelectedModule);
}

namespace {
// The main window opens it from its button and F3, once debug information is loaded.
const bool installed = TfrmMain::AddWindowUnit([](TfrmMain& main) {
  // The factory shows the window it makes; its showEvent then runs FormShow.
  main.SetViewFactory(TViewKind::Source, [](TfrmMain& owner) -> QWidget* {
    auto* form = new TfrmSource(&owner);
    form->show();
    return form;
  });
});
}  // namespace
