// The recorded warning box: tests read what would have been shown.
#include "platform/fake/FakeDialog.h"

#include <cstdio>
#include <cstring>

#include "platform/pfDialog.h"

namespace {
constexpr int kTextSize = 512;
// A ring: box k lands in slot k % kMaxReports, so the 65th box overwrites the first; texts beyond
// 511 characters and captions beyond 63 are cut by snprintf.
char texts[fakeDialog::kMaxReports][kTextSize];
char captions[fakeDialog::kMaxReports][64];
int reportCount = 0;
int beepCount = 0;
// Not cleared by Reset, so a runner's choice outlives each test's reset.
int echo = 0;
void (*whileShown)() = nullptr;

int Kept() { return reportCount < fakeDialog::kMaxReports ? reportCount : fakeDialog::kMaxReports; }

// Index into the ring of the i-th kept box, oldest first.
int Slot(int i) {
    // With 70 boxes, 64 are kept, first is 6 and i = 0 reads slot 6, which box 6 still holds.
    int first = reportCount - Kept();
    return (first + i) % fakeDialog::kMaxReports;
}
}  // namespace

namespace fakeDialog {

void Reset() {
    reportCount = 0;
    beepCount = 0;
    whileShown = nullptr;
}

void EchoToStderr(int on) { echo = on; }

int ReportCount() { return reportCount; }

const char* ReportText(int i) {
    if (i < 0 || i >= Kept()) return "";
    return texts[Slot(i)];
}

const char* ReportCaption(int i) {
    if (i < 0 || i >= Kept()) return "";
    return captions[Slot(i)];
}

// With nothing kept this asks for index -1, which ReportText answers with an empty string.
const char* LastReportText() { return ReportText(Kept() - 1); }

int CountReports(const char* text) {
    int n = 0;
    for (int i = 0; i < Kept(); ++i) {
        if (std::strcmp(ReportText(i), text) == 0) ++n;
    }
    return n;
}

int BeepCount() { return beepCount; }

void WhileShown(void (*action)()) { whileShown = action; }

}  // namespace fakeDialog

namespace pfDialog {

void ShowWarning(const char* caption, const char* text) {
    int slot = reportCount % fakeDialog::kMaxReports;
    std::snprintf(texts[slot], sizeof texts[slot], "%s", text ? text : "");
    std::snprintf(captions[slot], sizeof captions[slot], "%s", caption ? caption : "");
    ++reportCount;
    if (echo) WriteToStderr(caption, text);
    // Runs after the box is counted, so the action already sees it in ReportCount.
    if (whileShown != nullptr) whileShown();
}

void Beep() { ++beepCount; }

}  // namespace pfDialog
