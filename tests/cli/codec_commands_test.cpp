// SPDX-License-Identifier: GPL-3.0-or-later
// show, export, import and diff of rz5270-cli, run in the test process on
// clone files in a temporary folder: the cells' names, round trips of both
// CSV forms and every separator over the region files and random images, CSV
// as spreadsheets save it, every kind of import error, one sheet's CSV, diff
// and its statuses, and show against what Print / Current prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "cli/cli.h"
#include "cli/csv.h"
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
// Clone files of five regions, kept in the build folder. The tests read them as sources and as
// import bases but name none of them as an output, so one test's run cannot change what another
// reads.
const char* const RegionFiles[] = {"R40_USA.INI", "R40_EUR.INI", "R40_FRA.INI", "R40_HOL.INI",
                                   "R40_UK.INI"};

// RZ5270_BUILD_DIR comes from the build as a string literal, so the path does not depend on the
// folder the tests are started in.
std::string RegionFile(const std::string& name) {
  return std::string(RZ5270_BUILD_DIR) + "/" + name;
}

// What one run of the program leaves behind. Status starts at -1, which is none of the statuses
// the tests expect (0, 1, 2 and 3). Out and Err are kept apart so that a test can ask for an empty
// output beside a message.
struct CliRun {
  int Status = -1;
  std::string Out, Err;
};

// args starts with the command's name, without a program name before it. The command runs inside
// the test process and shares its globals with the test, so a test that needs a certain
// Program.Image after a run loads it again.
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
  // Goes through Program.Image, which is left holding the standard image. Only RadioImage is then
  // made random in the copy; the other members of the image keep their standard values. The two
  // strings passed below make the file's first line, 15420001.
  ImageState image;
  Program.Image = StandardImage();
  image = Program.Image;
  // One draw of the generator per byte, of which the low 8 bits are kept. The callers seed it with
  // a constant, so a failing image comes back on the next run.
  for (char& b : image.RadioImage) b = static_cast<char>(random() & 0xFF);
  return CloneFileText(image, "1542", "0001");
}

// Fixture of the tests for export, import and diff. Each test gets a fresh temporary folder
// holding usa.RPF, and writes its CSV to in.csv and its result to out.RPF there.
class CodecCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's state and the console are globals that outlive a test, so they are set anew
    // before each one; otherwise a test that edits Program.Image would hand its image to the next.
    ResetProgramState();
    ResetConsole();
    Program.Image = StandardImage();
    UseSheetTemplates();
    // A copy, not the build's own file: some tests name usa.RPF as the output of a command to see
    // that it is kept.
    Dir.WriteFile("usa.RPF", ReadWholeFile(RegionFile("R40_USA.INI")));
  }
  // Exports file to CSV text with the options; the test fails when export
  // does.
  std::string Export(const std::string& file, std::vector<std::string> options = {}) {
    // Puts the arguments in the order command, options, file. options is taken by value, so the
    // caller's list stays as it was and can be used again for another file.
    options.insert(options.begin(), "export");
    options.push_back(file);
    const CliRun run = Cli(options);
    // EXPECT and not ASSERT, as gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a string. After a failure the caller still gets whatever was written.
    EXPECT_EQ(run.Status, 0) << run.Err;
    return run.Out;
  }
  // Imports csv (text) onto base into out.RPF, replacing an earlier one.
  CliRun Import(const std::string& base, const std::string& csv) {
    // The result is handed back unchecked because many tests want the import to fail. --force lets
    // loops reuse out.RPF, but a refused import leaves an earlier out.RPF in place: a test that
    // asks for its absence must not have had a successful import before.
    Dir.WriteFile("in.csv", csv);
    return Cli({"import", "--base", base, "-o", Dir / "out.RPF", "--force", Dir / "in.csv"});
  }
  // Dir / "name" gives the path of a file in the test's folder, whether the file exists or not.
  TempDir Dir;
};

TEST_F(CodecCommandsTest, CellsAreFoundByTheirNamesInAnyCase) {
  // The expected cell is a sheet, a column code and a row counted from 0, which is not the number
  // in the label: on INT CHANNEL row 60 is Row 0 and row 1A is Row 1, CALL is Row 24 of the memory
  // sheet, and WX channel 10 is Row 9.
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
  // Sheets are asked for both by title and by short name (memory, usa-prv), and sheet, row and
  // column in mixed letter case.
  for (const auto& c : cases) {
    const NamedCell* cell = FindNamedCell(c.Sheet, c.Row, c.Column);
    // ASSERT, since the comparison below reads through the pointer.
    ASSERT_NE(cell, nullptr) << c.Sheet << " " << c.Row << " " << c.Column;
    // Compares sheet, column code and row; the fourth member of SheetCell is left out.
    EXPECT_EQ(std::tie(cell->Cell.Sheet, cell->Cell.ColumnCode, cell->Cell.Row),
              std::tie(c.Cell.Sheet, c.Cell.ColumnCode, c.Cell.Row))
        << c.Sheet << " " << c.Row << " " << c.Column;
  }
  // Each triple has one part that does not fit: a row INT CHANNEL lacks, a column of another
  // sheet, a sheet title that does not exist, and CONDITION on COMMON. The first entry spells out
  // std::tuple to give the list its type; the others are converted to it.
  for (const auto& [sheet, row, column] : {std::tuple{"INT CHANNEL", "89", "CH INH"},
                                           {"INT CHANNEL", "1", "RX FREQ. [MHz]"},
                                           {"FREQ CHANNEL", "P1", "CH INH"},
                                           {"COMMON", "BEEP", "CONDITION"}})
    EXPECT_EQ(FindNamedCell(sheet, row, column), nullptr) << sheet << " " << row << " " << column;
}

// Every cell a sheet can show has a name of its own: the cells left without
// a row label are dashed on any image.
TEST_F(CodecCommandsTest, EveryCellThatCanExistHasOneName) {
  // named holds positions and answers which cells have a name; names holds the texts and shows
  // that no two cells share one, as insert reports false in second for a text already there.
  std::set<std::tuple<int, int, int>> named;
  std::set<std::tuple<int, std::string, std::string>> names;
  for (const NamedCell& cell : NamedCells()) {
    named.insert({cell.Cell.Sheet, cell.Cell.ColumnCode, cell.Cell.Row});
    EXPECT_TRUE(names.insert({cell.Cell.Sheet, cell.Row, cell.Column}).second) << CellName(cell);
  }
  // A constant seed makes the 50 images the same on every run. They are a sample: a cell that
  // escapes naming is caught when at least one of them gives it a text that is not dashed.
  std::mt19937 random(5270);
  for (int image = 0; image < 50; ++image) {
    for (char& b : Program.Image.RadioImage) b = static_cast<char>(random() & 0xFF);
    for (const CliSheet& sheet : CliSheets) {
      SheetTables tables = ReadSheet(sheet.Code, true, true);
      // Columns is read from index 1 up to and including FieldCount, so its element 0 is not
      // looked at here.
      for (int o = 1; o <= tables.Layout.FieldCount; ++o)
        for (int r = 0; r < tables.Layout.LabelCount; ++r) {
          const int code = tables.Columns[static_cast<size_t>(o)].ColumnCode;
          // A named cell may be dashed or not, depending on the image, so it is passed over. Only
          // the other direction is a rule: what has no name must be dashed, or export would leave
          // out a value that the sheet shows.
          if (named.count({sheet.Code, code, r})) continue;
          EXPECT_TRUE(IsDashed(ShownText(Program.Image, {sheet.Code, code, r, true})))
              << sheet.MenuName << " " << code << " " << r;
        }
    }
  }
}

