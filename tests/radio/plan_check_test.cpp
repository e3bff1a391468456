// SPDX-License-Identifier: GPL-3.0-or-later
// The rules a plan is checked against: each fault put into a clean plan
// through the codec gives one finding, of its kind, on its cell; the
// identities of real administrations give none; the region files give only
// the warnings a dealer is expected to act on. The table of MIDs is the
// ITU's, built into the program.
#include "radio/plan_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/sheet_cells.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "data/maritime_identification_digits.h"
#include "radio/cell_entry.h"
#include "radio/channel_record.h"
#include "radio/finish_image.h"
#include "radio/maritime_identities.h"
#include "radio/settings.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
using enum FindingKind;

// The name as the MID table spells it. The expected findings and identity texts are built from
// this constant, so a change of spelling in the table needs a change in one place here, not in
// each case.
constexpr const char* UnitedKingdom = "United Kingdom of Great Britain and Northern Ireland";

// A cell by the names export gives it.
struct Names {
  // The three names are matched as text, so they must be spelled as the sheet's export spells
  // them, units included, as in "TX FREQ. [MHz]".
  std::string Sheet, Row, Column;
};

// An unknown name fails the test but doesn't stop it: the default cell is returned in place of
// following the null pointer, and the message gives the names that were looked up.
SheetCell CellNamed(const Names& names) {
  const NamedCell* cell = FindNamedCell(names.Sheet, names.Row, names.Column);
  EXPECT_NE(cell, nullptr) << names.Sheet << "," << names.Row << "," << names.Column;
  return cell ? cell->Cell : SheetCell{};
}

// A finding as a case expects it: its kind, its cell and words of its text.
struct Expected {
  // Part of the match, so the right words on the right cell still fail when an error is reported
  // as a warning.
  FindingKind Kind;
  // Kept as names and looked up only when the findings are compared, so the tables of cases never
  // hold sheet, column or row codes.
  Names Cell;
  // Both texts must occur in the one finding, in either order. MoreWords is for a second passage
  // further on; left empty it matches any text, since find("") succeeds at position 0.
  std::string Words, MoreWords = "";
};

// Used only in failure messages. The cell is printed by its codes as sheet/column/row, not by the
// export names the cases use.
std::string Describe(const std::vector<PlanFinding>& findings) {
  std::string text;
  for (const PlanFinding& f : findings)
    text += std::string(f.Kind == Error ? "error" : "warning") + " " +
            std::to_string(f.Cell.Sheet) + "/" + std::to_string(f.Cell.ColumnCode) + "/" +
            std::to_string(f.Cell.Row) + ": " + f.Text + "\n";
  return text;
}

// Compares without regard to order: the counts must agree, and then each expected finding must be
// met by some finding of the same cell and kind that holds its words. The count is what catches a
// finding nobody expected.
void ExpectFindings(const std::vector<PlanFinding>& found, const std::vector<Expected>& expected) {
  // ASSERT returns from this helper only, so the loop over cases in the calling test goes on with
  // its next case.
  ASSERT_EQ(found.size(), expected.size()) << Describe(found);
  for (const Expected& e : expected) {
    // Looked up once for each expectation, outside the inner loop, so a misspelled name is
    // reported once and not again for each finding.
    const SheetCell cell = CellNamed(e.Cell);
    bool matched = false;
    for (const PlanFinding& f : found)
      matched = matched ||
                (f.Cell == cell && f.Kind == e.Kind && f.Text.find(e.Words) != std::string::npos &&
                 f.Text.find(e.MoreWords) != std::string::npos);
    // EXPECT, not ASSERT, so that one run names each expectation that wasn't met, along with the
    // complete list of what was found.
    EXPECT_TRUE(matched) << e.Cell.Sheet << "," << e.Cell.Row << "," << e.Cell.Column << ": "
                         << e.Words << "\n"
                         << Describe(found);
  }
}

