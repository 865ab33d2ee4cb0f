// Test view of the fake warning box: every box is recorded, never shown.
#pragma once

namespace fakeDialog {

constexpr int kMaxReports = 64;  // older boxes are forgotten beyond this

void Reset();
// On: every box also goes to stderr as the game writes it when no box can be
// shown (the headless runner turns this on). Reset leaves it as it is.
void EchoToStderr(int on);
int ReportCount();  // boxes since the last Reset (may exceed kMaxReports)
// The text of the i-th remembered box (0 = oldest kept), "" when out of range.
const char* ReportText(int i);
const char* ReportCaption(int i);
const char* LastReportText();  // "" when none
// How many remembered boxes showed exactly this text.
int CountReports(const char* text);
int BeepCount();
// Runs `action` while each box is shown, as a player acting while a box is
// up would; nullptr for nothing. Reset clears it.
void WhileShown(void (*action)());

}  // namespace fakeDialog
