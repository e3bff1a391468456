// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/plan_check.h"

#include "base/text.h"
#include "core/radio_image.h"
#include "radio/cell_text.h"
#include "radio/channel_record.h"
#include "radio/maritime_identities.h"
#include "radio/memory_map.h"
#include "radio/settings.h"

namespace {
using enum FindingKind;

// An identity stores one digit in each nibble, and its checksum lies at an address of its own.
constexpr int IdentifierNibbles = 10, ChecksumNibbles = 2;
// The memory sheet: memory channels 0-23, then CALL; DSCM and DSCS after CH16.
// The FREE sheet rows with frequencies, P1-P9.
constexpr int FirstFrequencyRow = 15, LastFrequencyRow = 23;
constexpr int DistressChannel = 16, DscChannel = 70;
// The marine VHF band: where a radio transmits, and where it receives.
constexpr int BandLowHz = 156000000, TransmitHighHz = 157450000, ReceiveHighHz = 163275000;

// These are compared with the shown text character by character, so they must match its spelling
// and case.
constexpr const char* OffText = "OFF";
constexpr const char* IllegalText = "Illegal";
constexpr const char* InhibitText = "INHIBIT";
constexpr const char* IdentityForm = "an identity is ten digits 0-9, or OFF";
constexpr const char* AtisForm =
    "an ATIS code is 9, the MID of the ship's administration and six digits (9 and the MMSI for "
    "a foreign ship)";
constexpr const char* WillNotTransmit = "the radio will not transmit until an ATIS ID is entered";

// constexpr lets the identity cells below be constants shared by the rule table and
// IsOwnIdentityCell.
constexpr SheetCell CommonCell(int row) {
  return {CommonSheet, CommonLeftColumn, row, true};
}
constexpr SheetCell DscIdCell = CommonCell(DscIdRow);
constexpr SheetCell AtisIdCell = CommonCell(AtisIdRow);
constexpr SheetCell IndividualAddrCell = CommonCell(IndividualAddrRow);

// An absent cell counts as clear, so rules that look for a set flag pass over it. FlagBitOf
// applies the INT sheets' shift of the DUP bit.
bool FlagSet(ImageState& image, const SheetCell& cell) {
  const CellLocation loc = CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  return !loc.Absent && ReadNibbleBit(image, FlagBitOf(loc), loc.Address) != 0;
}

// The cell of another flag column on the same row.
SheetCell SameRow(const SheetCell& cell, int fromColumn, int toColumn) {
  // Works from the difference of the columns, so it stays in the same half of the sheet: Tx INH on
  // the right is column 8, and 8 - 2 + 0 = 6 is the CH INH beside it.
  return {cell.Sheet, cell.ColumnCode - fromColumn + toColumn, cell.Row, cell.Expert};
}

bool AtisRequired(ImageState& image) {
  return TrimBlanks(SettingText(image, CommonLeftColumn, TxWithoutAtisRow)) == InhibitText;
}

// Needs a station that carries a MID. A handheld's MidDigit 2 gives "digits 2-4".
std::string DigitRange(const Station& station) {
  return "digits " + std::to_string(station.MidDigit) + "-" + std::to_string(station.MidDigit + 2);
}

// A craft of a parent ship passes as an own station, so that NotOwnStation raises no error and the
// ParentShipCraft rule can give its milder warning.
bool IsOwnStation(const Station& station) {
  return station.Kind == StationKind::Ship || station.Kind == StationKind::Handheld ||
         station.Kind == StationKind::ParentShipCraft;
}

// The identity rules.

std::string NotDecimal(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  if (shown == IllegalText) return shown + ": a digit stored is not 0-9; " + IdentityForm;
  // The colon follows '9' in ASCII, so a stored digit of 10 appears as one. The identity is then
  // not all digits, and the rules that ask IsIdentityDigits skip it.
  if (shown.find(':') != std::string::npos)
    return shown + ": a digit stored is not 0-9 (shown as :); " + IdentityForm;
  return "";
}

// Tells an OFF that was stored as such from one shown because the checksum fails. It does so by
// going past the shown text to the raw nibbles.
std::string DigitsBehindOff(ImageState& image, const SheetCell& cell) {
  if (ShownCellText(image, cell) != OffText) return "";
  const Setting* setting = FindSetting(cell.ColumnCode, cell.Row);
  std::string stored = ReadNibbles(image, setting->Address, IdentifierNibbles);
  const std::string checksum = ReadNibbles(image, setting->Sub, ChecksumNibbles);
  // Zeros in both the digits and the checksum are the real OFF, which is left to DscIdOff and
  // AtisNeeded.
  if ((stored + checksum).find_first_not_of('\0') == std::string::npos) return "";
  // Nibbles are raw values from 0 up, so they are turned into characters only after the test for
  // zeros.
  for (char& digit : stored) digit = static_cast<char>('0' + digit);
  std::string text = std::string(OffText) + ": the digits " + stored +
                     " are stored under a checksum that does not hold for them, so the radio "
                     "shows OFF; enter the identity again, or OFF";
  // A cell takes one finding only, so AtisNeeded gets no turn after this one and its consequence
  // has to be added here.
  if (cell.Row == AtisIdRow && AtisRequired(image))
    text += "; TX without ATIS is INHIBIT: " + std::string(WillNotTransmit);
  return text;
}

// DigitsBehindOff is tried first, so an OFF that arrives here has nothing stored behind it.
std::string DscIdOff(ImageState& image, const SheetCell& cell) {
  if (ShownCellText(image, cell) != OffText) return "";
  return std::string(OffText) +
         ": the radio cannot identify itself in a DSC call; enter the vessel's MMSI followed by 0";
}

// Judges the kind of station by its leading digits alone: "0244123450" is a group and is reported,
// while its MID is not looked at.
std::string NotOwnStation(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  if (!IsIdentityDigits(shown)) return "";
  const Station station = StationOf(shown);
  if (IsOwnStation(station)) return "";
  // Only an identity beginning with 9 can be an ATIS code typed into the wrong cell, so the hint
  // is added just for that digit.
  return shown + " is " + station.Description +
         ", not a ship's own: a DSC ID is the ship's MMSI (first digit 2-7, or 8 for a "
         "handheld) followed by 0" +
         (shown[0] == '9' ? "; an ATIS code belongs in ATIS ID" : "");
}

// Leaves other kinds of station to NotOwnStation. For "2990000000" the MID is 299, digits 1-3, and
// without an administration in the table it is reported.
std::string DscMidUnassigned(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  if (!IsIdentityDigits(shown)) return "";
  const Station station = StationOf(shown);
  if (!IsOwnStation(station) || !MidAdministration(station.Mid).empty()) return "";
  return shown + ": MID " + std::to_string(station.Mid) + " (" + DigitRange(station) +
         ") is assigned to nobody; the MID is that of the ship's administration in the ITU's "
         "table";
}

// Tried after DscMidUnassigned, so the MID named in this text has an administration.
std::string ParentShipCraft(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  if (!IsIdentityDigits(shown)) return "";
  const Station station = StationOf(shown);
  if (station.Kind != StationKind::ParentShipCraft) return "";
  return shown + " is " + station.Description + ", MID " + std::to_string(station.Mid) + " of " +
         MidAdministration(station.Mid) +
         ": right only for such a craft's radio; a ship's own DSC ID is its MMSI followed by 0";
}

std::string TenthDigitNotZero(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  // Index 9 is the tenth digit; IsIdentityDigits has to come first, as it guarantees that the
  // digit exists.
  if (!IsIdentityDigits(shown) || shown[9] == '0') return "";
  return shown + " ends in " + shown[9] +
         ": DSC sends the MMSI as ten digits, the MMSI followed by 0";
}

// Tests the leading 9 before the MID, because AtisCodeMid gives -1 without it and there is then no
// MID to name.
std::string NotAtisCode(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  if (!IsIdentityDigits(shown)) return "";
  const int mid = AtisCodeMid(shown);
  if (mid < 0) return shown + " is no ATIS code: " + AtisForm;
  if (!MidAdministration(mid).empty()) return "";
  return shown + ": MID " + std::to_string(mid) + " (digits 2-4) is assigned to nobody; " +
         AtisForm;
}

// Compares two cells but reports on the ATIS ID only. NotAtisCode comes earlier in the table, so
// the ATIS MID has an administration here.
std::string OtherAdministration(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell), dscId = ShownCellText(image, DscIdCell);
  if (!IsIdentityDigits(shown) || !IsIdentityDigits(dscId)) return "";
  const int mid = AtisCodeMid(shown), dscMid = StationOf(dscId).Mid;
  // MidNation ignores the territory, so 236 (Gibraltar) in one identity and 232 in the other
  // agree. A DSC ID without an assigned MID gives nothing to compare with and is left to its own
  // rules.
  if (MidAdministration(dscMid).empty() || MidNation(mid) == MidNation(dscMid)) return "";
  return shown + ": its MID " + std::to_string(mid) + " is of " + MidAdministration(mid) +
         ", the DSC ID's MID " + std::to_string(dscMid) + " of " + MidAdministration(dscMid) +
         "; an ATIS code carries the MID of the ship's own administration";
}

