// backstory: prints the background story of one new character.
// It reads no arguments, no environment and no input.
#include "core/output.h"
#include "platform/platform.h"
#include "tell/run.h"

// The lab's story of the same tick, by construction.
int main() {
  backstory::StandardOutput out("backstory");
  backstory::Teller t;
  t.SendTo(&out);
  backstory::TellTick(t, backstory::platform::TickCount());
  t.Flush();
  return 0;
}
