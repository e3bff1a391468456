// SPDX-License-Identifier: GPL-3.0-or-later
// show, export, import and diff of rz5270-cli, run in the test process on
// clone files in a temporary folder: the cells' names, round trips over the
// region files and random images, every kind of import error, diff and its
// statuses, and show against what Print / Current prints.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "cli/cli.h"
#include "cli/sheet_cells.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "radio/cell_entry.h"
#include "radio/cell_text.h"
#include "radio/settings.h"
#include "radio/sheet_layout.h"
#include "tests/support/fake_printer.h"
#include "tests/support/sheet_fixture.h"
#include "tests/support/temp_dir.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/screen_print.h"
#include "tui/sheet_view.h"

namespace {
const char* const RegionFiles[] = {"R40_USA.INI", "R40_EUR.INI", "R40_FRA.INI", "R40_HOL.INI",
                                   "R40_UK.INI"};

std::string RegionFile(const std::string& name) {
  return std::string(RZ5270_BUILD_DIR) + "/" + name;
}

struct CliRun {
  int Status = -1;
  std::string Out, Err;
};

CliRun Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliRun run;
  run.Status = RunCli(args, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// The clone file text of an image of random bytes.
std::string RandomCloneText(std::mt19937& random) {
  ImageState image;
  Program.Image = StandardImage();
  image = Program.Image;
  for (char& b : image.RadioImage) b = static_cast<char>(random() & 0xFF);
  return CloneFileText(image, "1542", "0001");
}

class CodecCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetConsole();
    Program.Image = StandardImage();
    UseSheetTemplates();
    Dir.WriteFile("usa.RPF", ReadWholeFile(RegionFile("R40_USA.INI")));
  }
  // Exports file to CSV text; the test fails when export does.
  std::string Export(const std::string& file) {
    const CliRun run = Cli({"export", file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    return run.Out;
  }
  // Imports csv (text) onto base into out.RPF.
  CliRun Import(const std::string& base, const std::string& csv) {
    Dir.WriteFile("in.csv", csv);
    return Cli({"import", "--base", base, "-o", Dir / "out.RPF", Dir / "in.csv"});
  }
  TempDir Dir;
};

TEST_F(CodecCommandsTest, CellsAreFoundByTheirNamesInAnyCase) {
  const struct {
    const char *Sheet, *Row, *Column;
    SheetCell Cell;
  } cases[] = {
      {"COMMON", "BEEP", "VALUE", {CommonSheet, CommonRightColumn, 1, true}},
      {"common", "dsc id", "value", {CommonSheet, CommonLeftColumn, 0, true}},
      {"MEMORY CHANNEL", "CALL", "CHANNEL", {MemoryChannelSheet, ChannelColumn, 24, true}},
      {"memory", "DSCS", "Channel", {MemoryChannelSheet, ChannelColumn, 27, true}},
      {"MEMORY CHANNEL", "3", "LOCK-OUT", {MemoryChannelSheet, LockOutColumn, 3, true}},
      {"MEMORY CHANNEL", "3", "SCRAMBLER", {MemoryChannelSheet, ScramblerColumn, 3, true}},
      {"INT CHANNEL", "1A", "CH INH", {IntChannelSheet, ChInhibitColumn, 1, true}},
      {"INT CHANNEL", "60", "CH INH", {IntChannelSheet, 6, 0, true}},
      {"usa", "88A", "Tx INH", {UsaChannelSheet, 8, 57, true}},
      {"INT PRIVATE CHANNEL", "0A", "LOW PWR", {IntPrivateSheet, 9, 59, true}},
      {"usa-prv", "116", "DUP", {UsaPrivateSheet, 10, 54, true}},
      {"FREE CHANNEL", "P1", "RX FREQ. [MHz]", {FreeChannelSheet, RxFrequencyColumn, 15, true}},
      {"wx", "10", "LOCK-OUT", {WxChannelSheet, LockOutColumn, 9, true}},
      {"EXPERT", "SCAN MODE", "SETMODE", {ExpertSheet, SetModeColumn, 1, true}},
      {"expert", "WATCH TIMER(ms)", "CONDITION", {ExpertSheet, ConditionColumn, 6, true}},
  };
  for (const auto& c : cases) {
    const NamedCell* cell = FindNamedCell(c.Sheet, c.Row, c.Column);
    ASSERT_NE(cell, nullptr) << c.Sheet << " " << c.Row << " " << c.Column;
    EXPECT_EQ(std::tie(cell->Cell.Sheet, cell->Cell.ColumnCode, cell->Cell.Row),
              std::tie(c.Cell.Sheet, c.Cell.ColumnCode, c.Cell.Row))
        << c.Sheet << " " << c.Row << " " << c.Column;
  }
  for (const auto& [sheet, row, column] : {std::tuple{"INT CHANNEL", "89", "CH INH"},
                                           {"INT CHANNEL", "1", "RX FREQ. [MHz]"},
                                           {"FREQ CHANNEL", "P1", "CH INH"},
                                           {"COMMON", "BEEP", "CONDITION"}})
    EXPECT_EQ(FindNamedCell(sheet, row, column), nullptr) << sheet << " " << row << " " << column;
}

// Every cell a sheet can show has a name of its own: the cells left without
// a row label are dashed on any image.
TEST_F(CodecCommandsTest, EveryCellThatCanExistHasOneName) {
  std::set<std::tuple<int, int, int>> named;
  std::set<std::tuple<int, std::string, std::string>> names;
  for (const NamedCell& cell : NamedCells()) {
    named.insert({cell.Cell.Sheet, cell.Cell.ColumnCode, cell.Cell.Row});
    EXPECT_TRUE(names.insert({cell.Cell.Sheet, cell.Row, cell.Column}).second) << CellName(cell);
  }
  std::mt19937 random(5270);
  for (int image = 0; image < 50; ++image) {
    for (char& b : Program.Image.RadioImage) b = static_cast<char>(random() & 0xFF);
    for (const CliSheet& sheet : CliSheets) {
      SheetTables tables = ReadSheet(sheet.Code, true, true);
      for (int o = 1; o <= tables.Layout.FieldCount; ++o)
        for (int r = 0; r < tables.Layout.LabelCount; ++r) {
          const int code = tables.Columns[static_cast<size_t>(o)].ColumnCode;
          if (named.count({sheet.Code, code, r})) continue;
          EXPECT_TRUE(IsDashed(ShownText(Program.Image, {sheet.Code, code, r, true})))
              << sheet.MenuName << " " << code << " " << r;
        }
    }
  }
}

TEST_F(CodecCommandsTest, ExportThenImportGivesTheSameBytes) {
  std::vector<std::string> files;
  for (const char* region : RegionFiles) files.push_back(RegionFile(region));
  std::mt19937 random(1542);
  for (int i = 0; i < 10; ++i) {
    Dir.WriteFile("random" + std::to_string(i) + ".RPF", RandomCloneText(random));
    files.push_back(Dir / ("random" + std::to_string(i) + ".RPF"));
  }
  for (const std::string& file : files) {
    const CliRun run = Import(file, Export(file));
    ASSERT_EQ(run.Status, 0) << file << ": " << run.Err;
    EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), ReadWholeFile(file)) << file;
  }
}

