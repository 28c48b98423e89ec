#include "ui/network_link.h"

#include "server/protocol.h"

namespace ardovance::ui {

using Json = nlohmann::json;

namespace {

QString textOf(const Json& message, const char* field) {
  const auto it = message.find(field);
  if (it == message.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

RemoteLink::RemoteLink(QObject* parent) : QObject(parent) {
  connect(&m_socket, &QWebSocket::connected, this, &RemoteLink::opened);
  connect(&m_socket, &QWebSocket::disconnected, this, &RemoteLink::closed);
  connect(&m_socket, &QWebSocket::textMessageReceived, this, &RemoteLink::message);
}

RemoteLink::~RemoteLink() {
  // Nothing reaches a window being taken down.
  onChanged = {};
  onAsk = {};
  onBeep = {};
  onFinished = {};
  onJoined = {};
  onRefused = {};
  onDropped = {};
  onRejected = {};
  onPresence = {};
  m_socket.disconnect(this);
  m_socket.abort();
}

void RemoteLink::join(const QUrl& url, const QString& code, const QString& token) {
  m_url = url;
  m_code = code;
  m_token = token;
  m_online = false;
  m_leaving = false;
  m_closingReason.clear();
  m_socket.open(url);
}

void RemoteLink::leave() {
  m_leaving = true;
  m_socket.close();
}

void RemoteLink::opened() {
  Json hello = {{"type", "hello"}, {"version", server::protocolVersion}};
  if (m_token.isEmpty()) {
    hello["code"] = m_code.toStdString();
  } else {
    hello["token"] = m_token.toStdString();
  }
  send(hello);
}

void RemoteLink::closed() {
  const bool wasOnline = std::exchange(m_online, false);
  endOutstanding();
  QString reason = m_closingReason;
  if (reason.isEmpty() && m_socket.closeCode() != QWebSocketProtocol::CloseCodeNormal) {
    reason = m_socket.closeReason();
  }
  if (reason.isEmpty()) reason = m_socket.errorString();
  if (m_leaving) return;
  if (wasOnline) {
    if (onDropped) onDropped(reason);
  } else if (onRefused) {
    onRefused(reason);
  }
}

void RemoteLink::send(const Json& message) {
  m_socket.sendTextMessage(QString::fromStdString(server::dump(message)));
}

void RemoteLink::message(const QString& text) {
  Json message = Json::parse(text.toStdString(), nullptr, false);
  if (!message.is_object()) return;
  m_received.push_back(message);
  const std::string type = message.value("type", std::string());
  if (type == "welcome") {
    m_online = true;
    m_table = textOf(message, "table");
    m_name = textOf(message, "name");
    m_seat = message.value("seat", 0);
    if (const QString token = textOf(message, "token"); !token.isEmpty()) m_token = token;
    if (onJoined) onJoined();
  } else if (type == "refused" || type == "closing") {
    m_closingReason = textOf(message, "reason");
  } else {
    game(message);
  }
}

void RemoteLink::game(const Json& message) {
  const std::string type = message.value("type", std::string());
  if (type == "state") {
    m_lastState = message;
    if (onPresence) onPresence();
  } else if (type == "beep") {
    if (onBeep) onBeep();
  }
}

QString RemoteLink::waitingText() const {
  if (!m_online || !m_lastState.is_object()) return {};
  const Json& game = m_lastState["game"];
  if (!game.is_object() || !game.value("inPlay", false)) return {};
  const int current = game.value("current", 0);
  if (current == m_seat) return {};
  for (const Json& player : game.value("players", Json::array())) {
    if (!player.is_object() || player.value("seat", 0) != current) continue;
    if (player.value("kind", std::string()) != "person") return {};
    const QString name = textOf(player, "name");
    if (player.value("away", false)) return tr("%1 is away").arg(name);
    return tr("Waiting for %1...").arg(name);
  }
  return {};
}

std::uint64_t RemoteLink::request(Request request) {
  const std::uint64_t number = m_next++;
  m_outstanding[number] = request.kind;
  if (local(number, request)) return number;
  return number;
}

bool RemoteLink::local(std::uint64_t number, const Request& request) {
  const auto finish = [this, number, kind = request.kind](bool ran, bool success) {
    m_outstanding.erase(number);
    if (onFinished) onFinished(RequestDone{number, kind, ran, success, {}});
  };
  if (request.kind == RequestKind::EndGame) {
    if (!m_online) {
      finish(true, true);
      return true;
    }
    // Asked here as the rules ask theirs: the window answers it with its
    // own message box.
    m_closeRequest = number;
    m_closeQuery = m_next++;
    ShowMessage box;
    box.text = tr("You have a seat at a table on the network. Leave it and quit?\n\n"
                  "The seat is kept for you for a while; Join Game takes you back to it.")
                   .toStdString();
    box.caption = "Ardovance";
    box.icon = MessageIcon::Question;
    box.buttons = MessageButtons::YesNo;
    if (onAsk) onAsk(Question{*m_closeQuery, m_seat, number, box, nullptr});
    return true;
  }
  if (!m_online) {
    finish(false, false);
    return true;
  }
  return false;
}

void RemoteLink::answer(std::uint64_t question, Answer answer) {
  if (m_closeQuery && question == *m_closeQuery) {
    m_closeQuery.reset();
    const bool yes = std::holds_alternative<bool>(answer) && std::get<bool>(answer);
    const std::uint64_t number = std::exchange(m_closeRequest, 0);
    m_outstanding.erase(number);
    if (onFinished) onFinished(RequestDone{number, RequestKind::EndGame, true, yes, {}});
    return;
  }
}

void RemoteLink::endOutstanding() {
  const std::map<std::uint64_t, RequestKind> outstanding = std::exchange(m_outstanding, {});
  for (const auto& [number, kind] : outstanding) {
    if (number == m_closeRequest) {
      // The close query stays open: with the line gone it only says yes.
      m_outstanding[number] = kind;
      continue;
    }
    if (onFinished) onFinished(RequestDone{number, kind, false, false, {}});
  }
}

}  // namespace ardovance::ui
