// A build without a pattern engine (Hyperscan is not there for every
// system): everything of the lab but the search.
#include "lab/match.h"

namespace backstory {

std::unique_ptr<Matcher> Matcher::Compile(const std::vector<std::string>&, const std::vector<std::string>&,
                                          std::string& error) {
  error = "this backstory-lab was built without Hyperscan, so --match is not available: install libhyperscan-dev (Debian) and build it again";
  return nullptr;
}

}  // namespace backstory
