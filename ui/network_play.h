// The Network menu: join a table on a server, host one from this window (the
// real server as a child process on this machine), show the codes to hand
// out, and leave. While online the window is a view of the table, through
// the same calls as its own session's; its own game waits and comes back.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <set>
#include <vector>

#include "engine/game_state.h"
#include "ui/dialogs/codes_dialog.h"
#include "ui/dialogs/join_dialog.h"
#include "ui/network_link.h"

class QAction;
class QLabel;
class QMenu;

namespace ardovance::ui {

class MainWindow;

class NetworkPlay : public QObject {
  Q_OBJECT

 public:
  explicit NetworkPlay(MainWindow& window);
  ~NetworkPlay() override;

  QMenu* menu() const { return m_menu; }
  QAction* joinAction() const { return m_join; }
  QAction* hostAction() const { return m_host; }
  QAction* codesAction() const { return m_codes; }
  QAction* leaveAction() const { return m_leave; }

  // Welcomed at a table, the window showing it.
  bool online() const { return m_remote && m_remote->online(); }
  // Between Join and the welcome (or the refusal), a hosted server's start included.
  bool connecting() const { return m_connecting; }
  RemoteLink* remote() const { return m_remote.get(); }
  // The status bar's line of the seats whose guests are away; empty offline.
  QLabel* awayLine() const { return m_away; }
  // Whether this window started the server of its table.
  bool hosting() const { return m_server && m_remote && m_remote->url() == QUrl(m_hostedUrl); }

  // The commands, as their items run them once their dialogs are answered.
  void join(const QUrl& url, const QString& code, const QString& token);
  void host(const Roster& roster, const GameOptions& options);
  void leave();

  // Where the server program is; by default beside the window's program,
  // else on the PATH.
  void setServerProgram(const QString& path) { m_serverProgram = path; }
  QString serverProgram() const;
  // The folder a hosted server keeps its tables in; by default a new one
  // under the user's data location for each table hosted.
  void setHostFolder(const QString& folder) { m_hostFolder = folder; }
  // The hosted table's address and the codes of the seats not ours.
  QString hostedUrl() const { return m_hostedUrl; }
  const std::vector<SeatCode>& codes() const { return m_seatCodes; }
  // The seats taken before, to come back to; newest first.
  std::vector<RememberedSeat> rememberedSeats() const;

  // Everything that changed what the menu offers.
  void updateActions();

 Q_SIGNALS:
  // Online or not, or a line that dropped.
  void stateChanged();

 private:
  void joinCommand();
  void hostCommand();
  void codesCommand();
  void say(const QString& text);
  void joined();
  void lineEnded(const QString& why, bool dropped);
  void goLocal();
  void serverListening();
  void serverFailed(const QString& why);
  void stopServer();
  void rememberSeat();
  void showAway(const QString& text);

  MainWindow& m_window;
  QMenu* m_menu = nullptr;
  QLabel* m_away = nullptr;
  QAction* m_join = nullptr;
  QAction* m_host = nullptr;
  QAction* m_codes = nullptr;
  QAction* m_leave = nullptr;
  std::unique_ptr<RemoteLink> m_remote;
  bool m_connecting = false;
  bool m_attached = false;
  QString m_serverProgram;
  QString m_hostFolder;
  std::unique_ptr<QProcess> m_server;
  QString m_announce;
  QString m_serverLog;
  QTimer m_announceWait;
  int m_announceTries = 0;
  QString m_hostedUrl;
  QString m_ownCode;
  std::vector<SeatCode> m_seatCodes;
  bool m_codesShown = false;
  std::set<int> m_taken;                // seats whose guests have come
  std::vector<RememberedSeat> m_seats;  // kept here too while the preferences are in memory
  QString m_lastAddress;
  // The window's own record and autosave, set aside while online.
  QString m_recordPath;
  QString m_autosavePath;
};

}  // namespace ardovance::ui
