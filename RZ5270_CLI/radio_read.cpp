#include "RZ5270_CLI/radio_read.h"

#include "RZ5270_CLI/cli.h"

int ReadRadioImage(const std::string& port, CommandContext& context) {
  Complain(context.Err, "reading the radio on port " + port + " is not built yet");
  return ExitStatus::PortFailure;
}