// An OFF matters only under INHIBIT; with another setting this rule stays silent.
std::string AtisNeeded(ImageState& image, const SheetCell& cell) {
  if (ShownCellText(image, cell) != OffText || !AtisRequired(image)) return "";
  return std::string(OffText) + " while TX without ATIS is INHIBIT: " + WillNotTransmit;
}

// Why digits are no address of a station, "" when they are one.
std::string NoStationBecause(const std::string& digits) {
  // Digits must already be ten decimal digits, as NotAStation checks. The tests run from kind to
  // MID to tenth digit, and the first that fails gives the reason.
  const Station station = StationOf(digits);
  const StationKind kind = station.Kind;
  // The four kinds let through each carry a MID, so the lookup and DigitRange below have real
  // digits to work on.
  if (kind != StationKind::Ship && kind != StationKind::Handheld && kind != StationKind::Group &&
      kind != StationKind::CoastStation)
    return std::string("it is ") + station.Description;
  if (MidAdministration(station.Mid).empty())
    return "MID " + std::to_string(station.Mid) + " (" + DigitRange(station) +
           ") is assigned to nobody";
  if (digits[9] != '0') return std::string("it ends in ") + digits[9];
  return "";
}

std::string NotAStation(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  // OFF is not an identity in digits and so passes without a finding.
  if (!IsIdentityDigits(shown)) return "";
  const std::string because = NoStationBecause(shown);
  if (because.empty()) return "";
  return shown + ": " + because +
         "; an address is the MMSI of a ship (MID first), handheld (8MID), group (0MID) or coast "
         "station (00MID) with a MID of the ITU's table, followed by 0";
}