// Both forms with each separator.
const std::vector<std::string> ExportForms[] = {
    {},         {"--separator", ";"},           {"--separator", "tab"},
    {"--wide"}, {"--wide", "--separator", ";"}, {"--wide", "--separator", "tab"},
};

// Names a form in failure messages. The text starts with "long" for each form, so the options
// after it tell them apart: no options give "long", while --wide with a semicolon gives "long
// --wide --separator ;".
std::string FormName(const std::vector<std::string>& options) {
  std::string name = "long";
  for (const std::string& option : options) name += " " + option;
  return name;
}

// Each file is both the source of the CSV and the base of the import. Bytes that no cell shows can
// therefore come from the base, and the comparison asks that writing back the shown texts disturbs
// nothing. Five region files and ten random ones in six forms make 90 round trips.
TEST_F(CodecCommandsTest, ExportThenImportGivesTheSameBytes) {
  std::vector<std::string> files;
  for (const char* region : RegionFiles) files.push_back(RegionFile(region));
  // The random images bring in byte values that the region files need not contain. The seed is
  // constant, so random3.RPF, say, has the same content on every run.
  std::mt19937 random(1542);
  for (int i = 0; i < 10; ++i) {
    Dir.WriteFile("random" + std::to_string(i) + ".RPF", RandomCloneText(random));
    files.push_back(Dir / ("random" + std::to_string(i) + ".RPF"));
  }
  for (const std::vector<std::string>& form : ExportForms)
    for (const std::string& file : files) {
      const CliRun run = Import(file, Export(file, form));
      // ASSERT, because out.RPF of the round before is still there after a failed import and the
      // comparison below would be made with that file.
      ASSERT_EQ(run.Status, 0) << FormName(form) << " " << file << ": " << run.Err;
      EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), ReadWholeFile(file)) << FormName(form) << file;
    }
}

// Another region's CSV on a base makes every cell show what the CSV says.
TEST_F(CodecCommandsTest, ImportingOneRegionOntoAnotherShowsItsCells) {
  // The long form of each region goes onto the European file. The result is compared by exporting
  // it again and not byte for byte, since two images can show the same text with different bytes
  // behind it.
  for (const char* region : RegionFiles) {
    const std::string csv = Export(RegionFile(region));
    ASSERT_EQ(Import(RegionFile("R40_EUR.INI"), csv).Status, 0) << region;
    EXPECT_EQ(Export(Dir / "out.RPF"), csv) << region;
  }
  // The wide forms are tried on each base, the region's own included: 3 forms by 5 regions by 5
  // bases give 75 imports. The test for an empty form has to come first, as form[0] of an empty
  // vector is undefined.
  for (const std::vector<std::string>& form : ExportForms) {
    if (form.empty() || form[0] != "--wide") continue;
    for (const char* region : RegionFiles) {
      // The comparison text is the long form with commas whatever form was imported, so that one
      // reference serves all three wide forms.
      const std::string wide = Export(RegionFile(region), form), cells = Export(RegionFile(region));
      for (const char* base : RegionFiles) {
        const CliRun run = Import(RegionFile(base), wide);
        ASSERT_EQ(run.Status, 0) << FormName(form) << " " << region << " on " << base << run.Err;
        EXPECT_EQ(Export(Dir / "out.RPF"), cells)
            << FormName(form) << " " << region << " on " << base;
      }
    }
  }
}

// What spreadsheets write: a byte-order mark, CR LF, quoted fields, names
// in another letter case; lines apply in file order.
TEST_F(CodecCommandsTest, ImportTakesWhatSpreadsheetsWrite) {
  // Channel 0 is set twice, to INT 16 and then to USA 72, and the export below must show the later
  // one. The blanks around 120 must go although they stand inside quotes.
  const CliRun run = Import(Dir / "usa.RPF",
                            "\xEF\xBB\xBFSheet,Row,Column,Value\r\n"
                            "\"memory channel\",\"0\",\"channel\",\"INT 16\"\r\n"
                            "MEMORY CHANNEL,0,CHANNEL,\"USA 72\"\r\n"
                            "common,t.o.t (sec),VALUE,\" 120 \"\r\n");
  ASSERT_EQ(run.Status, 0) << run.Err;
  // A successful import prints nothing on either stream.
  EXPECT_EQ(run.Out + run.Err, "");
  const std::string csv = Export(Dir / "out.RPF");
  // The entry USA 72 comes back as USA  72 with two blanks: export writes the text the cell shows,
  // not the text that was typed.
  EXPECT_NE(csv.find("MEMORY CHANNEL,0,CHANNEL,USA  72\r\n"), std::string::npos);
  EXPECT_NE(csv.find("COMMON,T.O.T (Sec),VALUE,120\r\n"), std::string::npos);
}

// A value the editor reads as what the cell shows (letter case, blanks)
// changes nothing: the bytes behind the text stay.
TEST_F(CodecCommandsTest, AValueReadAsTheShownOneKeepsTheBytesBehindIt) {
  ASSERT_EQ(LoadCloneFile(Program.Image, Dir / "usa.RPF", "1542", "0001"), 0);
  // Digits behind DSC ID's OFF; T.O.T's OFF with other nibbles than 15 after it.
  Program.Image.RadioImage[0x2F6 / 2] =
      static_cast<char>(Program.Image.RadioImage[0x2F6 / 2] ^ 0x11);
  // The length 6 is needed because the string holds zero bytes: without it the constructor would
  // stop at the first one and pass three nibbles instead of six.
  WriteNibbles(Program.Image, 0x1B5, std::string("\x0F\x01\x02\x00\x00\x00", 6));
  const SheetCell dscId{CommonSheet, CommonLeftColumn, 0, true},
      tot{CommonSheet, CommonRightColumn, 0, true};
  // Both cells must still show OFF with the changed bytes behind them; if they did not, the import
  // below would prove nothing about hidden bytes.
  ASSERT_EQ(ShownText(Program.Image, dscId) + " " + ShownText(Program.Image, tot), "OFF OFF");
  const std::string hidden = CloneFileText(Program.Image, "1542", "0001");
  Dir.WriteFile("hidden.RPF", hidden);
  // Each line gives its cell the value it already shows, spelled differently: wx 1 for WX    1,
  // usa9 for USA  09, off for OFF. Storing any of them anew could rewrite hidden digits, so the
  // import has to see that the value is the same.
  const CliRun run = Import(Dir / "hidden.RPF",
                            "sheet,row,column,value\n"
                            "COMMON,DSC ID,VALUE,off\n"
                            "COMMON,T.O.T (Sec),VALUE,Off\n"
                            "COMMON,BEEP,VALUE,on\n"
                            "MEMORY CHANNEL,9,CHANNEL,wx 1\n"
                            "MEMORY CHANNEL,1,CHANNEL,usa9\n");
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The whole file is compared, so a hidden nibble that was cleared would show as well as a
  // changed cell.
  EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), hidden);
}

