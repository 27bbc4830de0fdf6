// The cases of the native tests' search for the text every match holds,
// run by the WebAssembly build, which looks sixteen bytes at once with its
// own SIMD: says how many went wrong, and the first few.
#include <cstdio>

#include "find/literal_faults.h"

int main() {
  const auto faults = backstory::find::LiteralFaults();
  for (std::size_t i = 0; i < faults.size() && i < 5; ++i) std::printf("%s\n", faults[i].c_str());
  std::printf("%zu faults\n", faults.size());
  return faults.empty() ? 0 : 1;
}
