#pragma once
// The kinds of periodic statement the statement list offers ("Sprzęt elektryczny",
// "Opłaty za środowisko", "Kwartalne"). Each kind's window registers what can be done
// with one of its statements; the list hides the buttons of a kind nobody registered.
#include <QString>
#include <functional>

class QWidget;
class TWeightOpt;

struct TWasteStatementKind {
    // A new statement; true when the window saved one.
    std::function<bool(QWidget *Owner, TWeightOpt *Options)> Create;
    // The stored statement `Id`; true when the window saved it.
    std::function<bool(QWidget *Owner, TWeightOpt *Options, int Id)> Edit;
    // Marks the statement deleted; false with the reason in `Error`.
    std::function<bool(TWeightOpt *Options, int Id, QString &Error)> Delete;
    std::function<void(QWidget *Owner, TWeightOpt *Options, int Id)> Preview;
    std::function<void(QWidget *Owner, TWeightOpt *Options, int Id)> Print;
};

// `Typ` as the list stores it: 1 electrical equipment, 2 environmental fees, 3 quarterly.
void RegisterWasteStatementKind(int Typ, TWasteStatementKind Kind);
// Null when no window of that kind is built.
const TWasteStatementKind *WasteStatementKind(int Typ);
