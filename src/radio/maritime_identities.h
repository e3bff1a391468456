// SPDX-License-Identifier: GPL-3.0-or-later
// Maritime identities: the kinds of station an MMSI names by its leading
// digits, the maritime identification digits (MID) inside it, and the
// administration the ITU's table gives each MID. An identity as the radio
// holds it is ten digits: the MMSI followed by 0 (DSC ID, INDIVIDUAL ADDR),
// or 9, a MID and six digits (the ATIS code of ATIS ID).
#pragma once

#include <string>

// The administration the ITU's table gives a MID ("Netherlands (Kingdom of
// the)", "United Kingdom of Great Britain and Northern Ireland - Gibraltar"),
// "" for a MID in no row.
const std::string& MidAdministration(int mid);

// The administration without a territory after " - ": 236 (Gibraltar) and
// 232 both give "United Kingdom of Great Britain and Northern Ireland".
std::string MidNation(int mid);

// What the leading digits of an MMSI make it.
enum class StationKind {
  Ship,             // MIDXXXXXX, first digit 2-7
  Handheld,         // 8MIDXXXXX
  Group,            // 0MIDXXXXX
  CoastStation,     // 00MIDXXXX
  SarAircraft,      // 111MIDXXX
  DistressDevice,   // 970 (AIS-SART), 972 (MOB), 974 (EPIRB)
  ParentShipCraft,  // 98MIDXXXX
  AidToNavigation,  // 99MIDXXXX
  Unassigned,       // the rest of 1 and 9
};

struct Station {
  StationKind Kind = StationKind::Unassigned;
  // "handheld", "group", "AIS-SART" ...; "" for a ship.
  const char* Name = "";
  // "a group identity (0MID)" ...: what the identity is, in a sentence.
  const char* Description = "";
  // The MID (three digits) the identity carries, -1 for a kind with none;
  // MidDigit is where it starts, from 1.
  int Mid = -1;
  int MidDigit = 0;
};

// The station an identity of nine or more digits names by its first nine.
Station StationOf(const std::string& digits);

// The MID of an ATIS code, its digits 2-4; -1 for ten digits that do not
// begin with 9, the ATIS code's first digit.
int AtisCodeMid(const std::string& digits);

// What write says after an identity it names: the owner in brackets, as
// " (MMSI 232089001, United Kingdom of Great Britain and Northern Ireland)",
// " (handheld MMSI 823208901, ...)" or " (MID 299, assigned to nobody)"
// for a DSC ID, " (MID 244, Netherlands (Kingdom of the))" for an ATIS
// ID; "" for a text that is not ten digits (OFF).
std::string DscIdOwner(const std::string& shown);
std::string AtisIdOwner(const std::string& shown);

// True for ten digits 0-9: an identity the radio holds and shows.
bool IsIdentityDigits(const std::string& shown);