// The rules of the distress and DSC channels.

std::string Channel16Inhibited(ImageState& image, const SheetCell& cell) {
  if (!FlagSet(image, cell)) return "";
  return "I: channel 16, the distress and calling channel, is inhibited; CH INH must be clear";
}

std::string Channel16TxInhibited(ImageState& image, const SheetCell& cell) {
  // CH INH and Tx INH are separate cells, so the limit of one finding for each cell would not stop
  // a second message. This check leaves an inhibited channel to Channel16Inhibited.
  if (!FlagSet(image, cell) || FlagSet(image, SameRow(cell, TxInhibitColumn, ChInhibitColumn)))
    return "";
  return "I: channel 16, the distress and calling channel, cannot transmit; Tx INH must be clear";
}

std::string VoiceOnDscChannel(ImageState& image, const SheetCell& cell) {
  // Here the set flag is the right state and a clear one is the finding, the reverse of the
  // channel 16 rules.
  if (FlagSet(image, cell)) return "";
  return "clear: voice may be sent on channel 70, the DSC channel; Tx INH must be I";
}

std::string ScanStopsOnDsc(ImageState& image, const SheetCell& cell) {
  if (FlagSet(image, cell)) return "";
  return "clear: a scan stops on the DSC bursts of channel 70; L keeps it out of the scan";
}

// The sheet a memory channel's channel is inhibited on, by sheet code.
struct SheetName {
  int Sheet;
  const char* Title;
};
constexpr SheetName ChannelSheets[] = {
    {IntChannelSheet, "INT CHANNEL"},         {UsaChannelSheet, "USA CHANNEL"},
    {IntPrivateSheet, "INT PRIVATE CHANNEL"}, {UsaPrivateSheet, "USA PRIVATE CHANNEL"},
    {FreeChannelSheet, "FREE CHANNEL"},       {WxChannelSheet, "WX CHANNEL"},
};

std::string TitleOf(int sheet) {
  // Used for the sheets ChInhibitCellOf can return; a sheet missing from the table gives an empty
  // title.
  for (const SheetName& name : ChannelSheets)
    if (name.Sheet == sheet) return name.Title;
  return "";
}