// Each test loads a region file into Image, changes cells, and asks for the findings. Image is not
// a member: the free functions Type and StoredDigits write to the same one, so a case must load
// before it edits.
class PlanCheckTest : public ::testing::Test {
 protected:
  // Runs before each test, not before each case; within a test it is Load that gives a case its
  // fresh image.
  void SetUp() override {
    ResetProgramState();
    ResetConsole();  // the grid the load's status message goes to
    UseSheetTemplates();
  }
  // Starts from StandardImage each time, so a fault put in by one case can't reach the next. The
  // file comes from the build directory, and a result other than 0 means it wasn't loaded.
  void Load(const std::string& region) {
    Image = StandardImage();
    ASSERT_EQ(LoadCloneFile(Image, std::string(RZ5270_BUILD_DIR) + "/R40_" + region + ".INI",
                            ModelCode, ModelRevision),
              0);
  }
  // Finishes the image before checking it, so the plan is judged in its finished state. This works
  // on Image itself, not on a copy. In the assertions below, a second call inside the failure
  // message runs only when the assertion has failed.
  std::vector<PlanFinding> Findings() {
    FinishImage(Image);
    return CheckPlan(Image);
  }
};

// A text typed into a cell, as the sheet's editor takes it.
void Type(const Names& names, const std::string& text) {
  // A refused text must fail here. Otherwise the plan would stay as it was, and a case that
  // expects no findings would pass without its edit ever having been made.
  const EntryOutcome outcome = EnterCellText(Image, CellNamed(names), text);
  ASSERT_TRUE(outcome.Stored) << names.Row << " " << names.Column << ": " << outcome.Text;
}

// Returns the edits as a function because the table of cases is built before any plan is loaded.
// They are captured by value, since the argument is gone by the time the function runs, and are
// typed in the order given.
std::function<void()> Typed(std::vector<std::pair<Names, std::string>> edits) {
  return [edits] {
    for (const auto& [names, text] : edits) Type(names, text);
  };
}

// Ten digit nibbles (10 shows as ':', 11 and up as Illegal) stored in the
// identifier of a COMMON row, under a checksum that holds or not.
std::function<void()> StoredDigits(int row, std::vector<int> digits, bool checksumHolds) {
  return [=] {
    // The row must be one whose setting keeps its digits at Address and its checksum at Sub; both
    // places are written below.
    const Setting* setting = FindSetting(CommonLeftColumn, row);
    std::string nibbles;
    int sum = 0;
    // Walks the digits in pairs, as the two halves of a byte, building the nibbles to store and
    // the sum of those bytes in one pass.
    for (size_t i = 0; i < digits.size(); ++i) {
      // The value itself goes in, not its character: digit 2 is stored as 2, not as '2'. That is
      // how 10 and above can be stored at all.
      nibbles += static_cast<char>(digits[i]);
      // An even position is the high half of a byte and counts sixteenfold. The digits 2320890010
      // are the bytes 23, 20, 89, 00 and 10 in hex, which add up to 35 + 32 + 137 + 0 + 16 = 220.
      sum += i % 2 == 0 ? 16 * digits[i] : digits[i];
    }
    // The checksum is 255 less the low byte of the sum: 255 - 220 = 35, hex 23. A failing one is a
    // single step higher, here 36. The mask is for a sum whose low byte is 0, where 255 + 1 would
    // no longer fit in two nibbles and becomes 0.
    const int checksum = (255 - sum % 256 + (checksumHolds ? 0 : 1)) & 0xFF;
    // The digits are written as given, whatever the checksum, so an illegal digit can stand under
    // a checksum that holds. That keeps the finding for the digit apart from the one for the
    // checksum.
    WriteNibbles(Image, setting->Address, nibbles);
    // High nibble first, as with the digits: 35 is stored as 2 and 3.
    WriteNibbles(Image, setting->Sub,
                 {static_cast<char>(checksum >> 4), static_cast<char>(checksum & 15)});
  };
}

const Names DscId{"COMMON", "DSC ID", "VALUE"};
const Names AtisId{"COMMON", "ATIS ID", "VALUE"};
const Names IndividualAddr{"COMMON", "INDIVIDUAL ADDR", "VALUE"};
const Names TxWithoutAtis{"COMMON", "TX without ATIS", "VALUE"};
// The MMSI 232089001 followed by 0, the same identity that the test types as 2320890010, here as
// separate digits for StoredDigits.
const std::vector<int> Uk{2, 3, 2, 0, 8, 9, 0, 0, 1, 0};