// Another region's CSV on a base makes every cell show what the CSV says.
TEST_F(CodecCommandsTest, ImportingOneRegionOntoAnotherShowsItsCells) {
  for (const char* region : RegionFiles) {
    const std::string csv = Export(RegionFile(region));
    ASSERT_EQ(Import(RegionFile("R40_EUR.INI"), csv).Status, 0) << region;
    EXPECT_EQ(Export(Dir / "out.RPF"), csv) << region;
  }
}

// An edited line changes what typing its value into the cell changes: the
// CHANNEL entry clears DUP, a DSC row gets its checksum afresh.
TEST_F(CodecCommandsTest, AnEditChangesWhatTypingChanges) {
  const struct {
    const char* Line;
    SheetCell Cell;
    const char* Typed;
  } cases[] = {
      {"MEMORY CHANNEL,0,CHANNEL,USA 72", {MemoryChannelSheet, ChannelColumn, 0, true}, "USA 72"},
      {"MEMORY CHANNEL,DSCM,CHANNEL,INT 70",
       {MemoryChannelSheet, ChannelColumn, 26, true},
       "INT 70"},
      {"MEMORY CHANNEL,3,LOW PWR,", {MemoryChannelSheet, LowPowerColumn, 3, true}, ""},
      {"INT CHANNEL,60,LOCK-OUT,l", {IntChannelSheet, 7, 0, true}, "l"},
      {"COMMON,BEEP,VALUE,off", {CommonSheet, CommonRightColumn, 1, true}, "off"},
      {"COMMON,DSC ID,VALUE,0012345678", {CommonSheet, CommonLeftColumn, 0, true}, "0012345678"},
      {"COMMON,U TIME DIFFER,VALUE,-5:30", {CommonSheet, CommonRightColumn, 6, true}, "-5:30"},
      {"FREE CHANNEL,P9,TX FREQ. [MHz],156.05",
       {FreeChannelSheet, TxFrequencyColumn, 23, true},
       "156.05"},
      {"EXPERT,SCAN TIMER,CONDITION,ON", {ExpertSheet, ConditionColumn, 2, true}, "ON"},
      {"EXPERT,WATCH TIMER(ms),CONDITION,255", {ExpertSheet, ConditionColumn, 6, true}, "255"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(LoadCloneFile(Program.Image, Dir / "usa.RPF", "1542", "0001"), 0);
    const EntryOutcome typed = EnterCellText(Program.Image, c.Cell, c.Typed);
    ASSERT_TRUE(typed.Stored) << c.Line << ": " << typed.Text;
    const std::string expected = CloneFileText(Program.Image, "1542", "0001");
    const CliRun run =
        Import(Dir / "usa.RPF", std::string("sheet,row,column,value\n") + c.Line + "\n");
    ASSERT_EQ(run.Status, 0) << c.Line << ": " << run.Err;
    EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), expected) << c.Line;
  }
}

