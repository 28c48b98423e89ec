// The real server program and `ardovance-cli join` guests as child
// processes, for the tests that play a table across processes.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <nlohmann/json.hpp>
#include <string>

namespace ardovance::server::testing {

inline std::string fileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The real server as a program, with its announcement read.
struct RunningServer {
  QTemporaryDir dir;
  QProcess process;
  nlohmann::json announced;

  QString data() const { return dir.filePath(QStringLiteral("data")); }

  bool start(const QStringList& arguments) {
    const QString announce = dir.filePath(QStringLiteral("announce.json"));
    QFile::remove(announce);
    QStringList all = {QStringLiteral("--port"),     QStringLiteral("0"),
                       QStringLiteral("--data"),     data(),
                       QStringLiteral("--announce"), announce};
    process.start(QStringLiteral(ARDOVANCE_SERVER_PROGRAM), all + arguments);
    if (!process.waitForStarted(10000)) return false;
    // The announcement is renamed into place whole: once it is there, it is all there.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(announce)) {
      if (clock.elapsed() > 20000 || process.state() == QProcess::NotRunning) return false;
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    announced = nlohmann::json::parse(fileText(announce), nullptr, false);
    return announced.is_object();
  }
  std::string url() const { return announced.at("url").get<std::string>(); }
  std::string code(int seat) const {
    for (const nlohmann::json& each : announced.at("tables").at(0).at("seats")) {
      if (each.at("seat") == seat) return each.value("code", "");
    }
    return {};
  }
  ~RunningServer() {
    process.kill();
    process.waitForFinished(10000);
  }
};

// How a `join` guest ended: its exit status, its --json document, its errors.
struct Joined {
  int exitCode = -1;
  nlohmann::json doc;
  std::string err;
};

inline void startJoin(QProcess& guest, const QStringList& arguments) {
  guest.start(QStringLiteral(ARDOVANCE_CLI), QStringList{QStringLiteral("join")} + arguments);
}

// A guest that has not ended in time is killed and says so. One that ended
// while the test's event loop ran is already finished, which
// waitForFinished reports as false.
inline Joined finish(QProcess& guest, int timeoutMs) {
  Joined joined;
  if (guest.state() != QProcess::NotRunning && !guest.waitForFinished(timeoutMs)) {
    guest.kill();
    guest.waitForFinished(5000);
    joined.err = "did not end in time";
    return joined;
  }
  joined.exitCode = guest.exitCode();
  joined.err = guest.readAllStandardError().toStdString();
  joined.doc = nlohmann::json::parse(guest.readAllStandardOutput().toStdString(), nullptr, false);
  return joined;
}

}  // namespace ardovance::server::testing