// The CH INH cell of the channel a record names: a weather channel's on the
// WX sheet, any other on the sheet of the plan its INT/USA bit gives.
SheetCell ChInhibitCellOf(const ChannelRecord& record) {
  // Weather channels count from 1 and rows from 0, so channel 1 is on row 0.
  if (record.Wx != 0) return {WxChannelSheet, ChInhibitColumn, record.Number - 1, true};
  const ChannelFlagRow row =
      ChannelFlagRowOf(record.International != 0, record.Number, record.ASuffix != 0);
  // FirstColumn is 6 for a channel in the right half of a sheet. A channel that no sheet has keeps
  // Sheet 0, which the caller must test.
  return {row.Sheet, row.FirstColumn + ChInhibitColumn, row.Row, true};
}

std::string NamesInhibitedChannel(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  const CellLocation loc = CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  ChannelRecord record;
  // The shown text tells faults apart, but the plan, number and suffix needed to find the CH INH
  // cell come from the record itself.
  DecodeChannel(image, loc.Address, 0, record);
  // INHIBIT, and the faults No.? and pat?, name no channel.
  if (record.Inhibit != 0 || record.Number < 0 || shown.find('?') != std::string::npos) return "";
  const SheetCell inhibit = ChInhibitCellOf(record);
  // This comes before the CALL test, so an inhibited weather channel on the CALL row is reported
  // as inhibited.
  if (inhibit.Sheet != 0 && FlagSet(image, inhibit))
    return shown + " is inhibited on " + TitleOf(inhibit.Sheet) +
           " (CH INH): name a channel that is not, or clear its CH INH";
  // A weather channel is accepted in the ordinary memory rows; only CALL needs a channel that can
  // transmit.
  if (cell.Row == CallRow && record.Wx != 0)
    return shown + " is a weather channel, which only receives: CALL names a channel to call on";
  return "";
}

// The frequencies of the FREE channels P1-P9 that are not inhibited.

bool ChannelInhibited(ImageState& image, const SheetCell& cell) {
  // The FREE sheet's flags begin at column 0, so the frequency cell's row is enough to find its CH
  // INH.
  return FlagSet(image, {cell.Sheet, ChInhibitColumn, cell.Row, cell.Expert});
}

int FrequencyOf(ImageState& image, const SheetCell& cell) {
  const CellLocation loc = CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  // The column code goes along with the address, because the receive and transmit cells share this
  // one path.
  return CellFrequency(image, cell.ColumnCode, loc.Address);
}

std::string TransmitOutOfBand(ImageState& image, const SheetCell& cell) {
  const int hertz = FrequencyOf(image, cell);
  // Both limits are inside the band. An inhibited channel or a set Tx INH excuses the frequency,
  // since nothing is then sent on it.
  if (ChannelInhibited(image, cell) || (hertz >= BandLowHz && hertz <= TransmitHighHz) ||
      FlagSet(image, {cell.Sheet, TxInhibitColumn, cell.Row, cell.Expert}))
    return "";
  return TrimBlanks(MhzText(hertz)) +
         " MHz is outside 156.000-157.450 MHz, where a marine radio transmits, and Tx INH is "
         "clear: set Tx INH unless the channel is licensed there";
}

std::string ReceiveOutOfBand(ImageState& image, const SheetCell& cell) {
  const int hertz = FrequencyOf(image, cell);
  // Tx INH is no excuse here, because it does not stop reception. The upper limit is higher than
  // for transmitting.
  if (ChannelInhibited(image, cell) || (hertz >= BandLowHz && hertz <= ReceiveHighHz)) return "";
  return TrimBlanks(MhzText(hertz)) + " MHz is outside the marine VHF band 156.000-163.275 MHz";
}

std::string ChecksumFails(ImageState& image, const SheetCell& cell) {
  const std::string shown = ShownCellText(image, cell);
  // The shown text already carries the result of the checksum test, so the checksum is not
  // computed again here.
  if (shown != "sum?") return "";
  return shown + ": the record's checksum does not match its channel; enter the channel again";
}

// The cells the rules look at.