TEST_F(CodecCommandsTest, ImportReportsEveryErrorAndWritesNothing) {
  const std::string csv = Dir / "in.csv";
  // Line is one CSV line and Why the message it must bring, without the path and line number.
  // Where a text is read in the light of the cell, the message shows that reading: row 9 holds a
  // WX channel, so a bare 16 there is taken as WX  16 and refused as such.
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
      {"MEMORY CHANNEL,9,CHANNEL,16",
       "MEMORY CHANNEL 9 CHANNEL: 16 reads as WX  16: WX  16 is no WX channel: they are WX 1 "
       "to WX 10"},
      {"MEMORY CHANNEL,DSCS,CHANNEL,",
       "MEMORY CHANNEL DSCS CHANNEL: an empty entry names no channel: the cell takes a channel: "
       "0 to 116 (37A for an A channel), F1-F7, L1-L3, C1-C4, E1 or P1-P9, with INT or USA "
       "before it to set the plan"},
      {"COMMON,ATIS ID,VALUE,366123456",
       "COMMON ATIS ID VALUE: ten digits, 9 followed by the MMSI: 9366123456"},
      {"COMMON,DSC ID,VALUE,3.66123456E+09",
       "COMMON DSC ID VALUE: 3.66123456E+09 is a number in exponent form: a spreadsheet turned "
       "the digits into a number; keep the column as text and give ten digits or OFF"},
      {"COMMON,U TIME DIFFER,VALUE,5 30",
       "COMMON U TIME DIFFER VALUE: 5 30 reads as 530: 530 is more than 13 hours from UTC"},
      {"COMMON,T.O.T (Sec),VALUE,0", "COMMON T.O.T (Sec) VALUE: 0 is below 1 second"},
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
      // What the CSV holds is echoed with its controls as hex.
      {"\x1B[2J\x1B[HCOMMON,BEEP,VALUE,ON", "no sheet is named \\x1B[2J\\x1B[HCOMMON"},
      {"COMMON,BEEP,VALUE,\x1B]0;x\x07\xFF",
       "COMMON BEEP VALUE: \\x1B]0;x\\x07\\xFF is not one of OFF, ON"},
      {"COMMON,BEEP,VALUE", "a line holds 4 fields (sheet,row,column,value), this one 3"},
  };
  std::string text = "sheet,row,column,value\n", expected;
  int line = 1;
  for (const auto& c : cases) {
    text += std::string(c.Line) + "\n";
    expected += "rz5270-cli: " + csv + ":" + std::to_string(++line) + ": " + c.Why + "\n";
  }
  // All the cases go through one import. The messages must then come in file order and none may
  // stop the reading, since every later line has a message of its own to give.
  const CliRun run = Import(Dir / "usa.RPF", text);
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, expected + "rz5270-cli: import: " + (Dir / "out.RPF") + " is not written\n");
  // No import has succeeded in this test's folder, so the file's absence shows that not even a
  // partial result was written.
  EXPECT_FALSE(FileExists(Dir / "out.RPF"));
}

// A first line that is no header of either form is refused with what it
// holds: the field that is wrong, the number of fields, the separator and the
// encoding it was read with.
TEST_F(CodecCommandsTest, ImportRefusesBrokenCsvAndFilesItWouldLose) {
  const std::string csv = Dir / "in.csv", base = Dir / "usa.RPF";
  // The messages share their start and end in one of two ways: perRow closes most of them, while
  // columns, which lists the names that are allowed, belongs to the case of an unknown column
  // name.
  const std::string forms =
      "the header is sheet,row,column,value for a line per cell, or sheet,row and column names";
  const std::string perRow = forms + " for a line per row";
  const std::string columns =
      forms +
      " (VALUE, CHANNEL, LOCK-OUT, Tx INH, LOW PWR, DUP, SCRAMBLER, CH INH, RX FREQ. [MHz], TX "
      "FREQ. [MHz], CONDITION, SETMODE) for a line per row";
  const std::string noHeader = ":1: the first line is no header: ";
  // Builds UTF-16 BE by hand: the mark FE FF, then a zero byte before each ASCII character. The
  // braces make a string of the two characters '\0' and c; parentheses would mean a count and a
  // character.
  std::string utf16 = "\xFE\xFF";
  for (char c : std::string("sheet\trows\r\n")) utf16 += std::string{'\0', c};
  // Text is the whole content of in.csv. The case without a byte-order mark passes its length, 20,
  // for ten characters of two bytes, because the literal is full of zero bytes. Fields are counted
  // with the empty ones: sheet;row;CHANNEL;LOCKOUT;; has six.
  const struct {
    std::string Text;
    std::string Message;
  } cases[] = {
      {"", csv + ":1: the file holds no line; " + perRow},
      {"\xEF\xBB\xBF\r\n\r\n", csv + ":1: the file holds no line; " + perRow},
      {"COMMON,BEEP,VALUE,ON\n", csv + noHeader +
                                     "field 1 is \"COMMON\" where sheet must be (4 fields "
                                     "separated by commas, read as UTF-8); " +
                                     perRow},
      {"sheet;row;CHANNEL;LOCKOUT;;\r\n",
       csv + noHeader +
           "field 4 is \"LOCKOUT\", which is no column name (6 fields separated by semicolons, "
           "read as UTF-8); " +
           columns},
      {std::string("s\0h\0e\0e\0t\0,\0r\0o\0w\0\n\0", 20),
       csv + ":1: the first line holds a NUL byte: the file is UTF-16 without a byte-order mark, "
             "which import does not read; save it as UTF-8, or as UTF-16 with its byte-order "
             "mark"},
      {utf16, csv + noHeader +
                  "field 2 is \"rows\" where row must be (2 fields separated by tabs, read as "
                  "UTF-16 BE); " +
                  perRow},
      {"\xEF\xBB\xBFsheet,row,column\n",
       csv + noHeader +
           "it ends before value (3 fields separated by commas, read as UTF-8 with a byte-order "
           "mark); " +
           perRow},
      {"sheet,row,column,value,notes\n",
       csv + noHeader +
           "field 5 is \"notes\" after sheet,row,column,value, where the header ends (5 fields "
           "separated by commas, read as UTF-8); " +
           perRow},
      {"sheet,row,CHANNEL,DUP, channel\n",
       csv + noHeader +
           "field 5 is \" channel\", which field 3 names already (5 fields separated by commas, "
           "read as UTF-8); " +
           perRow},
      {"sheet,row,,\n", csv + noHeader +
                            "it names no column after sheet,row (4 fields separated by commas, "
                            "read as UTF-8); " +
                            perRow},
      {"sheet row column value\n",
       csv + noHeader +
           "field 1 is \"sheet row column value\" where sheet must be (1 field, no comma, "
           "semicolon or tab, read as UTF-8); " +
           perRow},
      // The first line is told before a broken quote after it.
      {"COMMON;x\n\"open\n", csv + noHeader +
                                 "field 1 is \"COMMON\" where sheet must be (2 fields separated "
                                 "by semicolons, read as UTF-8); " +
                                 perRow},
      {"sheet,row,column,value\nCOMMON,BEEP,VALUE,\"ON\n",
       csv + ":2: a quoted field is not closed"},
      {"\"sheet,row,column,value\n", csv + ":1: a quoted field is not closed"},
  };
  for (const auto& c : cases) {
    const CliRun run = Import(base, c.Text);
    EXPECT_EQ(run.Status, 3) << c.Text;
    // The one message is all there is on the error stream. The closing line that out.RPF is not
    // written, which follows errors in cells, does not appear after a file that cannot be read as
    // CSV.
    EXPECT_EQ(run.Err, "rz5270-cli: " + c.Message + "\n");
    EXPECT_FALSE(FileExists(Dir / "out.RPF"));
  }
  const std::string keptCsv = "sheet,row,column,value\n";
  Dir.WriteFile("in.csv", keptCsv);
  // The output is the CSV itself, then the base. Neither run gives --force, yet the message is the
  // one about a file the import reads and not the one about a file that exists already.
  for (const std::string& out : {csv, base}) {
    const CliRun run = Cli({"import", "--base", base, "-o", out, csv});
    EXPECT_EQ(run.Status, 3) << out;
    EXPECT_EQ(run.Err, "rz5270-cli: import: " + out + " is a file the import reads: it is kept\n");
  }
  EXPECT_EQ(ReadWholeFile(csv), keptCsv);
  EXPECT_EQ(ReadWholeFile(base), ReadWholeFile(RegionFile("R40_USA.INI")));
}

