// Writes the five region default files (R40_USA.INI ... R40_UK.INI) from the
// region plan tables into a directory, as clone files.
// Usage: make_region_files DIRECTORY
#include <exception>
#include <iostream>

#include "L_RPF3/clone_file.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "RZ5270_R/channel_record.h"
#include "tools/region_files/compose_region.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_region_files DIRECTORY\n";
    return 1;
  }
  ResetProgramState();
  ResetConsole();
  BuildChannelNameTable();
  const std::string directory = argv[1];
  for (const RegionPlan& plan : RegionPlans()) {
    try {
      ComposeRegionImage(plan);
    } catch (const std::exception& e) {
      std::cerr << plan.FileName << ": " << e.what() << "\n";
      return 1;
    }
    const std::string path = directory + "/" + plan.FileName;
    if (SaveCloneFile(path, Program.ModelCode, Program.ModelRevision) != 0) {
      std::cerr << path << ": cannot write (error " << Program.LastError << ")\n";
      return 1;
    }
  }
  return 0;
}
