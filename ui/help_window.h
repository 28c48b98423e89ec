// The help: our own pages, compiled into the program, in a browser window of
// their own. The window is not modal and knows nothing of the game, so it can
// stay open beside play or be closed at any moment.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

class QAction;
class QTextBrowser;

namespace ardovance::ui {

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // The first page, where the window opens and Home leads.
  static QUrl contentsPage();

  QTextBrowser* browser() const { return m_browser; }
  QAction* backAction() const { return m_back; }
  QAction* forwardAction() const { return m_forward; }
  QAction* homeAction() const { return m_home; }

  void showContents();

 private:
  void followLink(const QUrl& link);

  QTextBrowser* m_browser = nullptr;
  QAction* m_back = nullptr;
  QAction* m_forward = nullptr;
  QAction* m_home = nullptr;
};

// Owns the one help window: the Help command opens it or brings it forward.
// Closing the window deletes it; the next Help opens a fresh one.
class HelpWindowHost {
 public:
  HelpWindowHost() = default;
  HelpWindowHost(const HelpWindowHost&) = delete;
  HelpWindowHost& operator=(const HelpWindowHost&) = delete;
  // The window goes with the program.
  ~HelpWindowHost();

  void showOrRaise();

  bool isOpen() const { return !m_window.isNull(); }
  HelpWindow* window() const { return m_window.data(); }

 private:
  QPointer<HelpWindow> m_window;
};

}  // namespace ardovance::ui
