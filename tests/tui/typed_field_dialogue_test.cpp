// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/typed_fields.h"
#include "tests/tui/edit_fixture.h"

namespace {

// Types keys into single sheet cells and checks the nibbles left in the radio image, which ties
// accepted values, refused values and cancelling keys to a stored result. Each table row puts a
// known value in the image, runs one edit through the shared fixture and reads the same address
// back. Identifiers have their own case type because their checksum lies at a separate address.
// The entry box cases let the key script run out, so that the screen can be read while the box is
// still open.
const std::string Sp = Key::Space, Bs = Key::Backspace, En = Key::Enter, Es = Key::Esc;

// One edit of a typed field stored as the nibble run at address.
struct TypedCase {
  const char* Name;
  int Sheet, ColumnCode, Row;
  // Counted in nibbles, not bytes.
  int Address;
  const char* Before;  // hexadecimal nibbles; after has the same length
  std::vector<std::string> Keys;
  const char* After;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TypedCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << c.Name;
}

// EditTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TypedFieldTest : public EditTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedFieldTest, StoresOnlyAcceptedValues) {
  const TypedCase& c = GetParam();
  OnSheet(c.Sheet);
  SetNibbles(c.Address, c.Before);
  // Taken after OnSheet and SetNibbles, so that whatever they change belongs to the baseline and
  // only the edit can cause a difference.
  const std::string image = Program.Image.RadioImage;
  const int count = static_cast<int>(std::string(c.Before).size());
  Edit(c.ColumnCode, c.Row, c.Keys);
  EXPECT_EQ(Nibbles(c.Address, count), c.After);
  // Putting the old nibbles back cancels the expected change. The whole image must then equal the
  // snapshot, which exposes a write to a neighbouring field even when the edited field itself is
  // right.
  SetNibbles(c.Address, c.Before);
  EXPECT_EQ(Program.Image.RadioImage, image) << "a nibble outside the field changed";
}

// Generic so that it serves all three case types. GoogleTest accepts only letters, digits and
// underscores here and wants names unique within one instantiation, hence Tx156_05 rather than
// 156.05.
auto Name = [](const auto& info) { return std::string(info.param.Name); };

// Both belong to row 15. A row takes eight nibbles, four to transmit and four to receive, so row
// 23 transmits at TxP1 + 8 * 8 = TxP1 + 64.
constexpr int TxP1 = 0x388, RxP1 = 0x38C;

// From 100 to 156.05 the transmit word grows by 0x4188 - 0x1E80 = 8968, which is 56.05 MHz in
// steps of 6.25 kHz. The receive word for 156.05 is 3488 steps lower, or 21.8 MHz. 199.995 is no
// multiple of 6.25 kHz and is stored in 5 kHz steps with other high bits. Refused entries start
// from 4188, not 0000, so that a value stored by mistake would show.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, TypedFieldTest,
    ::testing::Values(
        TypedCase{"Tx156_05", 67, 93, 15, TxP1, "0000", Typed("156.05"), "4188"},
        TypedCase{"Rx156_05", 67, 92, 15, RxP1, "0000", Typed("156.05"), "33E8"},
        TypedCase{"TxLowest", 67, 93, 15, TxP1, "0000", Typed("100"), "1E80"},
        TypedCase{"TxHighestIn5kHz", 67, 93, 23, TxP1 + 64, "0000", Typed("199.995"), "FC3F"},
        TypedCase{"BelowRange", 67, 93, 15, TxP1, "4188", Typed("99.9"), "4188"},
        TypedCase{"AboveRange", 67, 93, 15, TxP1, "4188", Typed("200"), "4188"},
        TypedCase{"JustAboveRange", 67, 93, 15, TxP1, "4188", Typed("199.996"), "4188"},
        TypedCase{"TooManyDigits", 67, 92, 15, RxP1, "4188", Typed("1234.5678"), "4188"},
        TypedCase{"TwoPoints", 67, 93, 15, TxP1, "4188", Typed("15.6.05"), "4188"},
        TypedCase{"Esc", 67, 93, 15, TxP1, "4188", Typed("156.05", Es), "4188"},
        TypedCase{"LetterDoesNotOpen", 67, 93, 15, TxP1, "4188", {"x", "1", En}, "4188"}),
    Name);