// What spreadsheets write: a byte-order mark, CR LF, quoted fields, names
// in another letter case; lines apply in file order.
TEST_F(CodecCommandsTest, ImportTakesWhatSpreadsheetsWrite) {
  const CliRun run = Import(Dir / "usa.RPF",
                            "\xEF\xBB\xBFSheet,Row,Column,Value\r\n"
                            "\"memory channel\",\"0\",\"channel\",\"INT 16\"\r\n"
                            "MEMORY CHANNEL,0,CHANNEL,\"USA 72\"\r\n"
                            "common,t.o.t (sec),VALUE,\" 120 \"\r\n");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out + run.Err, "");
  const std::string csv = Export(Dir / "out.RPF");
  EXPECT_NE(csv.find("MEMORY CHANNEL,0,CHANNEL,USA  72\r\n"), std::string::npos);
  EXPECT_NE(csv.find("COMMON,T.O.T (Sec),VALUE,120\r\n"), std::string::npos);
}

TEST_F(CodecCommandsTest, ImportReportsEveryErrorAndWritesNothing) {
  const std::string csv = Dir / "in.csv";
  const struct {
    const char* Line;
    std::string Why;
  } cases[] = {
      {"FREE CHANNEL,P1,RX FREQ. [MHz],200",
       "FREE CHANNEL P1 RX FREQ. [MHz]: 200 is above 199.995 MHz"},
      {"FREE CHANNEL,P1,TX FREQ. [MHz],1234.56789",
       "FREE CHANNEL P1 TX FREQ. [MHz]: 1234.56789 is longer than 9 characters"},
      {"INT CHANNEL,1,LOCK-OUT,x", "INT CHANNEL 1 LOCK-OUT: x is not L or empty"},
      {"INT CHANNEL,1,LOCK-OUT,LL", "INT CHANNEL 1 LOCK-OUT: LL is longer than 1 character"},
      {"COMMON,BEEP,VALUE,maybe", "COMMON BEEP VALUE: maybe is not one of OFF, ON"},
      {"COMMON,BEEP,VALUE,OFF OFF OFF",
       "COMMON BEEP VALUE: OFF OFF OFF is longer than 10 characters"},
      {"COMMON,DSC ID,VALUE,12345678",
       "COMMON DSC ID VALUE: 12345678 is not ten digits (MMSI then 0) or OFF"},
      {"COMMON,U TIME DIFFER,VALUE,-05:30:00",
       "COMMON U TIME DIFFER VALUE: -05:30:00 is longer than 6 characters"},
      {"COMMON,T.O.T (Sec),VALUE,1000",
       "COMMON T.O.T (Sec) VALUE: 1000 is longer than 3 characters"},
      {"MEMORY CHANNEL,0,CHANNEL,WX 11",
       "MEMORY CHANNEL 0 CHANNEL: WX 11 is no WX channel: they are WX 1 to WX 10"},
      {"MEMORY CHANNEL,CALL,LOCK-OUT,",
       "MEMORY CHANNEL CALL LOCK-OUT: the cell is dashed on this row"},
      {"MEMORY CHANNEL,9,DUP,", "MEMORY CHANNEL 9 DUP: the cell is dashed on this row"},
      {"FREE CHANNEL,F1,RX FREQ. [MHz],156",
       "FREE CHANNEL F1 RX FREQ. [MHz]: the cell is dashed on this row"},
      {"EXPERT,SCAN FUNCTION,SETMODE,APPEAR",
       "EXPERT SCAN FUNCTION SETMODE: the cell is dashed on this row"},
      {"MEMORY CHANNEL,24,CHANNEL,USA 16", "MEMORY CHANNEL has no cell in row 24, column CHANNEL"},
      {"FREE,P1,RX,156", "FREE CHANNEL has no cell in row P1, column RX"},
      {"BYTE,0x1F0,,0x00", "no sheet is named BYTE"},
      {"COMMON,BEEP,VALUE", "a line holds 4 fields (sheet,row,column,value), this one 3"},
  };
  std::string text = "sheet,row,column,value\n", expected;
  int line = 1;
  for (const auto& c : cases) {
    text += std::string(c.Line) + "\n";
    expected += "rz5270-cli: " + csv + ":" + std::to_string(++line) + ": " + c.Why + "\n";
  }
  const CliRun run = Import(Dir / "usa.RPF", text);
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, expected + "rz5270-cli: import: " + (Dir / "out.RPF") + " is not written\n");
  EXPECT_FALSE(FileExists(Dir / "out.RPF"));
}