// An import over a hand-made clone file lost it with no copy: export and
// import keep a file that exists unless --force is given, as read does.
TEST_F(CodecCommandsTest, AnOutputThatExistsIsReplacedOnlyWithForce) {
  // The kept text differs from anything the two commands would write, so one comparison tells
  // whether the file was replaced.
  const std::string csv = Export(Dir / "usa.RPF"), kept = "a file of its own\r\n";
  Dir.WriteFile("in.csv", csv);
  const std::vector<std::string> commands[] = {
      {"export", "-o", Dir / "out", Dir / "usa.RPF"},
      {"import", "--base", Dir / "usa.RPF", "-o", Dir / "out", Dir / "in.csv"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    // Written anew for each command, because the forced run of the command before has replaced it.
    Dir.WriteFile("out", kept);
    const CliRun run = Cli(command);
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Err, "rz5270-cli: cannot write " + (Dir / "out") +
                           ": the file exists already (--force replaces it)\n");
    EXPECT_EQ(ReadWholeFile(Dir / "out"), kept);
    std::vector<std::string> forced = command;
    // Goes in at index 1, after the command's name, which must stay first.
    forced.insert(forced.begin() + 1, "--force");
    EXPECT_EQ(Cli(forced).Status, 0);
    EXPECT_NE(ReadWholeFile(Dir / "out"), kept);
  }
  // The import is the second command, so its result is what remains. It put the CSV of usa.RPF
  // onto usa.RPF itself and must give the same bytes.
  EXPECT_EQ(ReadWholeFile(Dir / "out"), ReadWholeFile(Dir / "usa.RPF"));  // the import's
}