// The ATIS interval is stored times ten (300 gives 0x0BB8 = 3000) and T.O.T in thousandths of a
// second (300 gives 0x0493E0 = 300000), with FFFFFF for off. Zero is a value for the scrambler
// code and the amplitudes, but is refused for the ATIS interval and the watch timer. The pairs
// 127/128, 100/101 and 255/256 pin the upper limits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TypedFieldTest,
    ::testing::Values(
        TypedCase{"AtisInterval300", 68, 100, 5, 0x004, "0000", Typed("300"), "0BB8"},
        TypedCase{"AtisInterval999", 68, 100, 5, 0x004, "0000", Typed("999"), "2706"},
        TypedCase{"AtisInterval0", 68, 100, 5, 0x004, "012C", Typed("0"), "012C"},
        TypedCase{"AtisIntervalBlank", 68, 100, 5, 0x004, "012C", {En}, "012C"},
        TypedCase{"AtisIntervalEsc", 68, 100, 5, 0x004, "012C", Typed("5", Es), "012C"},
        TypedCase{"TotSpaceOnOff", 68, 110, 0, 0x1B5, "FFFFFF", {Sp}, "0493E0"},
        TypedCase{"TotBackspaceOnNumber", 68, 110, 0, 0x1B5, "0493E0", {Bs}, "FFFFFF"},
        TypedCase{"TotOffInSmallLetters", 68, 110, 0, 0x1B5, "0493E0", Typed("off"), "FFFFFF"},
        TypedCase{"Tot999", 68, 110, 0, 0x1B5, "FFFFFF", Typed("999"), "0F3E58"},
        TypedCase{"Tot1", 68, 110, 0, 0x1B5, "FFFFFF", Typed("1"), "0003E8"},
        TypedCase{"Tot0", 68, 110, 0, 0x1B5, "FFFFFF", Typed("0"), "FFFFFF"},
        TypedCase{"TotLetterAfterDigit", 68, 110, 0, 0x1B5, "FFFFFF", Typed("1a"), "FFFFFF"},
        TypedCase{"TotOtherFirstKey", 68, 110, 0, 0x1B5, "FFFFFF", {"x"}, "FFFFFF"},
        TypedCase{"ScramblerCode127", 68, 110, 5, 0x1F5, "00", Typed("127"), "7F"},
        TypedCase{"ScramblerCode128", 68, 110, 5, 0x1F5, "12", Typed("128"), "12"},
        TypedCase{"ScramblerCode0", 68, 110, 5, 0x1F5, "7F", Typed("0"), "00"},
        TypedCase{"ScramblerCodeBlank", 68, 110, 5, 0x1F5, "7F", {En}, "7F"},
        TypedCase{"Amplitude1300_100", 69, 120, 4, 0x008, "00", Typed("100"), "64"},
        TypedCase{"Amplitude1300_101", 69, 120, 4, 0x008, "32", Typed("101"), "32"},
        TypedCase{"Amplitude2100_0", 69, 120, 5, 0x00A, "32", Typed("0"), "00"},
        TypedCase{"WatchTimer0", 69, 120, 6, 0x1CE, "10", Typed("0"), "10"},
        TypedCase{"WatchTimer1", 69, 120, 6, 0x1CE, "10", Typed("1"), "01"},
        TypedCase{"WatchTimer255", 69, 120, 6, 0x1CE, "10", Typed("255"), "FF"},
        TypedCase{"WatchTimer256", 69, 120, 6, 0x1CE, "10", Typed("256"), "10"}),
    Name);

