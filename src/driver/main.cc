// backstory: prints the background story of one new character.
// It reads no arguments, no environment and no input.
#include "core/writer.h"
#include "driver/run.h"

int main() {
  backstory::PrepareStandardOutput("backstory");
  return backstory::RunGenerator();
}