// A file is taken by its exact name and must hold all 32 blocks.
TEST_F(CodecCommandsTest, FilesThatCannotBeUsedAreNamed) {
  // The cuts below rest on the file's layout: a first line of 8 digits with CR LF is 10 bytes, and
  // a block's line is 4 digits of address, 2 of length, 32 for 16 bytes and CR LF, 40 in all. So
  // 10 + 10 * 40 bytes hold ten blocks, and block 11 at address 00A0 is the first one missing.
  const std::string whole = ReadWholeFile(Dir / "usa.RPF");
  Dir.WriteFile("short.RPF", whole.substr(0, 10 + 10 * 40));
  Dir.WriteFile("empty.RPF", "");
  Dir.WriteFile("bad.RPF", whole.substr(0, 10 + 4 * 40) + "0040100\r\n");
  Dir.WriteFile("other.RPF", "15420002\r\n");
  std::string lf = whole;
  std::erase(lf, '\r');
  Dir.WriteFile("lf.RPF", lf);
  Dir.WriteFile("long.RPF", std::string(100000, '1') + "\n");
  Dir.MakeDirectory("folder.RPF");
  // An ordinary open of a FIFO for reading waits until someone writes to it, and nobody does here.
  // A command that opened the file before looking at its kind would hang the test.
  ASSERT_EQ(mkfifo((Dir / "fifo.RPF").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/null", (Dir / "null.RPF").c_str()), 0);
  // The link points to its own name in the same folder, so following it never ends at a file.
  ASSERT_EQ(symlink("loop.RPF", (Dir / "loop.RPF").c_str()), 0);
  // Message either starts with the file's name, to which the folder is added below, or is a whole
  // sentence starting with "cannot read". USA.RPF and usa show that neither the letter case nor a
  // left-out extension is made up for.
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
      {"long.RPF", "long.RPF:1: not an SB-R40 clone file (the first line must be 15420001)"},
      {"USA.RPF", "cannot read " + (Dir / "USA.RPF") + ": no such file"},
      {"usa", "cannot read " + (Dir / "usa") + ": no such file"},
      {"folder.RPF", "cannot read " + (Dir / "folder.RPF") + ": a folder, not a file"},
      {"fifo.RPF", "cannot read " + (Dir / "fifo.RPF") + ": a named pipe (FIFO), not a file"},
      {"null.RPF", "cannot read " + (Dir / "null.RPF") + ": a device, not a file"},
      {"loop.RPF", "cannot read " + (Dir / "loop.RPF") + ": a loop of symbolic links"},
  };
  for (const auto& c : cases)
    for (const char* command : {"show", "export"}) {
      const CliRun run = Cli({command, Dir / c.File});
      EXPECT_EQ(run.Status, 3) << command << " " << c.File;
      EXPECT_EQ(run.Out, "");
      // The first letter tells the two kinds of message apart: c begins "cannot read" and stays as
      // it is, anything else is a file name that gets the folder in front. A case with a file
      // whose name starts with c would be taken for the wrong kind.
      const std::string named = c.Message[0] == 'c' ? c.Message : Dir / c.Message;
      EXPECT_EQ(run.Err, "rz5270-cli: " + named + "\n");
    }
  // The output is the input itself and --force is absent, so the export must leave the clone file
  // as it was.
  CliRun run = Cli({"export", "-o", Dir / "usa.RPF", Dir / "usa.RPF"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(ReadWholeFile(Dir / "usa.RPF"), whole);
  run = Cli({"export", "-o", Dir / "nodir/x.csv", Dir / "usa.RPF"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, "rz5270-cli: cannot write " + (Dir / "nodir/x.csv") + ": no such folder\n");
  // An output path can fail in the same way as an input path, and the message then says that the
  // file cannot be written.
  run = Cli({"export", "-o", Dir / "loop.RPF", Dir / "usa.RPF"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err,
            "rz5270-cli: cannot write " + (Dir / "loop.RPF") + ": a loop of symbolic links\n");
}

// A CSV of one endless line is refused at the line's 65,537th byte, not
// taken into memory whole.
TEST_F(CodecCommandsTest, ImportRefusesALineLongerThan65536Bytes) {
  const std::string header = "sheet,row,column,value\n";
  // "COMMON,BEEP,VALUE," is 18 bytes long, so 65536 - 18 letters fill a line to the limit exactly:
  // it is read and its value refused as too long for the cell. One letter more and the line itself
  // is refused. The last case is 3 MiB of commas without a line end.
  const struct {
    std::string Csv;
    std::string Message;
  } cases[] = {
      {header + "COMMON,BEEP,VALUE," + std::string(65536 - 18, 'x') + "\n",
       "in.csv:2: COMMON BEEP VALUE: " + std::string(65536 - 18, 'x') +
           " is longer than 10 characters"},
      {header + "COMMON,BEEP,VALUE," + std::string(65536 - 17, 'x') + "\nCOMMON,BEEP,VALUE,ON\n",
       "in.csv:2: the line is longer than 65536 bytes"},
      {std::string(3 << 20, ','), "in.csv:1: the line is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    const CliRun run = Import(Dir / "usa.RPF", c.Csv);
    EXPECT_EQ(run.Status, 3);
    // Only the first message is compared. After the error in a cell, the closing line about
    // out.RPF follows it.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "rz5270-cli: " + (Dir / c.Message));
  }
}

TEST_F(CodecCommandsTest, ExportWritesOneLinePerCellThatExists) {
  const std::string csv = Export(Dir / "usa.RPF");
  // 24 bytes of header and 25 of the first cell's line, CR LF included, make the 49.
  EXPECT_EQ(csv.substr(0, 49), "sheet,row,column,value\r\nCOMMON,DSC ID,VALUE,OFF\r\n");
  // The entries that end in a comma leave the value open and ask only that the cell has a line;
  // the others also pin its value.
  for (const char* line : {"MEMORY CHANNEL,9,CHANNEL,WX    1\r\n", "MEMORY CHANNEL,3,LOW PWR,P\r\n",
                           "MEMORY CHANNEL,DSCS,CHANNEL,", "EXPERT,SCAN MODE,SETMODE,APPEAR\r\n",
                           "INT CHANNEL,60,DUP,D\r\n", "FREE CHANNEL,P1,RX FREQ. [MHz],"})
    EXPECT_NE(csv.find(line), std::string::npos) << line;
  // A cell that is dashed on its row gets no line at all, not a line with an empty value: an empty
  // value means a cell that exists and is blank.
  for (const char* line : {"MEMORY CHANNEL,9,DUP", "MEMORY CHANNEL,CALL,LOCK-OUT",
                           "FREE CHANNEL,F1,RX", "EXPERT,SCAN FUNCTION,SETMODE"})
    EXPECT_EQ(csv.find(line), std::string::npos) << line;
  EXPECT_EQ(csv.find_first_of("\x80\xFF"), std::string::npos);
  // With -o the file must hold the same bytes that the command prints without it.
  ASSERT_EQ(Cli({"export", "-o", Dir / "usa.csv", Dir / "usa.RPF"}).Status, 0);
  EXPECT_EQ(ReadWholeFile(Dir / "usa.csv"), csv);
}

// Reads CSV with the program's own reader, the header being the first element of the result. A
// text that cannot be read fails the test, though the function still returns the lines it has.
std::vector<CsvLine> CsvLines(const std::string& text, char separator = ',') {
  std::vector<CsvLine> lines;
  CsvProblem problem;
  EXPECT_TRUE(ReadCsv(text, lines, problem, separator)) << problem.What;
  return lines;
}

// The wide form holds what the long form holds, a line per sheet row in the
// long form's order and a column per column name in the order the long form
// names them first; a field the long form has no line for is empty.
TEST_F(CodecCommandsTest, TheWideFormHasALinePerRowOfTheLongForm) {
  for (const char* region : RegionFiles) {
    // The long form is the reference from which the expected rows and values of the wide form are
    // worked out below.
    const std::vector<CsvLine> cells = CsvLines(Export(RegionFile(region)));
    const std::vector<CsvLine> rows = CsvLines(Export(RegionFile(region), {"--wide"}));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(CsvRecord(rows[0].Fields),
              "sheet,row,VALUE,CHANNEL,LOCK-OUT,Tx INH,LOW PWR,DUP,SCRAMBLER,CH INH,RX FREQ. "
              "[MHz],TX FREQ. [MHz],CONDITION,SETMODE\r\n");
    // sheetRows lists the sheet and row names as they come, adding a pair when it differs from the
    // one before. A long form that came back to a row later would list it twice, and the count of
    // rows would no longer agree.
    std::vector<std::pair<std::string, std::string>> sheetRows;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
    for (size_t i = 1; i < cells.size(); ++i) {
      const std::vector<std::string>& f = cells[i].Fields;
      if (sheetRows.empty() || sheetRows.back() != std::pair{f[0], f[1]})
        sheetRows.push_back({f[0], f[1]});
      values[{f[0], f[1], f[2]}] = f[3];
    }
    // One more than the sheet rows, for the header. ASSERT, since the loop below uses the same
    // index in both lists.
    ASSERT_EQ(rows.size(), sheetRows.size() + 1) << region;
    size_t valuesSeen = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
      const std::vector<std::string>& f = rows[i].Fields;
      // Every row has as many fields as the header, trailing empty ones included, so a field's
      // index gives its column's name in rows[0].
      ASSERT_EQ(f.size(), rows[0].Fields.size()) << region << " " << i;
      EXPECT_EQ(std::pair(f[0], f[1]), sheetRows[i - 1]) << region;
      for (size_t c = 2; c < f.size(); ++c) {
        const auto value = values.find({f[0], f[1], rows[0].Fields[c]});
        EXPECT_EQ(f[c], value == values.end() ? "" : value->second)
            << region << " " << f[0] << " " << f[1] << " " << rows[0].Fields[c];
        // Adds 1 for a field that has a line in the long form. The loop visits only what the wide
        // form holds; comparing the total with the size of values is what reveals a value that the
        // wide form lost.
        valuesSeen += value != values.end();
      }
    }
    EXPECT_EQ(valuesSeen, values.size()) << region;
  }
}

// --sheet writes those sheets alone, in the order named, each once; the wide
// header names only their columns. The values of a sheet are those of the
// whole export.
TEST_F(CodecCommandsTest, ExportWritesTheSheetsNamed) {
  const std::string usa = Dir / "usa.RPF";
  std::string wx, common;
  // Collects the lines of the two sheets from the whole export, so the expected text of the
  // shorter export is not spelled out here.
  for (const CsvLine& line : CsvLines(Export(usa))) {
    if (line.Fields[0] == "WX CHANNEL") wx += CsvRecord(line.Fields);
    if (line.Fields[0] == "COMMON") common += CsvRecord(line.Fields);
  }
  // WX CHANNEL is named twice, by its short name and by its title in other letters, with COMMON
  // between. It must appear once, at its first place, ahead of COMMON.
  const std::vector<std::string> sheets = {"--sheet", "wx",      "--sheet",
                                           "COMMON",  "--sheet", "WX Channel"};
  EXPECT_EQ(Export(usa, sheets), "sheet,row,column,value\r\n" + wx + common);
  std::vector<std::string> wide = sheets;
  wide.push_back("--wide");
  const std::vector<CsvLine> rows = CsvLines(Export(usa, wide));
  // The column names follow the sheets asked for: those of WX CHANNEL come first, then COMMON's
  // VALUE.
  EXPECT_EQ(CsvRecord(rows[0].Fields), "sheet,row,CH INH,LOCK-OUT,VALUE\r\n");
  // The header, 10 rows of WX CHANNEL and 14 of COMMON. Row 1 is then the first WX channel and row
  // 11 the first row of COMMON, each with empty fields for the columns of the other sheet.
  ASSERT_EQ(rows.size(), 1 + 10 + 14u);
  EXPECT_EQ(CsvRecord(rows[1].Fields), "WX CHANNEL,1,,,\r\n");
  EXPECT_EQ(CsvRecord(rows[11].Fields), "COMMON,DSC ID,,,OFF\r\n");
  // With tabs between the fields, a frequency is written with a decimal comma, 156,00000, and
  // without quotes.
  const std::string free = Export(usa, {"--wide", "--sheet", "free", "--separator", "tab"});
  EXPECT_NE(free.find("\r\nFREE CHANNEL\tP1\tI\t\t\t\t156,00000\t156,00000\r\n"),
            std::string::npos);
  // Row F1 keeps its place for both frequencies although those cells are dashed there: a wide row
  // has all the fields of the header, empty where no cell exists.
  EXPECT_EQ(free.substr(0, free.find("FREE CHANNEL\tF2")),
            "sheet\trow\tCH INH\tLOCK-OUT\tTx INH\tLOW PWR\tRX FREQ. [MHz]\tTX FREQ. [MHz]\r\n"
            "FREE CHANNEL\tF1\tI\t\t\t\t\t\r\n")
      << free;
  // Mistakes in the options end with status 2 and not with the 3 of files that cannot be used.
  // Only the start of the error text is compared, so more may follow the message.
  const struct {
    std::vector<std::string> Options;
    std::string Message;
  } refused[] = {
      {{"--sheet", "dsc"},
       "rz5270-cli: export: no sheet is named dsc (common, memory, int, usa, int-prv, usa-prv, "
       "free, wx, expert, or a sheet's title)\n"},
      {{"--separator", "|"}, "rz5270-cli: export: the separator is , ; or tab, not |\n"},
      {{"--separator", "semicolon"},
       "rz5270-cli: export: the separator is , ; or tab, not semicolon\n"},
  };
  for (const auto& c : refused) {
    std::vector<std::string> args = c.Options;
    args.insert(args.begin(), "export");
    args.push_back(usa);
    const CliRun run = Cli(args);
    EXPECT_EQ(run.Status, 2) << c.Message;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.substr(0, c.Message.size()), c.Message);
  }
}

// The CSV of one sheet, of either form, changes that sheet's cells alone:
// each shows what the CSV says, every other cell what the base shows.
TEST_F(CodecCommandsTest, OneSheetsCsvChangesOnlyThatSheet) {
  ASSERT_EQ(LoadCloneFile(Program.Image, RegionFile("R40_HOL.INI"), "1542", "0001"), 0);
  // Sets WATCH TIMER(ms) to 255 on the expert sheet of the source. The count at the end of the
  // loop asks for a difference from usa.RPF on each sheet, this one included.
  ASSERT_TRUE(EnterCellText(Program.Image, {ExpertSheet, ConditionColumn, 6, true}, "255").Stored);
  Dir.WriteFile("source.RPF", CloneFileText(Program.Image, "1542", "0001"));
  // Reads a file's cells by way of export: a map from sheet, row and column to the text shown. A
  // cell that does not exist has no entry.
  auto shown = [&](const std::string& file) {
    std::map<std::tuple<std::string, std::string, std::string>, std::string> cells;
    for (const CsvLine& line : CsvLines(Export(file)))
      cells[{line.Fields[0], line.Fields[1], line.Fields[2]}] = line.Fields[3];
    return cells;
  };
  const auto source = shown(Dir / "source.RPF"), base = shown(Dir / "usa.RPF");
  // "--separator=," asks for what is the default anyway. It stands for the long form, so that both
  // forms are one argument in the same place.
  for (const CliSheet& sheet : CliSheets)
    for (const char* form : {"--separator=,", "--wide"}) {
      const std::string title = SheetTitle(sheet.Code);
      const CliRun run =
          Import(Dir / "usa.RPF", Export(Dir / "source.RPF", {"--sheet", sheet.MenuName, form}));
      ASSERT_EQ(run.Status, 0) << title << " " << form << ": " << run.Err;
      int changed = 0;
      for (const auto& [cell, text] : shown(Dir / "out.RPF")) {
        // The first CSV field is the sheet's title, not its short name, so the title is what tells
        // whether a cell belongs to the imported sheet.
        const bool onSheet = std::get<0>(cell) == title;
        const auto& expected = onSheet ? source : base;
        const auto found = expected.find(cell);
        EXPECT_TRUE(found != expected.end() && found->second == text)
            << form << " " << std::get<0>(cell) << " " << std::get<1>(cell) << " "
            << std::get<2>(cell) << ": " << text;
        // Counts the cells of the imported sheet that differ from the base, new ones included.
        // Without it, an import that did nothing would pass on any sheet where source and base
        // agree.
        const auto was = base.find(cell);
        changed += onSheet && (was == base.end() || was->second != text);
      }
      EXPECT_GT(changed, 0) << title << " " << form;
    }
}

// One edit (a channel, a flag and a frequency) in every way a spreadsheet
// may save it, in both forms, gives the image the plain long form gives.
TEST_F(CodecCommandsTest, CsvAsSpreadsheetsSaveItGivesTheSameImage) {
  using Rows = std::vector<std::vector<std::string>>;
  const Rows longForm = {
      {"sheet", "row", "column", "value"},
      {"MEMORY CHANNEL", "0", "CHANNEL", "USA 72"},
      {"INT CHANNEL", "60", "LOCK-OUT", "L"},
      {"FREE CHANNEL", "P1", "RX FREQ. [MHz]", "156.05"},
  };
  // Fields left out at the end are absent; an empty one of a cell that
  // does not exist (INT CHANNEL has no CHANNEL) is no value.
  const Rows wideForm = {
      {"sheet", "row", "CHANNEL", "RX FREQ. [MHz]", "LOCK-OUT"},
      {"MEMORY CHANNEL", "0", "USA 72"},
      {"INT CHANNEL", "60", "", "", "L"},
      {"FREE CHANNEL", "P1", "", "156.05"},
  };
  enum Encoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be };
  // The defaults describe the plain file, so an entry below states only what it changes. C++20
  // wants designated initializers in the order of declaration, so moving a member means reordering
  // the entries.
  struct Variant {
    const char* Name;
    char Separator = ',';
    bool DecimalComma = false;
    const char* LineEnd = "\n";
    bool EmptyLineAtEnd = false;
    bool EmptyRow = false;  // a row of empty fields after the first
    Encoding Written = Utf8;
    int EmptyFieldsAfter = 0;
    bool Quoted = false;
  };
  // The first entry has to stay the plain one: it is used below as the reference. The last
  // combines several changes, as reading one of them correctly does not show that they work
  // together.
  const Variant variants[] = {
      {.Name = "commas"},
      {.Name = "semicolons", .Separator = ';', .DecimalComma = true},
      {.Name = "semicolons, a point", .Separator = ';'},
      {.Name = "tabs", .Separator = '\t', .DecimalComma = true},
      {.Name = "CR LF", .LineEnd = "\r\n"},
      {.Name = "CR", .LineEnd = "\r"},
      {.Name = "an empty line at the end", .EmptyLineAtEnd = true},
      {.Name = "an empty row", .EmptyRow = true},
      {.Name = "a byte-order mark", .Written = Utf8WithMark},
      {.Name = "UTF-16 LE", .Written = Utf16Le},
      {.Name = "UTF-16 BE", .LineEnd = "\r\n", .Written = Utf16Be},
      {.Name = "empty fields after the last", .EmptyFieldsAfter = 2},
      {.Name = "quoted", .Quoted = true},
      {.Name = "all at once",
       .Separator = ';',
       .DecimalComma = true,
       .LineEnd = "\r",
       .EmptyLineAtEnd = true,
       .EmptyRow = true,
       .Written = Utf16Be,
       .EmptyFieldsAfter = 3,
       .Quoted = true},
  };
  // Turns a table into the bytes of a file. rows is a copy, because the variant with an empty row
  // inserts one. The text is built as ASCII and takes its encoding at the end.
  auto render = [](Rows rows, const Variant& v) {
    if (v.EmptyRow) rows.insert(rows.begin() + 1, std::vector<std::string>(rows[0].size()));
    std::string text;
    for (const std::vector<std::string>& row : rows) {
      std::vector<std::string> fields = row;
      // Lengthens each row, the header too, so the header then ends in empty names that the import
      // must pass over.
      fields.resize(fields.size() + static_cast<size_t>(v.EmptyFieldsAfter));
      for (size_t i = 0; i < fields.size(); ++i) {
        std::string field = fields[i];
        // Field 3 of the FREE CHANNEL row is the frequency in both tables, as the value in one and
        // under RX FREQ. [MHz] in the other. The test keeps the points in the header's column
        // names from becoming commas.
        const bool frequency = row[0] == "FREE CHANNEL" && i == 3;
        if (v.DecimalComma && frequency) std::replace(field.begin(), field.end(), '.', ',');
        text += (i ? std::string(1, v.Separator) : "") + (v.Quoted ? '"' + field + '"' : field);
      }
      text += v.LineEnd;
    }
    // The last row has its own line end already; a second one makes the empty line.
    if (v.EmptyLineAtEnd) text += v.LineEnd;
    if (v.Written == Utf8WithMark) return "\xEF\xBB\xBF" + text;
    if (v.Written == Utf8) return text;
    std::string bytes = v.Written == Utf16Le ? "\xFF\xFE" : "\xFE\xFF";
    // The text is pure ASCII, so a zero byte beside each character is all that UTF-16 needs: s
    // becomes 73 00 in little-endian order and 00 73 in big-endian.
    for (char c : text) bytes += v.Written == Utf16Le ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
  };
  const Variant plain = variants[0];
  ASSERT_EQ(Import(Dir / "usa.RPF", render(longForm, plain)).Status, 0);
  const std::string expected = ReadWholeFile(Dir / "out.RPF");
  // The edit must really change the image; otherwise a variant from which nothing was read would
  // match as well.
  ASSERT_NE(expected, ReadWholeFile(Dir / "usa.RPF"));
  for (const Variant& variant : variants)
    for (const Rows* form : {&longForm, &wideForm}) {
      const std::string name = std::string(form == &wideForm ? "wide, " : "long, ") + variant.Name;
      const CliRun run = Import(Dir / "usa.RPF", render(*form, variant));
      ASSERT_EQ(run.Status, 0) << name << ": " << run.Err;
      EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), expected) << name;
    }
  // With commas a decimal comma is no frequency's.
  Variant comma = plain;
  // Quotes are needed here: without them the comma would split 156,05 into two fields, and the
  // line would be refused for its number of fields instead of its frequency.
  comma.DecimalComma = true;
  comma.Quoted = true;
  const CliRun run = Import(Dir / "usa.RPF", render(longForm, comma));
  EXPECT_EQ(run.Status, 3);
  EXPECT_NE(run.Err.find("in.csv:4: FREE CHANNEL P1 RX FREQ. [MHz]: 156,05"), std::string::npos)
      << run.Err;
}

// A wide line applies its fields from the left as the long lines of their
// cells: a CHANNEL before the flags it makes exist; an empty field clears
// a cell that exists and is no value where none does; a field left out is
// absent.
TEST_F(CodecCommandsTest, AWideLineAppliesAsTheLongLinesOfItsCells) {
  const std::string header = "sheet,row,CHANNEL,LOCK-OUT,Tx INH,LOW PWR,DUP,SCRAMBLER,CH INH\n";
  // Wide is a single line under the header above, Long the lines that must give the same image,
  // empty where the wide line changes nothing. A wide line may stop early; the cells of the fields
  // it leaves out keep what the base has.
  const struct {
    std::string Wide, Long;
  } cases[] = {
      // Row 9 holds WX 1, without DUP; USA 16 has one.
      {"MEMORY CHANNEL,9,USA 16,,,,D",
       "MEMORY CHANNEL,9,CHANNEL,USA 16\nMEMORY CHANNEL,9,LOCK-OUT,\nMEMORY CHANNEL,9,Tx INH,\n"
       "MEMORY CHANNEL,9,LOW PWR,\nMEMORY CHANNEL,9,DUP,D\n"},
      // Row 0 holds USA 16; WX 2 makes Tx INH to SCRAMBLER dashed, their
      // empty fields are then no value.
      {"MEMORY CHANNEL,0,WX 2,,,,,,",
       "MEMORY CHANNEL,0,CHANNEL,WX 2\nMEMORY CHANNEL,0,LOCK-OUT,\n"},
      // Row 3 has LOW PWR set: left out it stays, empty it is cleared.
      {"MEMORY CHANNEL,3,USA 13", "MEMORY CHANNEL,3,CHANNEL,USA 13\n"},
      {"MEMORY CHANNEL,3,USA  13,,,,,",
       "MEMORY CHANNEL,3,LOCK-OUT,\nMEMORY CHANNEL,3,Tx INH,\nMEMORY CHANNEL,3,LOW PWR,\n"
       "MEMORY CHANNEL,3,DUP,\nMEMORY CHANNEL,3,SCRAMBLER,\n"},
      {"INT CHANNEL,1A,,L,,P,,,I",
       "INT CHANNEL,1A,LOCK-OUT,L\nINT CHANNEL,1A,LOW PWR,P\nINT CHANNEL,1A,CH INH,I\n"},
      {"WX CHANNEL,2", ""},
      {"WX CHANNEL,2,,L", "WX CHANNEL,2,LOCK-OUT,L\n"},
  };
  for (const auto& c : cases) {
    // The long lines go first and their result is read at once, since the next import replaces
    // out.RPF. Both start from the same unchanged base.
    ASSERT_EQ(Import(Dir / "usa.RPF", "sheet,row,column,value\n" + c.Long).Status, 0) << c.Long;
    const std::string expected = ReadWholeFile(Dir / "out.RPF");
    const CliRun run = Import(Dir / "usa.RPF", header + c.Wide + "\n");
    ASSERT_EQ(run.Status, 0) << c.Wide << ": " << run.Err;
    EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), expected) << c.Wide;
  }
}

