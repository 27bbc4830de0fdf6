// backstory-lab: the stories of given tick counts, printed or checked.
#include "core/writer.h"
#include "lab/lab.h"

int main(int argc, char** argv) {
  backstory::PrepareStandardOutput("backstory-lab");
  return backstory::RunLab(argc, argv);
}
