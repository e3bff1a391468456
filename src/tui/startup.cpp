// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/startup.h"

#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "base/version.h"
#include "core/archive.h"
#include "core/clone_file.h"
#include "core/definition_reader.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "core/serial_port.h"
#include "core/transceiver_model.h"
#include "core/unsaved_copy.h"
#include "data/definition_text.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "radio/channel_record.h"
#include "radio/region_plans.h"
#include "radio/sheet_layout.h"
#include "radio/unsaved_edits.h"
#include "tui/clone_files.h"
#include "tui/directories.h"
#include "tui/dispatcher.h"
#include "tui/keyboard.h"
#include "tui/menu_codes.h"
#include "tui/menu_tables.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"
#include "tui/status_line.h"
#include "tui/windows.h"

namespace {

// The option a token names ("/EUR", "/EXPERT" ...), or "" when the token
// is no option: it must begin with "-" or "/".
std::string OptionName(const std::string& token) {
  if (token.empty() || (token[0] != '-' && token[0] != '/')) return "";
  std::string name = "/";
  name += token.substr(1);
  return UpperCase(name);
}

}  // namespace

int ParseCommandLine(const std::vector<std::string>& arguments, std::vector<std::string>& tokens) {
  size_t count = arguments.size() < 9 ? arguments.size() : 9;
  tokens.assign(arguments.begin(), arguments.begin() + count);
  return static_cast<int>(count);
}

CommandLineOutcome ReadCommandLine(const std::vector<std::string>& tokens) {
  Program.RegionFile = RegionFilePath(Program.ProgramDirectory, RegionFileName("USA"));
  Program.UserFile = "";
  Program.ExpertMode = false;
  int regionCounter = 1;
  for (const std::string& token : tokens) {
    if (token == "-h" || token == "--help") return CommandLineOutcome::Help;
    if (token == "--version") return CommandLineOutcome::Version;
  }

  for (const std::string& token : tokens) {
    std::string option = OptionName(token);
    if (option == "/EXPERT") {
      Program.ExpertMode = true;
      continue;
    }
    const std::string regionFile = option.empty() ? "" : RegionFileName(option.substr(1));
    if (!regionFile.empty()) {
      Program.RegionFile = RegionFilePath(Program.ProgramDirectory, regionFile);
      --regionCounter;
      continue;
    }
    if (!token.empty() && token[0] == '-') {
      regionCounter = -1;
      continue;
    }
    Program.UserFile = SlashPath(token);
    std::string directory, name;
    SplitPath(Program.UserFile, directory, name);
    if (name.find('.') == std::string::npos) Program.UserFile += ".RPF";
  }
  return regionCounter < 0 ? CommandLineOutcome::Usage : CommandLineOutcome::Run;
}

void ReadProgramTables() {
  PositionDefinitions(481);
  int rangeCount = ReadDefinitionInteger();
  int first = 0, last = 0;
  for (int i = 1; i <= rangeCount; ++i) {
    int a = ReadDefinitionInteger(), b = ReadDefinitionInteger();
    if (i == 1) first = a;
    last = b;
  }
  InitImage(Program.Image, first, last);

  PositionDefinitions(483);
  Program.Image.BlockTable.assign(ReadDefinitionInteger(), MemoryBlock{});
  for (MemoryBlock& block : Program.Image.BlockTable) {
    block.Address = ReadDefinitionInteger();
    block.Length = ReadDefinitionInteger();
  }

  PositionDefinitions(1);
  for (int i = 1; i <= 78; ++i) Errors.ErrorText[i] = ReadDefinitionString();
}

bool LoadStartingImage() {
  if (!Program.UserFile.empty()) {
    if (LoadProgramImage(Program.UserFile) == 0)
      TakeAsCurrentFile(Program.UserFile);
    else
      Program.UserFile = "";
  }
  if (Program.UserFile.empty()) {
    int pending = GetLastError();
    if (LoadProgramImage(Program.RegionFile) != 0) return false;
    // The region file is never the one to save over: until a file is
    // loaded or saved, NONAME.RPF where the program started is.
    TakeAsCurrentFile("NONAME.RPF");
    Program.CurrentFileNamed = false;
    SetLastError(pending);
  }
  return true;
}

