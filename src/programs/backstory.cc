// backstory: prints the background story of one new character.
// It reads no arguments, no environment and no input.
#include "core/output.h"
#include "story/run.h"

int main() {
  backstory::StandardOutput out("backstory");
  return backstory::RunGenerator(out);
}
