// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the five region default files (R40_USA.INI ... R40_UK.INI) from the
// region plan tables into a directory, as clone files.
// Usage: make_region_files DIRECTORY
#include <exception>
#include <iostream>

#include "core/clone_file.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "tools/region_files/compose_region.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_region_files DIRECTORY\n";
    return 1;
  }
  const std::string directory = argv[1];
  for (const RegionPlan& plan : RegionPlans()) {
    ImageState image;
    try {
      image = ComposeRegionImage(plan);
    } catch (const std::exception& e) {
      std::cerr << plan.FileName << ": " << e.what() << "\n";
      return 1;
    }
    const std::string path = directory + "/" + plan.FileName;
    if (SaveCloneFile(image, path, ModelCode, ModelRevision) != 0) {
      std::cerr << path << ": cannot write (error " << Errors.LastError << ")\n";
      return 1;
    }
  }
  return 0;
}