TEST_F(CodecCommandsTest, ImportRefusesBrokenCsvAndFilesItWouldLose) {
  const std::string csv = Dir / "in.csv", base = Dir / "usa.RPF";
  const struct {
    std::string Text;
    std::string Message;
  } cases[] = {
      {"", csv + ":1: the first line must be sheet,row,column,value"},
      {"COMMON,BEEP,VALUE,ON\n", csv + ":1: the first line must be sheet,row,column,value"},
      {"sheet,row,column,value\nCOMMON,BEEP,VALUE,\"ON\n",
       csv + ":2: a quoted field is not closed"},
  };
  for (const auto& c : cases) {
    const CliRun run = Import(base, c.Text);
    EXPECT_EQ(run.Status, 3) << c.Text;
    EXPECT_EQ(run.Err, "rz5270-cli: " + c.Message + "\n");
  }
  const std::string keptCsv = "sheet,row,column,value\n";
  Dir.WriteFile("in.csv", keptCsv);
  for (const std::string& out : {csv, base}) {
    const CliRun run = Cli({"import", "--base", base, "-o", out, csv});
    EXPECT_EQ(run.Status, 3) << out;
    EXPECT_EQ(run.Err, "rz5270-cli: import: " + out + " is a file the import reads: it is kept\n");
  }
  EXPECT_EQ(ReadWholeFile(csv), keptCsv);
  EXPECT_EQ(ReadWholeFile(base), ReadWholeFile(RegionFile("R40_USA.INI")));
}