// The long form's rules hold for each field; every error is reported with
// its line, several on one line too, and nothing is written.
TEST_F(CodecCommandsTest, WideImportReportsEveryErrorAndWritesNothing) {
  const std::string csv = Dir / "in.csv";
  // Why is a list because one wide line can hold several errors. WX 11 and x on one line are both
  // reported, so a refused channel does not end the line. Row 0 has a DUP in the base, but WX 2 is
  // applied before it and leaves that cell dashed.
  const struct {
    const char* Line;
    std::vector<std::string> Why;
  } cases[] = {
      {"INT CHANNEL,1,USA 16,L", {"INT CHANNEL has no cell in row 1, column CHANNEL"}},
      {"MEMORY CHANNEL,9,WX 1,,,,D", {"MEMORY CHANNEL 9 DUP: the cell is dashed on this row"}},
      {"MEMORY CHANNEL,0,WX 2,,,,D", {"MEMORY CHANNEL 0 DUP: the cell is dashed on this row"}},
      {"MEMORY CHANNEL,1,WX 11,x,,,,,,,",
       {"MEMORY CHANNEL 1 CHANNEL: WX 11 is no WX channel: they are WX 1 to WX 10",
        "MEMORY CHANNEL 1 LOCK-OUT: x is not L or empty"}},
      {"FREE CHANNEL,P1,,,,,,,,200", {"FREE CHANNEL P1 RX FREQ. [MHz]: 200 is above 199.995 MHz"}},
      {"FREE CHANNEL,P2,,,,,,,,156.05,156.05,x",
       {"field 12 has no column: the first line names 11"}},
      {"MEMORY CHANNEL,99,USA 16", {"MEMORY CHANNEL has no cell in row 99, column CHANNEL"}},
      {"DSC,1,USA 16", {"no sheet is named DSC"}},
  };
  std::string text =
                  "sheet,row,CHANNEL,LOCK-OUT,Tx INH,LOW PWR,DUP,SCRAMBLER,CH INH,RX FREQ. "
                  "[MHz],TX FREQ. [MHz]\n",
              expected;
  int line = 1;
  for (const auto& c : cases) {
    text += std::string(c.Line) + "\n";
    ++line;
    for (const std::string& why : c.Why)
      expected += "rz5270-cli: " + csv + ":" + std::to_string(line) + ": " + why + "\n";
  }
  const CliRun run = Import(Dir / "usa.RPF", text);
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, expected + "rz5270-cli: import: " + (Dir / "out.RPF") + " is not written\n");
  EXPECT_FALSE(FileExists(Dir / "out.RPF"));
}

