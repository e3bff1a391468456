// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/maritime_identities.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text.h"
#include "data/maritime_identification_digits.h"

namespace {
using enum StationKind;

// A MID has three digits, so 0-999 index the table directly.
constexpr int MidCount = 1000;
constexpr int MmsiDigits = 9;
constexpr std::string_view TerritoryMark = " - ";
constexpr const char* AtisCodePrefix = "9";

// The kinds of station by their leading digits, the first prefix that
// matches deciding; MidDigit 0 for a kind that carries no MID.
struct StationPrefix {
  const char* Prefix;
  StationKind Kind;
  const char* Name;
  const char* Description;
  int MidDigit;
};
// Order matters: a longer prefix stands before the shorter one it begins with ("00" before "0",
// "111" before "1", "970" to "99" before "9"). "971..." therefore passes the 970 row and falls to
// the unassigned "9" row. The empty prefix matches whatever is left and must stay last.
constexpr StationPrefix StationPrefixes[] = {
    {"00", CoastStation, "coast station", "a coast station identity (00MID)", 3},
    {"0", Group, "group", "a group identity (0MID)", 2},
    {"111", SarAircraft, "search-and-rescue aircraft",
     "a search-and-rescue aircraft identity (111MID)", 4},
    {"1", Unassigned, "unassigned",
     "an unassigned identity (of those beginning with 1 only 111, search-and-rescue aircraft, "
     "are)",
     0},
    {"970", DistressDevice, "AIS-SART", "an AIS-SART identity (970)", 0},
    {"972", DistressDevice, "MOB device", "a man-overboard device identity (972)", 0},
    {"974", DistressDevice, "EPIRB", "an EPIRB identity (974)", 0},
    {"98", ParentShipCraft, "associated craft",
     "the identity of a craft associated with a parent ship (98MID)", 3},
    {"99", AidToNavigation, "aid to navigation", "an aid to navigation identity (99MID)", 3},
    {"9", Unassigned, "unassigned",
     "an unassigned identity (of those beginning with 9 only 970, 972, 974, 98 and 99 are)", 0},
    {"8", Handheld, "handheld", "a handheld identity (8MID)", 2},
    {"", Ship, "", "a ship identity (MID first)", 1},
};

// The table as administrations by MID, read from the built-in copy once.
const std::array<std::string, MidCount>& Administrations() {
  // A static local is initialised on the first call, once even when threads race for it. MIDs
  // without a row keep an empty string, which the callers read as assigned to nobody.
  static const std::array<std::string, MidCount> Table = [] {
    std::array<std::string, MidCount> table;
    const std::string& text = MaritimeIdentificationDigits();
    // Each line after the header: three digits, a tab, the administration.
    for (size_t start = text.find('\n'); start < text.size();) {
      // A last line without a newline ends at the end of the text; start then equals the size and
      // the loop stops.
      const size_t end = std::min(text.find('\n', start + 1), text.size());
      std::string line = text.substr(start + 1, end - start - 1);
      // Drops the carriage return of a CRLF line end, which would otherwise become part of the
      // administration's name.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The tab at index 3 guarantees that substr(4) is in range, and the digit check keeps
      // std::stoi from throwing and the index within 0-999. Other lines are skipped.
      if (line.find('\t') == 3 && AllDigits(line.substr(0, 3)))
        table[static_cast<size_t>(std::stoi(line.substr(0, 3)))] = line.substr(4);
      start = end;
    }
    return table;
  }();
  return Table;
}

// first counts from 1, so ("982441234", 3, 3) gives 244. The digits must reach that far and be
// decimal, or substr or std::stoi throws.
int DigitsAt(const std::string& digits, int first, int count) {
  return std::stoi(digits.substr(static_cast<size_t>(first - 1), static_cast<size_t>(count)));
}

// "MID 244, Netherlands (Kingdom of the)", "MID 299, assigned to nobody".
std::string MidAndOwner(int mid) {
  const std::string& administration = MidAdministration(mid);
  return "MID " + std::to_string(mid) + ", " +
         (administration.empty() ? std::string("assigned to nobody") : administration);
}
}  // namespace

const std::string& MidAdministration(int mid) {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::string Nobody;
  // The -1 of a station without a MID ends here too, so callers may pass Station::Mid unchecked.
  if (mid < 0 || mid >= MidCount) return Nobody;
  return Administrations()[static_cast<size_t>(mid)];
}

std::string MidNation(int mid) {
  const std::string& administration = MidAdministration(mid);
  // Without the mark find gives npos, and substr then returns the whole name.
  return administration.substr(0, administration.find(TerritoryMark));
}

bool IsIdentityDigits(const std::string& shown) {
  return shown.size() == 10 && AllDigits(shown);
}

// Takes the first row whose prefix matches and reads the MID at that row's position: "982441234"
// matches "98", whose MID starts at digit 3, giving 244. The digits must be checked beforehand, as
// DscIdOwner does with IsIdentityDigits.
Station StationOf(const std::string& digits) {
  for (const StationPrefix& prefix : StationPrefixes) {
    if (digits.rfind(prefix.Prefix, 0) != 0) continue;
    Station station{prefix.Kind, prefix.Name, prefix.Description, -1, prefix.MidDigit};
    // Kinds with MidDigit 0 keep Mid at -1, which tells callers that there is no MID to look up.
    if (prefix.MidDigit > 0) station.Mid = DigitsAt(digits, prefix.MidDigit, 3);
    return station;
  }
  return {};
}

std::string DscIdOwner(const std::string& shown) {
  if (!IsIdentityDigits(shown)) return "";
  const Station station = StationOf(shown);
  const std::string& administration = MidAdministration(station.Mid);
  // A ship whose MID has no administration gets the short form, with the MID alone and no MMSI.
  if (station.Kind == Ship && administration.empty()) return " (" + MidAndOwner(station.Mid) + ")";
  // Only the first nine digits are the MMSI, so the tenth is left out of the text. A ship has an
  // empty Name and gets no extra space.
  std::string owner = std::string(" (") + station.Name + (*station.Name ? " " : "") + "MMSI " +
                      shown.substr(0, MmsiDigits);
  if (station.Mid >= 0)
    owner += ", " + (administration.empty() ? MidAndOwner(station.Mid) : administration);
  return owner + ")";
}

// The MID follows the leading 9: "9244123456" gives 244.
int AtisCodeMid(const std::string& digits) {
  return digits.rfind(AtisCodePrefix, 0) == 0 ? DigitsAt(digits, 2, 3) : -1;
}

std::string AtisIdOwner(const std::string& shown) {
  if (!IsIdentityDigits(shown)) return "";
  const int mid = AtisCodeMid(shown);
  return mid < 0 ? " (not an ATIS code, which begins with 9)" : " (" + MidAndOwner(mid) + ")";
}