// The EUR plan with a ship's own MMSI holds nothing to find; each case puts
// one fault into it.
TEST_F(PlanCheckTest, EachFaultGivesItsFindingOnItsCell) {
  // The cases go through the identities, the distress and DSC channels, the memory channels, the
  // FREE frequencies and a DSC record. Most faults have a near neighbour that gives no finding or
  // a milder one. An unassigned MID, for instance, is an error in DSC ID but a warning in
  // INDIVIDUAL ADDR, and a FREE channel transmitting on 161.425 is left alone once Tx INH is set.
  struct Case {
    const char* Name;
    // Called after the clean plan is loaded and checked, so it may count on the EUR settings and
    // on a valid DSC ID being in place.
    std::function<void()> Fault;
    // The complete list expected, not a selection. Empty means the edit is legitimate and must go
    // unremarked.
    std::vector<Expected> Findings;
  } cases[] = {
      // The identities.
      {"DSC ID with a digit 11",
       StoredDigits(DscIdRow, {2, 3, 2, 0, 8, 9, 0, 0, 1, 11}, true),
       {{Error, DscId, "Illegal: a digit stored is not 0-9"}}},
      {"DSC ID with a digit 10",
       StoredDigits(DscIdRow, {2, 3, 2, 0, 8, 9, 0, 0, 1, 10}, true),
       {{Error, DscId, "232089001:: a digit stored is not 0-9"}}},
      {"INDIVIDUAL ADDR with a digit 12",
       StoredDigits(3, {12, 3, 2, 0, 8, 9, 0, 0, 1, 0}, false),
       {{Error, IndividualAddr, "Illegal"}}},
      {"ATIS ID with a digit 10",
       StoredDigits(AtisIdRow, {9, 10, 3, 2, 0, 8, 9, 0, 0, 1}, true),
       {{Error, AtisId, "9:32089001: a digit stored is not 0-9"}}},
      {"DSC ID digits under a failing checksum",
       StoredDigits(DscIdRow, Uk, false),
       {{Warning, DscId, "OFF: the digits 2320890010 are stored under a checksum that does not"}}},
      {"ATIS ID digits under a failing checksum, TX without ATIS INHIBIT",
       [] {
         // This case needs a setting typed and digits stored, which Typed alone can't do. The
         // trailing () on the next line runs the function StoredDigits returns; without it nothing
         // would be written.
         Type(TxWithoutAtis, "INHIBIT");
         StoredDigits(AtisIdRow, {9, 2, 3, 2, 0, 8, 9, 0, 0, 1}, false)();
       },
       {{Warning, AtisId, "OFF: the digits 9232089001 are stored under a checksum",
         "; TX without ATIS is INHIBIT: the radio will not transmit"}}},
      {"DSC ID OFF",
       Typed({{DscId, "OFF"}}),
       {{Warning, DscId, "OFF: the radio cannot identify itself in a DSC call"}}},
      {"a group identity as DSC ID",
       Typed({{DscId, "0232089010"}}),
       {{Error, DscId, "0232089010 is a group identity (0MID), not a ship's own"}}},
      {"a coast station identity as DSC ID",
       Typed({{DscId, "0023208900"}}),
       {{Error, DscId, "is a coast station identity (00MID)"}}},
      {"a search-and-rescue aircraft identity as DSC ID",
       Typed({{DscId, "1112320890"}}),
       {{Error, DscId, "is a search-and-rescue aircraft identity (111MID)"}}},
      {"an identity beginning with 1",
       Typed({{DscId, "1232089010"}}),
       {{Error, DscId, "1232089010 is an unassigned identity"}}},
      {"an AIS-SART identity as DSC ID",
       Typed({{DscId, "9702089010"}}),
       {{Error, DscId, "is an AIS-SART identity (970)"}}},
      {"an EPIRB identity as DSC ID",
       Typed({{DscId, "9742320890"}}),
       {{Error, DscId, "is an EPIRB identity (974)"}}},
      {"an aid to navigation as DSC ID",
       Typed({{DscId, "9923208900"}}),
       {{Error, DscId, "is an aid to navigation identity (99MID)"}}},
      {"an ATIS code as DSC ID",
       Typed({{DscId, "9232089001"}}),
       {{Error, DscId, "9232089001 is an unassigned identity",
         "; an ATIS code belongs in ATIS ID"}}},
      {"a ship MMSI whose MID is nobody's",
       Typed({{DscId, "2990890010"}}),
       {{Error, DscId, "2990890010: MID 299 (digits 1-3) is assigned to nobody"}}},
      {"a handheld MMSI whose MID is nobody's",
       Typed({{DscId, "8299089010"}}),
       {{Error, DscId, "MID 299 (digits 2-4) is assigned to nobody"}}},
      {"a craft of a parent ship whose MID is nobody's",
       Typed({{DscId, "9829908900"}}),
       {{Error, DscId, "MID 299 (digits 3-5) is assigned to nobody"}}},
      {"a craft associated with a parent ship",
       Typed({{DscId, "9823208900"}}),
       {{Warning, DscId,
         std::string("(98MID), MID 232 of ") + UnitedKingdom + ": right only for such a craft's"}}},
      {"a tenth digit that is not 0",
       Typed({{DscId, "2320890011"}}),
       {{Warning, DscId, "2320890011 ends in 1: DSC sends the MMSI as ten digits"}}},
      {"an ATIS ID without its leading 9",
       Typed({{AtisId, "2232089001"}}),
       {{Error, AtisId, "2232089001 is no ATIS code: an ATIS code is 9, the MID"}}},
      {"an ATIS ID whose MID is nobody's",
       Typed({{AtisId, "9299123456"}}),
       {{Error, AtisId, "MID 299 (digits 2-4) is assigned to nobody"}}},
      {"an ATIS ID of another administration than the DSC ID",
       Typed({{AtisId, "9244123456"}}),
       {{Warning, AtisId,
         std::string("its MID 244 is of Netherlands (Kingdom of the), the DSC ID's MID 232 of ") +
             UnitedKingdom}}},
      {"an ATIS ID of Gibraltar on a British ship", Typed({{AtisId, "9236123456"}}), {}},
      {"no ATIS ID while TX without ATIS is INHIBIT",
       Typed({{TxWithoutAtis, "INHIBIT"}}),
       {{Warning, AtisId, "OFF while TX without ATIS is INHIBIT: the radio will not transmit"}}},
      {"an address beginning with 1",
       Typed({{IndividualAddr, "1234567890"}}),
       {{Warning, IndividualAddr, "1234567890: it is an unassigned identity"}}},
      {"an address whose MID is nobody's",
       Typed({{IndividualAddr, "0299089010"}}),
       {{Warning, IndividualAddr, "MID 299 (digits 2-4) is assigned to nobody"}}},
      {"an address whose tenth digit is not 0",
       Typed({{IndividualAddr, "2320890011"}}),
       {{Warning, IndividualAddr, "it ends in 1"}}},
      {"addresses of a handheld, a group and a coast station",
       Typed({{IndividualAddr, "8232089010"},
              {IndividualAddr, "0232089010"},
              {IndividualAddr, "0023208900"}}),
       {}},
      {"a handheld's own DSC ID", Typed({{DscId, "8232089010"}}), {}},
      // The distress and DSC channels.
      {"channel 16 inhibited",
       Typed({{{"USA CHANNEL", "16", "CH INH"}, "I"}}),
       {{Error,
         {"USA CHANNEL", "16", "CH INH"},
         "the distress and calling channel, is inhibited"}}},
      {"channel 16 inhibited on the plan of memory channel 0 and CALL",
       Typed({{{"INT CHANNEL", "16", "CH INH"}, "I"}}),
       {{Error, {"INT CHANNEL", "16", "CH INH"}, "is inhibited"},
        {Warning, {"MEMORY CHANNEL", "0", "CHANNEL"}, "INT  16 is inhibited on INT CHANNEL"},
        {Warning, {"MEMORY CHANNEL", "CALL", "CHANNEL"}, "INT  16 is inhibited on INT CHANNEL"}}},
      {"channel 16 that cannot transmit",
       Typed({{{"USA CHANNEL", "16", "Tx INH"}, "I"}}),
       {{Error,
         {"USA CHANNEL", "16", "Tx INH"},
         "the distress and calling channel, cannot transmit"}}},
      {"channel 16 inhibited and unable to transmit: one finding",
       Typed({{{"USA CHANNEL", "16", "Tx INH"}, "I"}, {{"USA CHANNEL", "16", "CH INH"}, "I"}}),
       {{Error, {"USA CHANNEL", "16", "CH INH"}, "is inhibited"}}},
      {"channel 16A inhibited, as it always is",
       Typed({{{"INT CHANNEL", "16A", "CH INH"}, "I"}}),
       {}},
      {"voice on channel 70",
       Typed({{{"INT CHANNEL", "70", "Tx INH"}, ""}}),
       {{Error,
         {"INT CHANNEL", "70", "Tx INH"},
         "clear: voice may be sent on channel 70, the DSC channel"}}},
      {"channel 70 in the scan",
       Typed({{{"USA CHANNEL", "70", "LOCK-OUT"}, ""}}),
       {{Warning, {"USA CHANNEL", "70", "LOCK-OUT"}, "a scan stops on the DSC bursts"}}},
      // The memory channels.
      {"a memory channel on a channel its plan inhibits",
       Typed({{{"INT CHANNEL", "72", "CH INH"}, "I"}}),
       {{Warning, {"MEMORY CHANNEL", "3", "CHANNEL"}, "INT  72 is inhibited on INT CHANNEL"}}},
      {"a memory channel on a private channel its plan inhibits",
       Typed({{{"MEMORY CHANNEL", "9", "CHANNEL"}, "37A"},
              {{"INT PRIVATE CHANNEL", "37A", "CH INH"}, "I"}}),
       {{Warning, {"MEMORY CHANNEL", "9", "CHANNEL"}, "37A is inhibited on INT PRIVATE CHANNEL"}}},
      {"a memory channel on an inhibited FREE channel",
       Typed({{{"MEMORY CHANNEL", "9", "CHANNEL"}, "P4"}, {{"FREE CHANNEL", "P4", "CH INH"}, "I"}}),
       {{Warning, {"MEMORY CHANNEL", "9", "CHANNEL"}, "P4 is inhibited on FREE CHANNEL"}}},
      {"a memory channel on an inhibited weather channel",
       Typed({{{"MEMORY CHANNEL", "9", "CHANNEL"}, "WX 3"}, {{"WX CHANNEL", "3", "CH INH"}, "I"}}),
       {{Warning, {"MEMORY CHANNEL", "9", "CHANNEL"}, "WX    3 is inhibited on WX CHANNEL"}}},
      {"a weather channel on CALL",
       Typed(
           {{{"MEMORY CHANNEL", "CALL", "CHANNEL"}, "WX 1"}, {{"WX CHANNEL", "1", "CH INH"}, ""}}),
       {{Warning,
         {"MEMORY CHANNEL", "CALL", "CHANNEL"},
         "WX    1 is a weather channel, which only receives"}}},
      {"a weather channel on a memory channel",
       Typed({{{"MEMORY CHANNEL", "9", "CHANNEL"}, "WX 1"}, {{"WX CHANNEL", "1", "CH INH"}, ""}}),
       {}},
      // The frequencies of the FREE channels.
      {"a FREE channel transmitting above the band",
       Typed({{{"FREE CHANNEL", "P5", "CH INH"}, ""},
              {{"FREE CHANNEL", "P5", "TX FREQ. [MHz]"}, "161.425"}}),
       {{Warning,
         {"FREE CHANNEL", "P5", "TX FREQ. [MHz]"},
         "161.42500 MHz is outside 156.000-157.450 MHz"}}},
      {"a FREE channel above the band with Tx INH",
       Typed({{{"FREE CHANNEL", "P5", "CH INH"}, ""},
              {{"FREE CHANNEL", "P5", "Tx INH"}, "I"},
              {{"FREE CHANNEL", "P5", "TX FREQ. [MHz]"}, "161.425"}}),
       {}},
      {"a FREE channel receiving and transmitting outside the band",
       Typed({{{"FREE CHANNEL", "P9", "CH INH"}, ""},
              {{"FREE CHANNEL", "P9", "RX FREQ. [MHz]"}, "163.5"},
              {{"FREE CHANNEL", "P9", "TX FREQ. [MHz]"}, "155.5"}}),
       {{Warning,
         {"FREE CHANNEL", "P9", "RX FREQ. [MHz]"},
         "163.50000 MHz is outside the marine VHF band 156.000-163.275 MHz"},
        {Warning, {"FREE CHANNEL", "P9", "TX FREQ. [MHz]"}, "155.50000 MHz is outside"}}},
      {"an inhibited FREE channel outside the band",
       Typed({{{"FREE CHANNEL", "P5", "CH INH"}, "I"},
              {{"FREE CHANNEL", "P5", "RX FREQ. [MHz]"}, "170"},
              {{"FREE CHANNEL", "P5", "TX FREQ. [MHz]"}, "170"}}),
       {}},
      // The DSC records.
      {"a DSCM record whose checksum fails",
       [] {
         // Only the two checksum nibbles are overwritten, with the value 0. The channel in the
         // record stays as loaded, so the finding can come from nothing but the mismatch.
         WriteNibbles(Image, DscmChecksumAddress, {0, 0});
       },
       {{Error,
         {"MEMORY CHANNEL", "DSCM", "CHANNEL"},
         "sum?: the record's checksum does not match"}}},
  };
  // Each case is load, identify, prove clean, break, compare. The order matters: the fault has to
  // be the only difference between a plan without findings and the plan compared at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Load("EUR");
    // The region file has its DSC ID OFF, which is a warning in itself. An identity is typed first
    // so that this warning doesn't turn up in each case's count.
    Type(DscId, "2320890010");
    // ASSERT ends the whole test here: if the plan isn't clean before the fault, no later
    // comparison would mean anything.
    ASSERT_TRUE(Findings().empty()) << Describe(Findings());
    c.Fault();
    ExpectFindings(Findings(), c.Findings);
  }
}