// Also fixes the statuses of diff: 0 for files that agree, 1 for files that differ, 2 for a wrong
// command line and 3 for a file that cannot be read.
TEST_F(CodecCommandsTest, DiffListsCellsThenTheBytesNoCellExplains) {
  const std::string usa = Dir / "usa.RPF";
  CliRun run = Cli({"diff", usa, usa});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The header is printed even when there is nothing to list.
  EXPECT_EQ(run.Out, "sheet,row,column,a,b\r\n");

  // The DSC ID's digits hide behind OFF; a changed channel and its DUP.
  ASSERT_EQ(LoadCloneFile(Program.Image, usa, "1542", "0001"), 0);
  // The address counts nibbles, two to a byte, so half of it is the index of the byte: 0x2F6 / 2
  // is 0x17B.
  const int digit = 0x2F6 / 2;
  // XOR with 0x11 flips the lowest bit of both nibbles, so the byte differs from the original
  // whatever it held.
  Program.Image.RadioImage[digit] = static_cast<char>(Program.Image.RadioImage[digit] ^ 0x11);
  ASSERT_TRUE(
      EnterCellText(Program.Image, {MemoryChannelSheet, ChannelColumn, 1, true}, "USA 22A").Stored);
  ASSERT_TRUE(
      EnterCellText(Program.Image, {CommonSheet, CommonRightColumn, 1, true}, "OFF").Stored);
  Dir.WriteFile("b.RPF", CloneFileText(Program.Image, "1542", "0001"));
  run = Cli({"diff", usa, Dir / "b.RPF"});
  EXPECT_EQ(run.Status, 1) << run.Err;
  // Loads usa.RPF again to learn the original byte, so the expected line does not depend on a
  // value written down here. This overwrites the edited image, which is why b.RPF has to be saved
  // before.
  const std::string original = [&] {
    LoadCloneFile(Program.Image, usa, "1542", "0001");
    return Program.Image.RadioImage;
  }();
  char byte[64];
  // The casts matter where char is signed: a byte of 0x80 or more would otherwise be passed as a
  // negative int and printed as eight hexadecimal digits.
  std::snprintf(byte, sizeof byte, "byte,0x%03X,,0x%02X,0x%02X\r\n", digit,
                static_cast<unsigned char>(original[digit]),
                static_cast<unsigned char>(original[digit] ^ 0x11));
  // Cells come in sheet order, not in the order they were edited. The channel's bytes have no line
  // of their own, as its cell accounts for them; the byte at 0x17B has one because DSC ID shows
  // OFF in both files. DUP goes from empty to "-", the sign for a cell that does not exist.
  EXPECT_EQ(run.Out, std::string("sheet,row,column,a,b\r\n"
                                 "COMMON,BEEP,VALUE,ON,OFF\r\n"
                                 "MEMORY CHANNEL,1,CHANNEL,USA  09,USA  22A\r\n"
                                 "MEMORY CHANNEL,1,DUP,,-\r\n") +
                         byte);

  run = Cli({"diff", usa, Dir / "missing.RPF"});
  // After a file that cannot be read there is no output, not even the header.
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Out, "");
  run = Cli({"diff", usa});
  EXPECT_EQ(run.Status, 2);
}

