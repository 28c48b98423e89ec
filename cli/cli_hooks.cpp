/*
 * Prints what the engine reports and answers its questions from what a script has queued. The
 * reporting overrides let ScriptedHooks record first and then print if there is a stream. The
 * asking overrides use up one queued answer, fall back on ScriptedHooks when there is none, and
 * leave a flag or a reason behind when the answer cannot stand. The functions at the end build the
 * text lines without touching a stream.
 */
#include "cli_hooks.h"

#include <algorithm>
#include <cstdio>

#include "engine/messages.h"
#include "engine/money.h"
#include "engine/trading.h"
#include "state_report.h"

namespace ardovance::cli {

namespace {

std::string padLeft(const std::string& text, std::size_t width) {
  // The size test also keeps the unsigned subtraction from wrapping round when the text is longer
  // than the width.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

CliHooks::CliHooks(std::ostream* out) : m_out(out) {
  // The callback holds this object's address, so a copied or moved CliHooks would carry a callback
  // that still points at the old one.
  onMessage = [this](const Message& message) {
    if (m_out) *m_out << messageLine(message) << '\n' << std::flush;
  };
}

void CliHooks::hint(const std::string& text) {
  hints.push_back(text);
  if (m_out) *m_out << "hint: " << printable(text) << '\n' << std::flush;
}

void CliHooks::mergerStatistics(const MergerReport& report) {
  // The base call has to come first: the lines below are built from mergers.back(), the record it
  // adds.
  ScriptedHooks::mergerStatistics(report);
  if (!m_out) return;
  for (const std::string& line : mergerStatisticsLines(mergers.back()))
    *m_out << printable(line) << '\n';
  *m_out << std::flush;
}

void CliHooks::gameOver(const std::vector<GameOverLine>& lines) {
  ScriptedHooks::gameOver(lines);
  if (!m_out) return;
  for (const std::string& line : gameOverLines(lines)) *m_out << printable(line) << '\n';
  *m_out << std::flush;
}

TradeRequest CliHooks::trade(const TradeQuotes& quotes, int initialCompany) {
  if (!nextTrade) return ScriptedHooks::trade(quotes, initialCompany);
  const ScriptedTrade wanted = *nextTrade;
  // Cleared before any check, so a refused trade is not offered again at the next question.
  nextTrade.reset();
  const int company = wanted.company;
  // The dialog lists open companies only, so a closed one cannot be chosen.
  if (!isCompany(company) || !quotes[company].open) {
    tradeRefused = true;
    answerRefusal =
        std::string(isCompany(company) ? companyTable[company].longName : "that company") +
        " is not open for trading";
    return {company, 0};
  }
  const std::string caption = tradeCountRefusal(quotes[company], wanted.buying, wanted.count);
  if (!caption.empty()) {
    // The box itself tells the reason, so answerRefusal stays unset here, unlike for a closed
    // company, where no box appears.
    messageBox(EngineMessage::tooManyOrFewShares, caption, MessageIcon::None, MessageButtons::Ok);
    tradeRefused = true;
    return {company, 0};  // the script cannot type another count: cancel
  }
  // The sign carries the direction: buying 3 returns 3, selling 3 returns -3.
  return {company, wanted.buying ? wanted.count : -wanted.count};
}

int CliHooks::chooseCompany(const Companies& companies) {
  if (companyAnswers.empty()) return ScriptedHooks::chooseCompany(companies);
  const int company = companyAnswers.front();
  // The answer leaves the queue even when it is refused below, so it is not counted later as one
  // that no question took.
  companyAnswers.pop_front();
  if (!isCompany(company) || companies[company].open()) {
    answerRefusal = std::string("found: ") +
                    (isCompany(company) ? companyTable[company].longName : "that company") +
                    " is on the board; only a closed company can be founded";
    // 0 stands for no company, as companies are numbered from 1.
    return 0;
  }
  return company;
}

std::string messageLine(const ScriptedHooks::Message& message) {
  std::string text;
  for (const char ch : message.text) {
    if (ch == '\r') {
      text += "\\r";
    } else if (ch == '\n') {
      text += "\\n";
    } else {
      text += ch;
    }
  }
  return printable("message: " + message.caption + ": " + text);
}

std::vector<std::string> mergerStatisticsLines(const ScriptedHooks::MergerRecord& record) {
  // The width starts from the heading, so short names still line up under it. Names whose rows are
  // left out below count towards it too.
  std::size_t nameWidth = std::string("Player Name").size();
  for (const std::string& name : record.names) nameWidth = std::max(nameWidth, name.size());
  std::vector<std::string> lines = {
      "Merger Statistics:",
      "  " + record.defunct,
      "  has become a subsidiary of",
      "  " + record.survivor,
      "  " + padLeft("Player Name", nameWidth) + "  Shares Held  Bonus Awarded",
  };
  for (std::size_t i = 0; i < record.rows.size(); ++i) {
    // names and rows run in parallel, so a skipped row must not shift the index.
    const auto& [shares, bonus] = record.rows[i];
    if (bonus == 0.0) continue;
    lines.push_back("  " + padLeft(record.names[i], nameWidth) + "  " +
                    padLeft(std::to_string(static_cast<std::uint32_t>(shares)), 11) + "  " +
                    padLeft(moneyText(bonus, priceWidth), 13));
  }
  return lines;
}

std::vector<std::string> gameOverLines(const std::vector<GameOverLine>& rows) {
  // 4 is the length of the heading "Name".
  std::size_t nameWidth = 4;
  for (const GameOverLine& row : rows) nameWidth = std::max(nameWidth, row.name.size());
  std::vector<std::string> lines = {
      "Game Over:",
      "  The game is over.  The end of game conditions have been met.",
      "  The Game End statistics are as follows:",
      "  " + padLeft("Name", nameWidth) + "  Rank   Wealth",
  };
  for (const GameOverLine& row : rows) {
    lines.push_back("  " + padLeft(row.name, nameWidth) + "  " +
                    padLeft(std::to_string(row.rank), 4) + "  " + padLeft(row.wealthText, 7));
  }
  return lines;
}

}  // namespace ardovance::cli
