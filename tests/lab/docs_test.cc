// The help, the manual page and the lab's documentation name the same options.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/processes.h"

namespace backstory {
namespace {

const std::string kSource = BACKSTORY_SOURCE_DIR;

std::string Read(const std::string& path) { return ReadFile(kSource + "/" + path); }

std::set<std::string> Options(const std::string& text, const std::regex& where) {
  std::set<std::string> names;
  const std::regex name("--[a-z]+");
  for (auto line = std::sregex_iterator(text.begin(), text.end(), where); line != std::sregex_iterator(); ++line) {
    const std::string found = (*line)[1];
    for (auto n = std::sregex_iterator(found.begin(), found.end(), name); n != std::sregex_iterator(); ++n)
      names.insert(n->str());
  }
  return names;
}

TEST(Docs, HelpManualPageAndLabDocumentationNameTheSameOptions) {
  const ProcessResult help = RunProgram(BACKSTORY_LAB_BIN, {"--help"});
  // The help: the option column; the page: the tags of its OPTIONS; the
  // documentation: the first column of its table of options.
  const std::set<std::string> helped = Options(help.out, std::regex("\n  (--[a-z]+)"));
  std::string page = Read("man/backstory-lab.1.in");
  page = std::regex_replace(page, std::regex("\\\\-"), "-");
  const std::string options =
      page.substr(page.find(".SH OPTIONS"), page.find(".SH EXIT STATUS") - page.find(".SH OPTIONS"));
  const std::set<std::string> paged = Options(options, std::regex("\\.TP\n\\.BI? (--[a-z]+)"));
  const std::set<std::string> documented = Options(Read("docs/lab.md"), std::regex("\n\\| (`--[a-z]+[^|]*)\\|"));
  EXPECT_FALSE(helped.empty());
  EXPECT_EQ(paged, helped);
  EXPECT_EQ(documented, helped);
  // Every option the help names is one the lab takes.
  for (const std::string& option : helped) {
    const ProcessResult run = RunProgram(BACKSTORY_LAB_BIN, {option});
    EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << option << ": " << run.err;
  }
}

}  // namespace
}  // namespace backstory
