// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/menu_commands.h"

#include <string>
#include <utility>

#include "core/archive.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "core/unsaved_copy.h"
#include "radio/finish_image.h"
#include "radio/unsaved_edits.h"
#include "tui/clone_console.h"
#include "tui/clone_files.h"
#include "tui/directories.h"
#include "tui/dispatcher.h"
#include "tui/dos_shell.h"
#include "tui/edit_history.h"
#include "tui/file_dialog.h"
#include "tui/menu_codes.h"
#include "tui/program_state.h"
#include "tui/screen_print.h"

namespace {
// Back to the table view of the path's sheet.
void BackToSheet() {
  Program.MenuPath = Program.MenuPath.substr(0, 2);
  Dispatcher.Redraw = -1;
}

// A Load or a read has put a new image in: the edits it replaced, still
// the ones published, are kept in the archive as the end of the program
// keeps them. When they cannot be, the status line says so; the new image
// stays.
void KeepReplacedEdits() {
  const std::string reason = KeepUnsavedCopyNow();
  if (!reason.empty()) Program.StatusNotice = "unsaved edits could not be kept: " + reason;
}

// The sheet is rebuilt from the image, whether or not a file was loaded.
void LoadCommand() {
  ImageState before = Program.Image;
  const ImageOwner owner = CurrentOwner();
  // No drive letters here: the dialog starts on the current directory.
  std::string name = "*.RPF";
  if (FileDialog(name) == 0 && LoadProgramImage(name) == 0) {
    KeepReplacedEdits();
    TakeAsCurrentFile(name);
    MarkImageKept(Program.Image);
    RecordReplacedImage(std::move(before), owner);
  }
  BackToSheet();
  Dispatcher.OldPath = "";
}

// The image is finished before the dialog opens, so also when the user
// then cancels. The offered name, accepted unchanged, is the current file
// where it is, wherever the dialog has browsed; any other name is taken
// from the directory the dialog last showed.
void SaveCommand() {
  FinishImage(Program.Image);
  std::string name = Program.CurrentFileName;
  if (FileDialog(name) == 0) {
    const bool offered = name == Program.CurrentFileName && !Program.CurrentFilePath.empty();
    const std::string path = offered ? Program.CurrentFilePath : name;
    if (SaveProgramImage(path) == 0) {
      if (!offered) TakeAsCurrentFile(name);
      Program.CurrentFileNamed = true;  // also NONAME.RPF, saved where it was offered
      MarkImageKept(Program.Image);
    }
  }
  BackToSheet();
}

void DosCommand() {
  DosShell();
  BackToSheet();
}

// After a complete read or a write sent in full the image is the radio's:
// nothing is unsaved, and a copy goes into the archive. A copy that fails
// costs the copy only and shows nothing: the transfer's own outcome stays
// what the status line tells.
void CloneEnded(ArchiveKind kind) {
  MarkImageKept(Program.Image);
  std::string path;
  ArchiveClone(Program.Image, kind, path);
}

void WriteToRadio() {
  FinishImage(Program.Image);
  if (RunConsoleClone(CloneDirection::Write) == 0) CloneEnded(ArchiveKind::Write);
  BackToSheet();
}

// The sheet is rebuilt from what was read.
void ReadFromRadio() {
  ImageState before = Program.Image;
  const ImageOwner owner = CurrentOwner();
  if (RunConsoleClone(CloneDirection::Read) == 0) {
    KeepReplacedEdits();
    CloneEnded(ArchiveKind::Read);
    RecordReplacedImage(std::move(before), owner);
  }
  BackToSheet();
  Dispatcher.OldPath = "";
}

// Print keeps its box open: only the command code leaves the path.
void CurrentCommand() {
  PrintScreen();
  Program.MenuPath.erase(Program.MenuPath.size() - 2);
  Dispatcher.Redraw = -1;
}
}  // namespace

bool IsMenuCommandCode(int code) {
  switch (code) {
    case LoadCode:
    case SaveCode:
    case DosCode:
    case QuitCode:
    case SendCode:
    case ReceiveCode:
    case PrintCurrentCode:
      return true;
    default:
      return false;
  }
}

void RunMenuCommand(int code) {
  switch (code) {
    case LoadCode:
      LoadCommand();
      break;
    case SaveCode:
      SaveCommand();
      break;
    case DosCode:
      DosCommand();
      break;
    case QuitCode:
      Quit();  // no question, nothing saved
    case SendCode:
      WriteToRadio();
      break;
    case ReceiveCode:
      ReadFromRadio();
      break;
    case PrintCurrentCode:
      CurrentCommand();
      break;
    default:
      break;
  }
}
