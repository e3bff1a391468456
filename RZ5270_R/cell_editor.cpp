#include "RZ5270_R/cell_editor.h"

std::string EditCell(int& /*columnCode*/, int /*row*/, std::string& /*cellText*/,
                     std::string& key) {
  return key;
}
