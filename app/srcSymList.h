#pragma once
#include <QWidget>

#include "MessageBus.h"

class QFrame;
class QLabel;
class QStatusBar;
class TSymInterior;

// The symbol window: the whole symbol table under two column headers. The
// view reads the table whenever it paints, but the toolkit keeps what a window
// showed and paints it again only when asked, so the UM_REFRESH that ends
// every load asks for that paint.
class TfrmSymList : public QWidget, public TMessageReceiver {
 public:
  explicit TfrmSymList(QWidget* Owner);
  ~TfrmSymList() override;

  void Dispatch(TMessage& message) override;

  QFrame* Panel1;
  QLabel* Panel2;
  QLabel* Panel3;
  TSymInterior* SymInterior;
  QStatusBar* StatusBar;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
};
