// The statement list on the waste menu ("Sprawozdania...") and the two kinds of
// statement built here: the electrical-equipment statement (1) and the quarterly
// municipal-waste statement (3).
#include <QApplication>
#include <QDate>

#include "core/widgets/vykUtilsWidgets.h"
#include "waste/WasteRegistration.h"
#include "waste/WasteStatementKinds.h"
#include "waste/frmElectroSpr.h"
#include "waste/frmQuartetSpr.h"
#include "waste/frmWasteReport.h"
#include "waste/frmWasteSprList.h"
#include "waste/modWaste.h"

namespace {

// The window edits S through its address, so S must outlive it; the callers' local statements do,
// because exec() returns only after the window has closed. The window is on the stack and must not
// delete itself on close.
template <typename Window, typename Statement>
bool RunStatementWindow(QPointer<Window> &Global, QWidget *Owner, Statement &S, TWeightOpt *Options)
{
    // The caller gets the same false as for a cancelled window. Create and Edit of one kind pass
    // the same Global, so they exclude each other.
    if (Global)
        return false;
    Window w(Owner, &S, Options);
    return w.exec() == QDialog::Accepted;
}

void ShowFailure(const QString &What, const QString &Why)
{
    // Without a reason the message is What alone, with no trailing colon.
    ShowWarning(Why.isEmpty() ? What : What + QStringLiteral(": ") + Why, QApplication::applicationName());
}

} // namespace

void RegisterWasteStatementWindows()
{
    TWasteStatementKind electro;
    electro.Create = [](QWidget *Owner, TWeightOpt *Options) {
        TWasteElectro s;
        return RunStatementWindow(FormElectroSpr, Owner, s, Options);
    };
    electro.Edit = [](QWidget *Owner, TWeightOpt *Options, int Id) {
        TWasteElectro s;
        TModuleWaste *m = EnsureModuleWaste(Options);
        // The statement is read before the window is made, so a failed read shows the warning and
        // opens no editor.
        if (!m->LoadElectro(Id, s)) {
            ShowFailure(QStringLiteral("Sprawozdanie nie zostało odczytane"), m->LastError);
            return false;
        }
        return RunStatementWindow(FormElectroSpr, Owner, s, Options);
    };
    electro.Delete = [](TWeightOpt *Options, int Id, QString &Error) {
        TModuleWaste *m = EnsureModuleWaste(Options);
        const bool ok = m->DeleteElectro(Id);
        // Copied whatever the outcome; the returned flag, not this text, tells whether the delete
        // succeeded.
        Error = m->LastError;
        return ok;
    };
    // Makes the preview and the print callback from one body. Preview is captured by value because
    // the returned callback is used after this call has ended.
    auto electroPrint = [](bool Preview) {
        return [Preview](QWidget *, TWeightOpt *Options, int Id) {
            TWasteElectro s;
            TModuleWaste *m = EnsureModuleWaste(Options);
            // A failed load skips printing, so LastError is read right after the step that failed.
            if (!m->LoadElectro(Id, s) || !m->PrintElectro(s, Preview, true))
                ShowFailure(QStringLiteral("Sprawozdanie nie zostało wydrukowane"), m->LastError);
        };
    };
    electro.Preview = electroPrint(true);
    electro.Print = electroPrint(false);
    RegisterWasteStatementKind(1, electro);

    TWasteStatementKind quartet;
    quartet.Create = [](QWidget *Owner, TWeightOpt *Options) {
        TWasteQuartet s;
        // A new quarterly statement starts in the current year of the computer's clock, so one
        // created in January opens on the new year, not on the year of the quarter just ended.
        s.Year = QDate::currentDate().year();
        return RunStatementWindow(FormQuartetSpr, Owner, s, Options);
    };
    quartet.Edit = [](QWidget *Owner, TWeightOpt *Options, int Id) {
        TWasteQuartet s;
        TModuleWaste *m = EnsureModuleWaste(Options);
        // Here a load that reports success but leaves Id at 0 or below also counts as not read, so
        // no editor opens on an empty statement.
        if (!m->LoadQuartet(Id, s) || s.Id <= 0) {
            ShowFailure(QStringLiteral("Sprawozdanie nie zostało odczytane"), m->LastError);
            return false;
        }
        return RunStatementWindow(FormQuartetSpr, Owner, s, Options);
    };
    quartet.Delete = [](TWeightOpt *Options, int Id, QString &Error) {
        TModuleWaste *m = EnsureModuleWaste(Options);
        const bool ok = m->DeleteQuartet(Id);
        Error = m->LastError;
        return ok;
    };
    auto quartetPrint = [](bool Preview) {
        return [Preview](QWidget *, TWeightOpt *Options, int Id) {
            TWasteQuartet s;
            TModuleWaste *m = EnsureModuleWaste(Options);
            // The Id test stands between load and print, so a statement that was not found never
            // reaches the printer.
            if (!m->LoadQuartet(Id, s) || s.Id <= 0 || !m->PrintQuartet(s, Preview, true))
                ShowFailure(QStringLiteral("Sprawozdanie nie zostało wydrukowane"), m->LastError);
        };
    };
    quartet.Preview = quartetPrint(true);
    quartet.Print = quartetPrint(false);
    RegisterWasteStatementKind(3, quartet);
}

void RunWasteSummaries(QWidget *Owner, TWeightOpt *Options)
{
    // A second call only brings the open window forward and returns at once; Owner and Options of
    // that call are not used.
    if (FormWasteReport) {
        FormWasteReport->raise();
        return;
    }
    auto *w = new TFormWasteReport(Owner, Options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void RunWasteStatementList(QWidget *Owner, TWeightOpt *Options)
{
    if (FormWasteSprList) {
        FormWasteSprList->raise();
        return;
    }
    auto *w = new TFormWasteSprList(Owner, Options);
    // The window is on the heap and frees itself on close, so w must not be touched after exec().
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}
