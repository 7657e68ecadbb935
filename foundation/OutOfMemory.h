#pragma once
// The one message of a run that memory ran out for, at whatever step.

/// Written where the messages go, with nothing allocated for it.
inline constexpr char kOutOfMemory[] = "FEHLER: Abbruch durch Speichermangel!\n\n";