std::vector<SheetCell> BothPlansAt(int channel, int flagColumn) {
  std::vector<SheetCell> cells;
  // Gives the plain channel's cell on the INT plan, then on the USA plan; the A rows are left out.
  // Channel 70 with Tx INH is row 20, column 6 + 2 = 8 on both sheets.
  for (const bool international : {true, false}) {
    const ChannelFlagRow row = ChannelFlagRowOf(international, channel, false);
    cells.push_back({row.Sheet, row.FirstColumn + flagColumn, row.Row, true});
  }
  return cells;
}

std::vector<SheetCell> Rows(int sheet, int columnCode, int first, int last) {
  std::vector<SheetCell> cells;
  // last is included, so 15 to 23 gives the nine rows P1-P9.
  for (int row = first; row <= last; ++row) cells.push_back({sheet, columnCode, row, true});
  return cells;
}

using Finder = std::string (*)(ImageState& image, const SheetCell& cell);

// One rule: the cells it looks at, the kind of what it finds, and the
// finding's text for a cell ("" when the rule does not apply to it).
struct PlanRule {
  std::vector<SheetCell> Cells;
  FindingKind Kind;
  Finder Finds;
};

// The rules in the order they are tried on each cell: a cell takes the
// finding of the first rule that applies to it.
const std::vector<PlanRule>& PlanRules() {
  // Several rules rely on earlier ones: DigitsBehindOff has to precede DscIdOff and AtisNeeded,
  // NotAtisCode has to precede OtherAdministration, and DscMidUnassigned has to precede
  // ParentShipCraft. A new rule's place decides which finding a cell gets.
  static const std::vector<PlanRule> Rules = {
      {{DscIdCell, AtisIdCell, IndividualAddrCell}, Error, NotDecimal},
      {{DscIdCell, AtisIdCell}, Warning, DigitsBehindOff},
      {{DscIdCell}, Warning, DscIdOff},
      {{DscIdCell}, Error, NotOwnStation},
      {{DscIdCell}, Error, DscMidUnassigned},
      {{DscIdCell}, Warning, ParentShipCraft},
      {{DscIdCell}, Warning, TenthDigitNotZero},
      {{AtisIdCell}, Error, NotAtisCode},
      {{AtisIdCell}, Warning, OtherAdministration},
      {{AtisIdCell}, Warning, AtisNeeded},
      {{IndividualAddrCell}, Warning, NotAStation},
      {BothPlansAt(DistressChannel, ChInhibitColumn), Error, Channel16Inhibited},
      {BothPlansAt(DistressChannel, TxInhibitColumn), Error, Channel16TxInhibited},
      {BothPlansAt(DscChannel, TxInhibitColumn), Error, VoiceOnDscChannel},
      {BothPlansAt(DscChannel, LockOutColumn), Warning, ScanStopsOnDsc},
      {Rows(MemoryChannelSheet, ChannelColumn, 0, CallRow), Warning, NamesInhibitedChannel},
      {Rows(FreeChannelSheet, TxFrequencyColumn, FirstFrequencyRow, LastFrequencyRow), Warning,
       TransmitOutOfBand},
      {Rows(FreeChannelSheet, RxFrequencyColumn, FirstFrequencyRow, LastFrequencyRow), Warning,
       ReceiveOutOfBand},
      {Rows(MemoryChannelSheet, ChannelColumn, DscmRow, DscsRow), Error, ChecksumFails},
  };
  return Rules;
}

bool HasFinding(const std::vector<PlanFinding>& findings, const SheetCell& cell) {
  for (const PlanFinding& finding : findings)
    if (finding.Cell == cell) return true;
  return false;
}
}  // namespace

// Runs rule by rule rather than cell by cell, so the findings come in the order of the table and
// not in that of the sheets.
std::vector<PlanFinding> CheckPlan(const ImageState& image) {
  ImageState shown = image;  // showing the CALL and CH16 rows repairs them
  std::vector<PlanFinding> findings;
  for (const PlanRule& rule : PlanRules())
    for (const SheetCell& cell : rule.Cells) {
      // Checked before the rule runs, so a later rule cannot add a second finding to a cell or
      // replace the first.
      if (HasFinding(findings, cell)) continue;
      std::string text = rule.Finds(shown, cell);
      if (!text.empty()) findings.push_back({rule.Kind, cell, std::move(text)});
    }
  return findings;
}

// INDIVIDUAL ADDR is left out, since it holds the address of a station to call and not the radio's
// own identity.
bool IsOwnIdentityCell(const SheetCell& cell) {
  return cell == DscIdCell || cell == AtisIdCell;
}
