// Test view of the fake warning box: every box is recorded, never shown.
#pragma once

namespace fakeDialog {

constexpr int kMaxReports = 64;  // older boxes are forgotten beyond this

void Reset();
int ReportCount();  // boxes since the last Reset (may exceed kMaxReports)
// The text of the i-th remembered box (0 = oldest kept), "" when out of range.
const char* ReportText(int i);
const char* ReportCaption(int i);
const char* LastReportText();  // "" when none
// How many remembered boxes showed exactly this text.
int CountReports(const char* text);
int BeepCount();

}  // namespace fakeDialog