// show prints what Print / Current sends to the printer, sheet by sheet.
class ShowTest : public SheetTest {};

// Prints each sheet through the screen's own print path into a fake printer and takes that as the
// expected text. Sheet by sheet it is compared with show --sheet, and the sheets put together with
// show alone.
TEST_F(ShowTest, ShowPrintsWhatPrintCurrentPrints) {
  const std::string file = RegionFile("R40_HOL.INI");
  for (bool expert : {false, true}) {
    std::string printed, every;
    for (const CliSheet& sheet : CliSheets) {
      // The whole screen state is built anew for each sheet, because the Cli call at the end of
      // the turn before ran in the same process.
      Program.Image = StandardImage();
      ASSERT_EQ(LoadCloneFile(Program.Image, file, "1542", "0001"), 0);
      Console.ColourDisplay = 1;
      UseDefinitionText(BuiltInDefinitionText());
      ReadAllSheets(expert);
      MakeSheet(sheet.Code);
      // Has to exist before PrintScreen, whose lines it collects. A new one for each sheet starts
      // with no lines.
      FakePrinter printer;
      ASSERT_EQ(PrintScreen(), 0);
      printed.clear();
      for (const std::string& line : printer.Lines) printed += line + "\n";
      // The expert sheet is part of the whole output only with --expert. Named by --sheet it is
      // printed either way, so the comparison of the single sheet is made in both rounds.
      if (sheet.Code != ExpertSheet || expert) every += printed;
      std::vector<std::string> args = {"show", "--sheet", sheet.MenuName, file};
      if (expert) args.push_back("--expert");
      const CliRun run = Cli(args);
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(run.Out, printed) << sheet.MenuName << " " << expert;
    }
    std::vector<std::string> args = {"show", file};
    if (expert) args.push_back("--expert");
    // Without --sheet the output must be the sheets in the order of CliSheets, one after the other
    // with nothing between them.
    EXPECT_EQ(Cli(args).Out, every) << expert;
  }
  // Sheets can be named by title in any letter case, and more than one can be asked for.
  const CliRun titles = Cli({"show", "--sheet", "Int Private Channel", "--sheet", "WX", file});
  EXPECT_EQ(titles.Out.substr(0, 22), "+[INT PRIVATE CHANNEL]");
  EXPECT_NE(titles.Out.find("+[WX CHANNEL]"), std::string::npos);
  const CliRun unknown = Cli({"show", "--sheet", "dsc", file});
  // An unknown sheet is a mistake in the command line, hence 2. The comparison stops at the first
  // letter of the name, 37 characters in, and leaves the rest of the message open.
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Err.substr(0, 37), "rz5270-cli: show: no sheet is named d");
}
}  // namespace
