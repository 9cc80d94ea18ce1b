#pragma once
// The waste cards' windows and hooks reached from the lower subsystems: the main
// menu's waste commands, the weighing list's waste-card report and its delete of a
// weighing, the waste card after a weighing, the products' import of waste codes, the
// stock process window's recovery and disposal processes.
void RegisterWasteWindows();

class QWidget;
class TWeightOpt;
// The kinds of periodic statement built in waste/ (into the statement-kind registry).
void RegisterWasteStatementWindows();
// The statement list ("Sprawozdania..."), modal, one at a time.
void RunWasteStatementList(QWidget *Owner, TWeightOpt *Options);
// The waste summaries ("Zestawienia..."), modal, one at a time.
void RunWasteSummaries(QWidget *Owner, TWeightOpt *Options);
