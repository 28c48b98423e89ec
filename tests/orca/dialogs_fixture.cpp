// A window titled Ardovance that asks, one after the other, questions of the
// window's dialog service in the forms that reply, each dialog modal to it,
// for the check that hears them with Orca. Each reply is printed as it comes;
// the program ends after the last.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt_dialog_service.h"

using namespace ardovance;
using ardovance::ui::QtDialogService;
using ardovance::ui::Reply;

namespace {

using Told = std::function<void(const std::string&)>;
using Asking = std::function<void(QtDialogService&, Told)>;

void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::vector<Asking> questions() {
  Companies companies{};
  companies[1].price = 100.0;
  companies[2].price = 100.0;
  TradeQuotes quotes{};
  quotes[5] = {4, 10, true};
  Hand hand{};
  for (int slot = 1; slot <= 5; ++slot) {
    hand[slot].letter = 'C';
    hand[slot].number = static_cast<std::int16_t>(slot);
    hand[slot].inHand = true;
  }
  return {
      [companies](QtDialogService& s, Told told) {
        s.chooseCompany(companies, [told](int c) { told("company " + std::to_string(c)); });
      },
      [](QtDialogService& s, Told told) {
        s.shareOption("Ann", 4, 6, [told](ShareOption o) {
          told("option " + std::to_string(static_cast<int>(o)));
        });
      },
      [quotes](QtDialogService& s, Told told) {
        s.trade(quotes, 5, [told](TradeRequest r) {
          told("trade " + std::to_string(r.count) + " of " + std::to_string(r.company));
        });
      },
      [hand](QtDialogService& s, Told told) {
        s.chooseChit(5, hand, ChitChooserMode::Discard,
                     [told](int slot) { told("chit " + std::to_string(slot)); });
      },
      [](QtDialogService& s, Told told) {
        s.messageBox("Continue the game?", "Autosave", MessageIcon::Question, MessageButtons::YesNo,
                     [told](bool yes) { told(yes ? "box yes" : "box no"); });
      },
      [](QtDialogService& s, Told told) {
        s.hint("Place C7.", "Hint", QRect(),
               [told](bool play) { told(play ? "hint played" : "hint closed"); });
      },
  };
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Ardovance"));
  window.setCentralWidget(new QLabel(QStringLiteral("The game's window"), &window));
  window.resize(800, 600);
  window.show();
  QtDialogService service(&window);
  const std::vector<Asking> asked = questions();
  std::function<void(std::size_t)> ask = [&](std::size_t i) {
    if (i == asked.size()) return QApplication::quit();
    asked[i](service, [&ask, i](const std::string& answer) {
      print(answer);
      // The next question once this reply has returned, as the session asks.
      QMetaObject::invokeMethod(
          qApp, [&ask, i] { ask(i + 1); }, Qt::QueuedConnection);
    });
  };
  // The first question once the window is up and Orca has heard it.
  QTimer::singleShot(3000, &window, [&ask] { ask(0); });
  return QApplication::exec();
}