// A ship's MMSI followed by 0, with the ATIS code 9 and that MMSI, is right
// for the radio of a ship of each administration.
TEST_F(PlanCheckTest, AShipsOwnIdentitiesOfFourAdministrationsGiveNoFinding) {
  // MMSIs under MIDs 232, 244, 366 and 227, so that the rules are seen to hold beyond the British
  // identity used in the cases above.
  for (const char* mmsi : {"232089001", "244123456", "366123456", "227123456"}) {
    SCOPED_TRACE(mmsi);
    // HOL is the strict choice, as it has TX without ATIS at INHIBIT: a missing ATIS ID would be a
    // warning here, so both identities are needed for a clean result.
    Load("HOL");
    // The tenth digit must be 0: 232089001 is typed as 2320890010. Any other ending gives a
    // warning.
    Type(DscId, std::string(mmsi) + "0");
    // The same nine digits behind a 9, as in 9232089001. Both identities then carry the same MID,
    // and the comparison of their administrations finds nothing.
    Type(AtisId, std::string("9") + mmsi);
    EXPECT_TRUE(Findings().empty()) << Describe(Findings());
  }
}

// Each region file is what a dealer starts from: no error, and only the
// warnings of what the owner or the dealer still has to enter.
TEST_F(PlanCheckTest, TheRegionFilesGiveNoErrorAndOnlyTheirWarnings) {
  // Common to the five regions, since no region file carries an identity.
  const Expected dscIdOff{Warning, DscId, "OFF: the radio cannot identify itself"};
  // HOL adds a warning because it inhibits transmitting without ATIS while holding no ATIS ID. UK
  // adds one because its FREE channel P4 transmits on 161.425 MHz, above the 157.450 MHz where the
  // transmit band ends. A new warning in a region file must be added here or the count fails.
  const struct {
    const char* Region;
    std::vector<Expected> Findings;
  } cases[] = {
      {"USA", {dscIdOff}},
      {"EUR", {dscIdOff}},
      {"FRA", {dscIdOff}},
      {"HOL", {dscIdOff, {Warning, AtisId, "OFF while TX without ATIS is INHIBIT"}}},
      {"UK",
       {dscIdOff, {Warning, {"FREE CHANNEL", "P4", "TX FREQ. [MHz]"}, "161.42500 MHz is outside"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Region);
    Load(c.Region);
    ExpectFindings(Findings(), c.Findings);
  }
}

TEST(MaritimeIdentitiesTest, TheTableIsTheItusBuiltIn) {
  // Compares the built-in text with the file in the source tree as a whole, so a difference in a
  // single character fails.
  EXPECT_EQ(MaritimeIdentificationDigits(),
            ReadWholeFile(RZ5270_SOURCE_DIR "/data/maritime-identification-digits.tsv"));
  EXPECT_EQ(MidAdministration(232), UnitedKingdom);
  EXPECT_EQ(MidAdministration(236), std::string(UnitedKingdom) + " - Gibraltar");
  // MidAdministration keeps the territory and MidNation drops it. The case above of a Gibraltar
  // ATIS ID on a British ship, MID 236 beside 232, expects no finding for the same reason.
  EXPECT_EQ(MidNation(236), UnitedKingdom) << "Gibraltar counts as the United Kingdom";
  EXPECT_EQ(MidAdministration(244), "Netherlands (Kingdom of the)");
  // An unassigned MID gives an empty text, not an error; so does 100, which doesn't begin like a
  // ship's MID.
  EXPECT_EQ(MidAdministration(299), "") << "299 is nobody's";
  EXPECT_EQ(MidAdministration(100), "");
}

TEST(MaritimeIdentitiesTest, AnIdentityIsNamedWithItsOwner) {
  // The shared end of the British rows, closing bracket included; each row supplies the opening
  // bracket and the MMSI.
  const std::string uk = std::string(", ") + UnitedKingdom + ")";
  // The input is the ten digits as the cell shows them and the owner text names the first nine, so
  // 8232089010 becomes MMSI 823208901. The MID sits further in for some kinds: digits 1-3 for a
  // ship, 2-4 for a handheld, 3-5 for a craft. An AIS-SART has no MID and so no administration.
  const std::pair<const char*, std::string> dscIds[] = {
      {"2320890010", " (MMSI 232089001" + uk},
      {"8232089010", " (handheld MMSI 823208901" + uk},
      {"0232089010", " (group MMSI 023208901" + uk},
      {"0023208900", " (coast station MMSI 002320890" + uk},
      {"9823208900", " (associated craft MMSI 982320890" + uk},
      {"9923208900", " (aid to navigation MMSI 992320890" + uk},
      {"9702089010", " (AIS-SART MMSI 970208901)"},
      {"2990890010", " (MID 299, assigned to nobody)"},
      {"8299089010", " (handheld MMSI 829908901, MID 299, assigned to nobody)"},
      {"OFF", ""},
  };
  for (const auto& [shown, owner] : dscIds) EXPECT_EQ(DscIdOwner(shown), owner) << shown;
  // In an ATIS code the MID is digits 2-4, after the 9: 9 244 123456. The first digit is tested
  // too, so 2232089001 below is turned down without a MID being named.
  EXPECT_EQ(AtisIdOwner("9244123456"), " (MID 244, Netherlands (Kingdom of the))");
  EXPECT_EQ(AtisIdOwner("9299123456"), " (MID 299, assigned to nobody)");
  EXPECT_EQ(AtisIdOwner("2232089001"), " (not an ATIS code, which begins with 9)");
  EXPECT_EQ(AtisIdOwner("OFF"), "");
}
}  // namespace
