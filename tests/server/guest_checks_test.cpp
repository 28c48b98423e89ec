// A guest's answers read against the question asked: only the company,
// option or yes it named passes, whatever form its number takes.
#include "server/guest_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace ardovance::server {
namespace {

struct CompanyCase {
  const char* answer;
  std::optional<int> founded;  // none: refused
};

TEST(GuestChecks, CompanyAnswerIsTheClosedCompanyNamed) {
  AskCompany asked;
  asked.companies[2].price = 100.0;  // already open
  const CompanyCase cases[] = {
      {R"({"company": 5})", 5},
      {R"({"company": 1})", 1},
      {R"({"company": 8})", 8},
      {R"({"company": 2})", std::nullopt},
      {R"({"company": 0})", std::nullopt},
      {R"({"company": 9})", std::nullopt},
      {R"({"company": -1})", std::nullopt},
      {R"({"company": "5"})", std::nullopt},
      {R"({"company": 5.0})", std::nullopt},
      {R"({"option": "sell"})", std::nullopt},
      // Numbers that wrap to a company in 32 bits are not that company.
      {R"({"company": 4294967297})", std::nullopt},
      {R"({"company": -4294967291})", std::nullopt},
      {R"({"company": 18446744069414584321})", std::nullopt},
  };
  for (const CompanyCase& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto checked = checkGuestAnswer(asked, Json::parse(c.answer));
    if (c.founded) {
      ASSERT_TRUE(std::holds_alternative<Answer>(checked));
      const int* founded = std::get_if<int>(&std::get<Answer>(checked));
      ASSERT_NE(founded, nullptr);
      EXPECT_EQ(*founded, *c.founded);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(checked));
      EXPECT_EQ(std::get<std::string>(checked),
                "answer with a closed company: {\"company\": 1..8}");
    }
  }
}

}  // namespace
}  // namespace ardovance::server