// Four decimal digits, hours then minutes, with the sign as the top bit of the first nibble: -13
// is 1300 with 8 added to the first digit, 9300. What follows the point is minutes, not a
// fraction, and is carried over: 5.75 is 5 hours 75 minutes, stored as 0615. The limit applies
// after the carry, so 12.90, which makes 13:30, is refused just as 13.01 is.
INSTANTIATE_TEST_SUITE_P(
    TimeDiffer, TypedFieldTest,
    ::testing::Values(
        TypedCase{"MinusFiveColonThirty", 68, 110, 6, 0x00C, "0100", Typed("-5:30"), "8530"},
        TypedCase{"Thirteen", 68, 110, 6, 0x00C, "0100", Typed("13"), "1300"},
        TypedCase{"MinusThirteen", 68, 110, 6, 0x00C, "0100", Typed("-13"), "9300"},
        TypedCase{"ThirteenOhOne", 68, 110, 6, 0x00C, "0100", Typed("13.01"), "0100"},
        TypedCase{"TwelveNinety", 68, 110, 6, 0x00C, "0100", Typed("12.90"), "0100"},
        TypedCase{"Fourteen", 68, 110, 6, 0x00C, "0100", Typed("14"), "0100"},
        TypedCase{"FractionReadAsMinutes", 68, 110, 6, 0x00C, "0100", Typed("5.75"), "0615"},
        TypedCase{"MinutesOnlyNegative", 68, 110, 6, 0x00C, "0100", Typed("-0.45"), "8045"},
        TypedCase{"ZeroClearsTheSign", 68, 110, 6, 0x00C, "8530", Typed("0"), "0000"},
        TypedCase{"MinusInTheMiddle", 68, 110, 6, 0x00C, "0100", Typed("5-3"), "0100"},
        TypedCase{"Blank", 68, 110, 6, 0x00C, "0100", {En}, "0100"},
        TypedCase{"Esc", 68, 110, 6, 0x00C, "0100", Typed("3", Es), "0100"}),
    Name);

// An identifier edit: ten digit nibbles and the checksum byte elsewhere.
struct IdentifierCase {
  const char* Name;
  int Row, Address, ChecksumAddress;
  const char* Before;  // 10 digits, then the 2 checksum nibbles
  std::vector<std::string> Keys;
  const char* After;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) {
  *os << c.Name;
}

class IdentifierTest : public EditTest, public ::testing::WithParamInterface<IdentifierCase> {};

// The two parts are set and read separately but compared as one string, so a case fails if digits
// and checksum do not change together.
TEST_P(IdentifierTest, StoresDigitsAndChecksum) {
  const IdentifierCase& c = GetParam();
  OnSheet(68);
  const std::string before = c.Before;
  SetNibbles(c.Address, before.substr(0, 10));
  SetNibbles(c.ChecksumAddress, before.substr(10));
  Edit(100, c.Row, c.Keys);
  EXPECT_EQ(Nibbles(c.Address, 10) + Nibbles(c.ChecksumAddress, 2), c.After);
}

// Differs from ten typed zeros only in the checksum, so the checksum byte must be written even
// when the digits stay the same.
constexpr const char* Off = "000000000000";
constexpr const char* Zeros = "0000000000FF";
// The checksum is the complement of the low byte of the sum of the five digit pairs: 01 + 23 + 45
// + 67 + 89 = 0x159, and 0x59 inverted is A6. For all zeros the sum is 0, which gives FF.
constexpr const char* Ascending = "0123456789A6";

