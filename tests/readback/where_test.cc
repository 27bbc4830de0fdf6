// --where over a run of seeds finds exactly the seeds whose facts, as the
// story reader reads them from the text, meet the conditions: every fact,
// every operator, on one thread and on several.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

#include "readback/readback.h"
#include "support/processes.h"

namespace backstory {
namespace {

// 40,000 seeds: the last 10,000, then on from 0 (seed 25380 is a hybrid of
// two furries).
constexpr SeedRun kRun = {4294957296u, 40000};

const std::vector<ReadStory>& Stories() {
  static const std::vector<ReadStory> stories = ReadRun(kRun);
  return stories;
}

// The fact of a key as the text tells it: words ("" where the story tells
// none), a count, or yes and no.
struct Value {
  std::string words;
  ToldCount count;
  bool isCount = false;
};

Value Words(const std::string& words) { return {words, {}, false}; }
Value Count(const ToldCount& count) { return {"", count, true}; }

using FactReader = Value (*)(const ToldCharacter&);
const std::map<std::string, FactReader>& FactReaders() {
  static const std::map<std::string, FactReader> facts = {
      {"name", [](const ToldCharacter& t) { return Words(t.name); }},
      {"sex", [](const ToldCharacter& t) { return Words(t.sex); }},
      {"race", [](const ToldCharacter& t) { return Words(t.race); }},
      {"species", [](const ToldCharacter& t) { return Words(t.species); }},
      {"world", [](const ToldCharacter& t) { return Words(t.world); }},
      {"father.name", [](const ToldCharacter& t) { return Words(t.father.name); }},
      {"father.standing", [](const ToldCharacter& t) { return Words(t.father.standing); }},
      {"father.trade", [](const ToldCharacter& t) { return Words(t.father.trade); }},
      {"mother.name", [](const ToldCharacter& t) { return Words(t.mother.name); }},
      {"mother.standing", [](const ToldCharacter& t) { return Words(t.mother.standing); }},
      {"mother.trade", [](const ToldCharacter& t) { return Words(t.mother.trade); }},
      {"brothers", [](const ToldCharacter& t) { return Count(t.brothers); }},
      {"sisters", [](const ToldCharacter& t) { return Count(t.sisters); }},
      {"trade", [](const ToldCharacter& t) { return Words(t.trade); }},
      {"age",
       [](const ToldCharacter& t) {
         return Count({t.age, false});
       }},
      {"alignment", [](const ToldCharacter& t) { return Words(t.alignment); }},
      {"weapon", [](const ToldCharacter& t) { return Words(t.weapon); }},
      {"heightInches",
       [](const ToldCharacter& t) {
         return Count({t.heightInches, false});
       }},
      {"weightLbs",
       [](const ToldCharacter& t) {
         return Count({t.weightLbs, false});
       }},
      {"married", [](const ToldCharacter& t) { return Words(t.married ? "yes" : "no"); }},
      {"sons", [](const ToldCharacter& t) { return Count(t.sons); }},
      {"daughters", [](const ToldCharacter& t) { return Count(t.daughters); }},
      {"gold",
       [](const ToldCharacter& t) {
         return Count({t.gold, false});
       }},
      {"wealth", [](const ToldCharacter& t) { return Words(t.wealth); }},
  };
  return facts;
}

Value FactOf(const ToldCharacter& t, const std::string& key) {
  const auto it = FactReaders().find(key);
  EXPECT_NE(it, FactReaders().end()) << key;
  return it == FactReaders().end() ? Value{} : it->second(t);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whether the text's fact meets `op value`. A count the story calls
// innumerable is only known to be at least its least; a comparison that
// this cannot decide is a fault of the test's table.
bool Meets(const Value& fact, const std::string& op, const std::string& value) {
  if (!fact.isCount) {
    const bool same = Lower(fact.words) == Lower(value);
    EXPECT_TRUE(op == "=" || op == "!=") << op;
    return op == "=" ? same : !same;
  }
  const int64_t v = std::stoll(value);
  const int64_t n = fact.count.number;
  if (fact.count.innumerable) {
    // n stands for any number from n up.
    const std::map<std::string, std::pair<bool, bool>> decided = {{"=", {v < n, false}},  {"!=", {v < n, true}},
                                                                  {"<", {v <= n, false}}, {"<=", {v < n, false}},
                                                                  {">", {v < n, true}},   {">=", {v <= n, true}}};
    const auto& [known, answer] = decided.at(op);
    EXPECT_TRUE(known) << op << value << " cannot be decided for a count of at least " << n;
    return answer;
  }
  if (op == "=") return n == v;
  if (op == "!=") return n != v;
  if (op == "<") return n < v;
  if (op == "<=") return n <= v;
  if (op == ">") return n > v;
  return n >= v;
}

struct Condition {
  Condition(std::string k, std::string o, std::string v, std::string w = "")
      : key(std::move(k)), op(std::move(o)), value(std::move(v)), written(std::move(w)) {}
  std::string key, op, value;
  std::string written;  // as given to --where; key, op and value by default
};

// The seeds the lab finds for the conditions within the run.
std::vector<uint32_t> LabFinds(const std::vector<std::string>& conditions, int threads) {
  std::vector<std::string> args;
  for (const std::string& c : conditions) args.insert(args.end(), {"--where", c});
  args.insert(args.end(), {"--seed", std::to_string(kRun.first), "--within", std::to_string(kRun.count), "--count",
                           "4294967296", "--threads", std::to_string(threads)});
  const ProcessResult run = RunProgram(BACKSTORY_LAB_BIN, args);
  // Fewer found than asked for: status 1, and one line that says so.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  std::vector<uint32_t> seeds;
  for (std::size_t at = 0; (at = run.out.find("seed ", at)) != std::string::npos; at += 5) {
    if (at == 0 || run.out[at - 1] == '\n') {
      seeds.push_back(static_cast<uint32_t>(std::strtoul(run.out.c_str() + at + 5, nullptr, 10)));
    }
  }
  return seeds;
}

void ExpectFound(const std::vector<Condition>& conditions, int threads) {
  std::vector<uint32_t> expected;
  for (const ReadStory& s : Stories()) {
    bool all = true;
    for (const Condition& c : conditions) all = all && Meets(FactOf(s.told, c.key), c.op, c.value);
    if (all) expected.push_back(s.seed);
  }
  std::vector<std::string> written;
  std::string shown;
  for (const Condition& c : conditions) {
    written.push_back(c.written.empty() ? c.key + c.op + c.value : c.written);
    shown += " --where '" + written.back() + "'";
  }
  const std::vector<uint32_t> found = LabFinds(written, threads);
  EXPECT_EQ(found, expected) << shown << " on " << threads << " threads: " << found.size() << " found, "
                             << expected.size() << " in the text";
}

// The commonest and the rarest value of a words fact in the run, and one
// its stories do not tell where the fact can be left untold.
std::vector<std::string> ValuesInRun(const std::string& key) {
  std::map<std::string, int> counts;
  for (const ReadStory& s : Stories()) {
    const std::string v = FactOf(s.told, key).words;
    if (!v.empty()) ++counts[v];
  }
  EXPECT_FALSE(counts.empty()) << key;
  if (counts.empty()) return {};
  const auto [least, most] = std::minmax_element(counts.begin(), counts.end(),
                                                 [](const auto& a, const auto& b) { return a.second < b.second; });
  return {most->first, least->first};
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class EveryFact : public testing::TestWithParam<const char*> {};

// A words fact: = and != with its commonest and rarest values of the run,
// in another case (case is ignored), and with spaces around the parts.
TEST_P(EveryFact, WordsAreComparedWithEqualAndNotEqual) {
  const std::string key = GetParam();
  for (const std::string& value : ValuesInRun(key)) {
    ExpectFound({{key, "=", value, key + "=" + Upper(value)}}, 1);
    ExpectFound({{key, "!=", value, " " + key + " != " + value + " "}}, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(ReadBack, EveryFact,
                         testing::Values("name", "sex", "race", "species", "world", "father.name", "father.standing",
                                         "father.trade", "mother.name", "mother.standing", "mother.trade", "trade",
                                         "alignment", "weapon", "wealth"),
                         [](const testing::TestParamInfo<const char*>& key) {
                           std::string name;
                           for (const char c : std::string_view(key.param)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
                           }
                           return name;
                         });

struct NumberFact {
  const char* key;
  std::vector<int64_t> values;  // each compared with every operator
};

class EveryNumber : public testing::TestWithParam<NumberFact> {};

// A number fact with every operator, at a value inside the run and at
// the least and the most the run holds (where an innumerable count cannot
// leave the answer open).
TEST_P(EveryNumber, IsComparedWithEveryOperator) {
  const NumberFact& fact = GetParam();
  for (const int64_t v : fact.values) {
    for (const char* op : {"=", "!=", "<", "<=", ">", ">="}) {
      ExpectFound({{fact.key, op, std::to_string(v)}}, 2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ReadBack, EveryNumber,
                         testing::Values(NumberFact{"brothers", {0, 3, 16}}, NumberFact{"sisters", {0, 1, 15}},
                                         NumberFact{"age", {3, 100, 2205}}, NumberFact{"heightInches", {4, 60, 508}},
                                         NumberFact{"weightLbs", {0, 200}}, NumberFact{"sons", {0, 2, 12}},
                                         NumberFact{"daughters", {0, 1}}, NumberFact{"gold", {25, 1000, 33900}}),
                         [](const testing::TestParamInfo<NumberFact>& fact) { return std::string(fact.param.key); });

// A yes/no fact alone means yes; yes and no, true and false, compared.
TEST(ReadBack, MarriedAloneIsYesAndEveryWayOfSayingItIsRead) {
  ExpectFound({{"married", "=", "yes", "married"}}, 1);
  ExpectFound({{"married", "=", "no", "married=no"}}, 2);
  ExpectFound({{"married", "!=", "yes", "married!=yes"}}, 1);
  ExpectFound({{"married", "=", "yes", "married=true"}}, 1);
  ExpectFound({{"married", "!=", "yes", "married=false"}}, 1);
  ExpectFound({{"married", "=", "yes", "Married = YES"}}, 1);
}

// Every condition must hold, and several threads hand the seeds over in
// seed order; a species only of furries and hybrids.
TEST(ReadBack, SeveralConditionsMustAllHold) {
  ExpectFound({{"race", "=", "dwarf"}, {"sex", "=", "female"}, {"age", ">=", "60"}}, 3);
  ExpectFound({{"married", "=", "yes", "married"}, {"gold", ">=", "300"}, {"weapon", "!=", "swords"}}, 7);
  ExpectFound({{"race", "=", "hybrid"}, {"species", "!=", "fox"}}, 2);
  ExpectFound({{"race", "!=", "furry"}, {"species", "=", "cat"}}, 2);
  // Seed 25380, a furry eagle/mink hybrid, is of the species its words name last.
  ExpectFound({{"species", "=", "mink"}}, 1);
  ExpectFound({{"species", "!=", "mink"}}, 1);
  ExpectFound({{"species", "=", "eagle"}}, 1);
}

}  // namespace
}  // namespace backstory
