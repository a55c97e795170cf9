// Runs served at once: every request has a run record of its own, so 300 runs of the same input
// from 8 clients at once all give the same answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/run_fixture.hpp"
#include "tests/server_fixture.hpp"

namespace korva {
namespace {

using nlohmann::json;

// The answer without the report's date and time.
json comparable(json answer) {
  std::string report = answer["report"];
  const size_t date = report.find("Date:");
  if (date != std::string::npos) report.erase(date, report.find('\n', date) - date);
  answer["report"] = report;
  return answer;
}

TEST(ServerConcurrency, ThreeHundredRunsAtOnceAllEqual) {
  testing::ScratchDir dir;
  testing::ServedFolder served(dir.path(), 8);
  const std::string text = testing::read_file(std::filesystem::path(KORVA_SOURCE_DIR) / "examples" /
                                              "soft_clay_elastic_pile.inp");
  const std::string body = json{{"text", text}, {"name", "pile.inp"}, {"html", true}}.dump();
  constexpr int kClients = 8, kRuns = 300;
  std::vector<std::vector<std::string>> answers(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      auto client = served.client();
      for (int k = c; k < kRuns; k += kClients) {
        const auto res = client.Post("/api/run", body, "application/json");
        answers[c].push_back(res && res->status == 200 ? res->body : std::string("no answer"));
      }
    });
  }
  for (std::thread& t : clients) t.join();
  const json first = comparable(json::parse(answers[0][0]));
  ASSERT_EQ(first["outcome"], "normal");
  int count = 0;
  for (const auto& perClient : answers) {
    for (const std::string& answer : perClient) {
      ++count;
      ASSERT_NE(answer, "no answer");
      EXPECT_EQ(comparable(json::parse(answer)), first);
    }
  }
  EXPECT_EQ(count, kRuns);
}

}  // namespace
}  // namespace korva