// Exactly ten digits are needed to store a number. Space switches between off and zeros. The last
// two cases cover the other identifier rows, whose checksums lie elsewhere: directly behind the
// digits for row 3, at 0x377 for row 4.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, IdentifierTest,
    ::testing::Values(
        IdentifierCase{"Ascending", 0, 0x2F6, 0x375, Off, Typed("0123456789"), Ascending},
        IdentifierCase{"NineDigits", 0, 0x2F6, 0x375, Off, Typed("012345678"), Off},
        IdentifierCase{"LettersAmongDigits", 0, 0x2F6, 0x375, Off, Typed("01234abcde"), Off},
        IdentifierCase{"Esc", 0, 0x2F6, 0x375, Off, Typed("0123456789", Es), Off},
        IdentifierCase{"SpaceOnOff", 0, 0x2F6, 0x375, Off, {Sp}, Zeros},
        IdentifierCase{"SpaceOnZeros", 0, 0x2F6, 0x375, Zeros, {Sp}, Off},
        IdentifierCase{"BackspaceOnDigits", 0, 0x2F6, 0x375, Ascending, {Bs}, Off},
        IdentifierCase{"OffTyped", 0, 0x2F6, 0x375, Ascending, Typed("off"), Off},
        IdentifierCase{"OtherFirstKey", 0, 0x2F6, 0x375, Ascending, {"x"}, Ascending},
        IdentifierCase{"IndividualAddress", 3, 0x1C0, 0x1CA, Off, Typed("0024123456"),
                       "00241234563F"},
        IdentifierCase{"AtisId", 4, 0x276, 0x377, Off, Typed("9999999999"), "999999999902"}),
    Name);

// Where the entry box opens: the cell shows its value first, as on the
// sheet; the keys after the first run out while the box is waiting, so the
// screen shows what was cleared and the box as typed so far.
struct BoxCase {
  const char* Name;
  int Sheet, ColumnCode, Row;
  int Address;
  const char* Before;
  std::string Key;
  const char* Screen;  // the cell's screen columns while typing
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.Name;
}

class EntryBoxTest : public EditTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EntryBoxTest, OpensRightAlignedInTheCell) {
  const BoxCase& c = GetParam();
  OnSheet(c.Sheet);
  SetNibbles(c.Address, c.Before);
  std::string text = Shown(c.ColumnCode, c.Row);
  // The old value has to be on the screen before the edit starts, or leftovers beside the box
  // could not be noticed.
  Locate(CellRow, CellColumn);
  WriteText(text);
  // The single key opens the box and is typed into it; the next read finds the script empty and
  // throws, leaving the screen as it was at that moment.
  EXPECT_THROW(EditWithText(c.ColumnCode, c.Row, text, {c.Key}), ScriptEnded);
  EXPECT_EQ(ScreenText(CellRow, CellColumn, CellColumn + static_cast<int>(text.size()) - 1),
            c.Screen);
}

// The cleared cases store values beyond what can be typed, such as 0x0F4240, which is 1000 seconds
// against a highest entry of 999. Nothing of such a value may remain to the left of the box.
INSTANTIATE_TEST_SUITE_P(
    Geometry, EntryBoxTest,
    ::testing::Values(
        BoxCase{"Frequency", 67, 93, 15, TxP1, "4188", "1", "1        "},
        BoxCase{"IdentifierFromTheLeft", 68, 100, 0, 0x2F6, "0123456789", "5", "5         "},
        BoxCase{"AtisIntervalCleared", 68, 100, 5, 0x004, "FFFF", "7", "       7  "},
        BoxCase{"TotCleared", 68, 110, 0, 0x1B5, "0F4240", "o", "       o  "},
        BoxCase{"TimeDifferClearsIllegal", 68, 110, 6, 0x00C, "1400", "1", "    1     "},
        BoxCase{"WatchTimerNotCleared", 69, 120, 6, 0x1CE, "FF", "2", "       2  "}),
    Name);

// The minus is accepted only as the first character. The edit still reports Enter, so a caller
// cannot tell the refusal from the return value.
TEST_F(EditTest, AMisplacedMinusEndsTheEditAtTheBox) {
  OnSheet(68);
  SetNibbles(0x00C, "0100");
  EXPECT_EQ(Edit(110, 6, Typed("5-3")), Key::Enter);
  // The cell editor's closing steps are skipped: the cursor stays where the
  // entry box left it.
  EXPECT_EQ(Console.CursorColumn, CellColumn + 4);
  EXPECT_EQ(Nibbles(0x00C, 4), "0100");
}
}  // namespace