// A file is taken by its exact name and must hold all 32 blocks.
TEST_F(CodecCommandsTest, FilesThatCannotBeUsedAreNamed) {
  const std::string whole = ReadWholeFile(Dir / "usa.RPF");
  Dir.WriteFile("short.RPF", whole.substr(0, 10 + 10 * 40));
  Dir.WriteFile("empty.RPF", "");
  Dir.WriteFile("bad.RPF", whole.substr(0, 10 + 4 * 40) + "0040100\r\n");
  Dir.WriteFile("other.RPF", "15420002\r\n");
  std::string lf = whole;
  std::erase(lf, '\r');
  Dir.WriteFile("lf.RPF", lf);
  const struct {
    std::string File, Message;
  } cases[] = {
      {"short.RPF",
       "short.RPF: block 11 of 32 (address 00A0) is missing: the file ends after "
       "block 10"},
      {"empty.RPF", "empty.RPF: block 1 of 32 (address 0000) is missing: the file holds no block"},
      {"bad.RPF",
       "bad.RPF:6: not the data line of block 5 (4 digits of address, 2 of length, "
       "then the bytes in hexadecimal)"},
      {"other.RPF", "other.RPF:1: not an SB-R40 clone file (the first line must be 15420001)"},
      {"lf.RPF",
       "lf.RPF:1: the lines end in LF alone, where a clone file's end in CR LF: an editor or "
       "git's line-end conversion changed them (`*.RPF -text` in .gitattributes keeps git "
       "from it)"},
      {"USA.RPF", "cannot read " + (Dir / "USA.RPF") + ": no such file"},
      {"usa", "cannot read " + (Dir / "usa") + ": no such file"},
  };
  for (const auto& c : cases)
    for (const char* command : {"show", "export"}) {
      const CliRun run = Cli({command, Dir / c.File});
      EXPECT_EQ(run.Status, 3) << command << " " << c.File;
      EXPECT_EQ(run.Out, "");
      const std::string named = c.Message[0] == 'c' ? c.Message : Dir / c.Message;
      EXPECT_EQ(run.Err, "rz5270-cli: " + named + "\n");
    }
  CliRun run = Cli({"export", "-o", Dir / "usa.RPF", Dir / "usa.RPF"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(ReadWholeFile(Dir / "usa.RPF"), whole);
  run = Cli({"export", "-o", Dir / "nodir/x.csv", Dir / "usa.RPF"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, "rz5270-cli: cannot write " + (Dir / "nodir/x.csv") + ": no such folder\n");
}

TEST_F(CodecCommandsTest, ExportWritesOneLinePerCellThatExists) {
  const std::string csv = Export(Dir / "usa.RPF");
  EXPECT_EQ(csv.substr(0, 49), "sheet,row,column,value\r\nCOMMON,DSC ID,VALUE,OFF\r\n");
  for (const char* line : {"MEMORY CHANNEL,9,CHANNEL,WX    1\r\n", "MEMORY CHANNEL,3,LOW PWR,P\r\n",
                           "MEMORY CHANNEL,DSCS,CHANNEL,", "EXPERT,SCAN MODE,SETMODE,APPEAR\r\n",
                           "INT CHANNEL,60,DUP,D\r\n", "FREE CHANNEL,P1,RX FREQ. [MHz],"})
    EXPECT_NE(csv.find(line), std::string::npos) << line;
  for (const char* line : {"MEMORY CHANNEL,9,DUP", "MEMORY CHANNEL,CALL,LOCK-OUT",
                           "FREE CHANNEL,F1,RX", "EXPERT,SCAN FUNCTION,SETMODE"})
    EXPECT_EQ(csv.find(line), std::string::npos) << line;
  EXPECT_EQ(csv.find_first_of("\x80\xFF"), std::string::npos);
  ASSERT_EQ(Cli({"export", "-o", Dir / "usa.csv", Dir / "usa.RPF"}).Status, 0);
  EXPECT_EQ(ReadWholeFile(Dir / "usa.csv"), csv);
}

TEST_F(CodecCommandsTest, DiffListsCellsThenTheBytesNoCellExplains) {
  const std::string usa = Dir / "usa.RPF";
  CliRun run = Cli({"diff", usa, usa});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "sheet,row,column,a,b\r\n");

  // The DSC ID's digits hide behind OFF; a changed channel and its DUP.
  ASSERT_EQ(LoadCloneFile(Program.Image, usa, "1542", "0001"), 0);
  const int digit = 0x2F6 / 2;
  Program.Image.RadioImage[digit] = static_cast<char>(Program.Image.RadioImage[digit] ^ 0x11);
  ASSERT_TRUE(
      EnterCellText(Program.Image, {MemoryChannelSheet, ChannelColumn, 1, true}, "USA 22A").Stored);
  ASSERT_TRUE(
      EnterCellText(Program.Image, {CommonSheet, CommonRightColumn, 1, true}, "OFF").Stored);
  Dir.WriteFile("b.RPF", CloneFileText(Program.Image, "1542", "0001"));
  run = Cli({"diff", usa, Dir / "b.RPF"});
  EXPECT_EQ(run.Status, 1) << run.Err;
  const std::string original = [&] {
    LoadCloneFile(Program.Image, usa, "1542", "0001");
    return Program.Image.RadioImage;
  }();
  char byte[64];
  std::snprintf(byte, sizeof byte, "byte,0x%03X,,0x%02X,0x%02X\r\n", digit,
                static_cast<unsigned char>(original[digit]),
                static_cast<unsigned char>(original[digit] ^ 0x11));
  EXPECT_EQ(run.Out, std::string("sheet,row,column,a,b\r\n"
                                 "COMMON,BEEP,VALUE,ON,OFF\r\n"
                                 "MEMORY CHANNEL,1,CHANNEL,USA  09,USA  22A\r\n"
                                 "MEMORY CHANNEL,1,DUP,,-\r\n") +
                         byte);

  run = Cli({"diff", usa, Dir / "missing.RPF"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Out, "");
  run = Cli({"diff", usa});
  EXPECT_EQ(run.Status, 2);
}

// show prints what Print / Current sends to the printer, sheet by sheet.
class ShowTest : public SheetTest {};

TEST_F(ShowTest, ShowPrintsWhatPrintCurrentPrints) {
  const std::string file = RegionFile("R40_HOL.INI");
  for (bool expert : {false, true}) {
    std::string printed, every;
    for (const CliSheet& sheet : CliSheets) {
      Program.Image = StandardImage();
      ASSERT_EQ(LoadCloneFile(Program.Image, file, "1542", "0001"), 0);
      Console.ColourDisplay = 1;
      UseDefinitionText(BuiltInDefinitionText());
      ReadAllSheets(expert);
      MakeSheet(sheet.Code);
      FakePrinter printer;
      ASSERT_EQ(PrintScreen(), 0);
      printed.clear();
      for (const std::string& line : printer.Lines) printed += line + "\n";
      if (sheet.Code != ExpertSheet || expert) every += printed;
      std::vector<std::string> args = {"show", "--sheet", sheet.MenuName, file};
      if (expert) args.push_back("--expert");
      const CliRun run = Cli(args);
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(run.Out, printed) << sheet.MenuName << " " << expert;
    }
    std::vector<std::string> args = {"show", file};
    if (expert) args.push_back("--expert");
    EXPECT_EQ(Cli(args).Out, every) << expert;
  }
  const CliRun titles = Cli({"show", "--sheet", "Int Private Channel", "--sheet", "WX", file});
  EXPECT_EQ(titles.Out.substr(0, 22), "+[INT PRIVATE CHANNEL]");
  EXPECT_NE(titles.Out.find("+[WX CHANNEL]"), std::string::npos);
  const CliRun unknown = Cli({"show", "--sheet", "dsc", file});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Err.substr(0, 37), "rz5270-cli: show: no sheet is named d");
}
}  // namespace