int ProbeColourDisplay() {
  // A terminal's colour capability stands for the PC's bright-background
  // test; nothing here can fail.
  int colour = Services.Terminal && Services.Terminal->HasColours() ? 1 : 0;
  ClearLastError();
  SetColours(7, 0);
  return colour;
}
namespace {

// The terminal back end start-up was given: the last messages hand its
// terminal back first.
void (*StopRealTerminal)() = nullptr;

// Ends start-up with a message on standard error, the terminal handed
// back first so the message stays readable.
[[noreturn]] void StopWithMessage(const std::string& message, int status) {
  if (StopRealTerminal) StopRealTerminal();
  std::fprintf(stderr, "%s\n", message.c_str());
  EndProgram(status);
}

// The program's own end (Quit, Ctrl-C, input gone): the terminal given
// back first, then unsaved edits kept and said where they went, with the
// end signals held back so that none cuts the copy short.
void EndKeepingUnsavedEdits(int) {
  HoldEndSignals();
  if (StopRealTerminal) StopRealTerminal();
  std::fputs(KeepUnsavedCopy(), stderr);
}

void ShowBanner() {
  WriteLine("NORVALE RPF-3(Norvale Cloning Format-3) cloning software");
  WriteLine("RZ-5270(for SB-R40) Ver.3.00. ");
  WriteLine("Reads, edits and writes the clone memory of the SB-R40 marine VHF transceiver.");
  WriteLine("Keyboard only: Esc opens the menus, Ctrl-C quits without saving.");
}

}  // namespace

bool RedrawAfterResize() {
  const std::string& path = Program.MenuPath;
  const int last = LeadingNumber(path.substr(path.size() < 2 ? 0 : path.size() - 2));
  // Load and Save show a dialog, Dos the shell: the path cannot draw them,
  // nor the boxes over a sheet's cursor cell.
  if (SheetView.EditingCell || SheetView.ShowingHelp || last == LoadCode || last == SaveCode ||
      last == DosCode)
    return false;
  RedrawSheet(LeadingNumber(path.substr(0, 2)), path.size() == 2);
  DrawPathCodes(2, path);
  // An error message stays until the next key, and a resize is no key.
  if (Program.ErrorShown != 0 && Errors.LastError == 0) Errors.LastError = Program.ErrorShown;
  ShowFileStatus();
  return true;
}

void StartProgram(int argc, char** argv, const TerminalBackEnd& backEnd) {
  StopRealTerminal = backEnd.Stop;
  SetLastWords(KeepUnsavedCopy);
  Program.ProgramDirectory = ProgramFileDirectory();
  Program.CurrentFileName = "NONAME.RPF";
  std::vector<std::string> tokens;
  ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), tokens);
  switch (ReadCommandLine(tokens)) {
    case CommandLineOutcome::Help:
      std::printf("%s\n", UsageLine.c_str());
      EndProgram(0);
    case CommandLineOutcome::Version:
      std::fputs(VersionText("rz5270").c_str(), stdout);
      EndProgram(0);
    case CommandLineOutcome::Usage:
      StopWithMessage(UsageLine, 2);
    case CommandLineOutcome::Run:
      break;
  }

  const std::string problem = backEnd.Check();
  if (!problem.empty()) StopWithMessage(problem, 1);
  Services.Terminal = backEnd.Start();
  if (!Services.Terminal) StopWithMessage("rz5270: the terminal cannot be set up", 1);
  ClearScreen();
  Locate(1, 1);
  SetCursorVisible(false);
  SetUpScreen();
  ShowBanner();

  ResetSheetViewState();
  UseDefinitionText(BuiltInDefinitionText());
  ReadProgramTables();
  Console.ColourDisplay = ProbeColourDisplay();
  GetCurrentDirectory(Program.StartDirectory);
  Program.ShellDirectory = Program.StartDirectory;
  SetUpPrinter();
  Printing.ResolveName = ResolvePath;
  Program.HomeSheet = std::to_string(CommonSheet);
  Program.MenuPath = Program.HomeSheet;
  ReadMenus();
  ReadProgramSheets();

  PaintStatusLine(7, 0, UpperCase(Program.CurrentFileName));
  Program.MenuPath = "";
  ClearLastError();
  ShowFileStatus();
  if (!LoadStartingImage()) StopWithMessage("FILE ERROR:" + Program.RegionFile, 1);
  PrepareUnsavedCopy(FindArchive());
  MarkImageKept(Program.Image);
  SetEndProgramHandler(EndKeepingUnsavedEdits);

  if (!Program.ExpertMode) TrimScreenMenu();
  CalibrateDelay();
  ClearWorkArea();
  Program.MenuPath = Program.HomeSheet;
  MakeSheet(CommonSheet);
  SetResizeHandler(RedrawAfterResize);
  for (;;) Dispatch();
}
