// backstory-lab: the stories of given tick counts, printed, found, counted
// or checked.
#include "core/output.h"
#include "lab/lab.h"

int main(int argc, char** argv) {
  backstory::StandardOutput out("backstory-lab");
  return backstory::RunLab(argc, argv, out);
}
