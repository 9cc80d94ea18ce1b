// The tare window, the vehicle editor, the tare picker and the maximum-mass prompt,
// offscreen over a station database.
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "core/DecimalDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/support/SideWindowsFixture.h"
#include "weighing/vehicles/modVehicle.h"

// Runs the vehicle windows against the register in SAMOCHODY: a test prepares vehicles through
// TModuleVehicle or plain SQL, works a window through its edits and buttons, and reads the stored
// row back. The windows get the fixture's module, and its warnings are collected in the same list
// as those of the base fixture. Modal editors opened from the tare window are served by a callback
// that has to be registered before the action is triggered. Masses that a double cannot hold are
// read through column() instead of the text helpers.
class VehicleWindows : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        exec(QStringLiteral("delete from SAMOCHODY"));
        exec(QStringLiteral("delete from HISTORIA_TARY"));
        vehicles = std::make_unique<TModuleVehicle>(nullptr);
        // The callback captures this fixture, which is one more reason to release the module in
        // TearDown before the base class.
        vehicles->Warn = [this](const QString &t) { warnings << t; };
    }
    void TearDown() override
    {
        vehicles.reset();
        SideWindowsTest::TearDown();
    }
    int idOf(const QString &plate)
    {
        // A plate that is not in the register gives 0, which the delete test relies on. The plate
        // is put into the SQL text as it stands, so it must not contain a quote.
        return scalarInt(QStringLiteral("select ID from SAMOCHODY where NR_REJESTRACYJNY = '%1'").arg(plate));
    }
    // A mass column of the vehicle, read exactly.
    static TDecimal column(const char *name, int id)
    {
        TDbTransaction t;
        InitTransaction(&t);
        TDbQuery q;
        q.SetTransaction(&t);
        // A column name cannot be bound as a parameter, so it goes into the text, while the id is
        // bound.
        q.SetSQL(QStringLiteral("select %1 from SAMOCHODY where ID = :ID").arg(QLatin1String(name)));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.Open();
        // The value goes from the field to TDecimal without passing through a double or a
        // formatted text. With no such row the result is a default TDecimal.
        const TDecimal v = q.Eof() ? TDecimal() : DecimalFromDb(q.Fields(0));
        q.Close();
        t.Commit();
        return v;
    }
    std::unique_ptr<TModuleVehicle> vehicles;
};

// The editor's checks: plate length and blanks, the tare rounded to the scale division.
struct TEditorCase
{
    // The name becomes the last part of the test's name, and googletest allows only letters,
    // digits and underscores there.
    const char *Name;
    QString Plate;
    double Tare;
    int Division; // ScaleDivisionIdx
    bool Accepted;
    // Null where no warning is expected; the text itself is read when the case runs.
    const QString *Warning;
    double TareAfter; // what the tare edit holds after OK
};

// WithParamInterface adds GetParam() to the existing fixture. TestWithParam could not be used next
// to it, as it would bring in a second Test base class.
class VehicleEditorChecks : public VehicleWindows, public ::testing::WithParamInterface<TEditorCase>
{
};

TEST_P(VehicleEditorChecks, AddRefusesOrStores)
{
    const TEditorCase &c = GetParam();
    // The division is set before the editor is built over the same options.
    opt().ScaleDivisionIdx = c.Division;
    TVehicleData data;
    TFormVehicle editor(nullptr, TFormVehicle::ModeAdd, false, &data, &opt(), vehicles.get());
    // The editor lives on the stack, so Qt must not delete it when it closes.
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    editor.EdtCarNbr->setText(c.Plate);
    editor.SeTara->setValue(c.Tare);
    editor.BtnOk->click();
    EXPECT_EQ(editor.result() == QDialog::Accepted, c.Accepted);
    if (c.Warning) {
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0], *c.Warning);
    } else {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    }
    // This is checked for refused input too, because the editor corrects the tare in place while
    // it stays open.
    EXPECT_EQ(editor.SeTara->value(), c.TareAfter);
    if (c.Accepted) {
        // The editor writes the new vehicle's id into the caller's data.
        EXPECT_GT(data.Id, 0);
        EXPECT_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where ID = %1").arg(data.Id)).toDouble(),
                  c.TareAfter);
    } else {
        // A refusal must not leave a row behind, whichever check caused it.
        EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 0);
    }
}

// Plates of 25 and 26 characters stand on the two sides of the limit. Division index 5 is 20 kg:
// 12345 / 20 = 617.25, rounded to 617, gives 12340. That correction refuses the first OK, while
// 12340 typed directly passes at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleEditorChecks,
    ::testing::Values(TEditorCase{"Plate25", QString(25, QLatin1Char('A')), 12000, 0, true, nullptr, 12000},
                      TEditorCase{"Plate26", QString(26, QLatin1Char('A')), 12000, 0, false, &strtxtCarNbrTooLong, 12000},
                      TEditorCase{"Blanks", QStringLiteral("   "), 12000, 0, false, &strtxtNoCarNbr, 12000},
                      TEditorCase{"Rounded", QStringLiteral("WX 1"), 12345, 5, false, &strtxtValCorrectionTara, 12340},
                      TEditorCase{"OnDivision", QStringLiteral("WX 2"), 12340, 5, true, nullptr, 12340}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(VehicleWindows, RoundedTareIsStoredOnTheSecondOk)
{
    opt().ScaleDivisionIdx = 5; // 20 kg
    TVehicleData data;
    TFormVehicle editor(nullptr, TFormVehicle::ModeAdd, false, &data, &opt(), vehicles.get());
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    editor.EdtCarNbr->setText(QStringLiteral("po 555"));
    EXPECT_EQ(editor.EdtCarNbr->text(), QStringLiteral("PO 555")); // typed in upper case
    editor.SeTara->setValue(12345);
    // The first OK replaces 12345 by 12340, warns and stays open, so the operator sees the new
    // value before it is stored.
    editor.BtnOk->click();
    EXPECT_EQ(warnings, QStringList{strtxtValCorrectionTara});
    // The value now lies on the division, so the same button stores it.
    editor.BtnOk->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where ID = %1").arg(data.Id)).toDouble(), 12340);
    EXPECT_EQ(scalar(QStringLiteral("select TARA_Z_REKI from SAMOCHODY where ID = %1").arg(data.Id)), QStringLiteral("1"));
}

TEST_F(VehicleWindows, TareLockKeepsTheRecordsTare)
{
    TVehicleData data;
    // The fourth argument, true, locks the tare.
    TFormVehicle editor(nullptr, TFormVehicle::ModeAdd, true, &data, &opt(), vehicles.get());
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    EXPECT_FALSE(editor.SeTara->isEnabled());
    editor.EdtCarNbr->setText(QStringLiteral("KR 1"));
    editor.BtnOk->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    // The tare of the untouched data is stored, which is zero here.
    EXPECT_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where ID = %1").arg(data.Id)).toDouble(), 0);
}

TEST_F(VehicleWindows, DuplicatePlateKeepsTheEditorOpen)
{
    vehicles->AddTare(QStringLiteral("WE 1"), false, 9000, 0);
    TVehicleData data;
    TFormVehicle editor(nullptr, TFormVehicle::ModeAdd, false, &data, &opt(), vehicles.get());
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    editor.EdtCarNbr->setText(QStringLiteral("WE 1"));
    // The tare differs from the stored 9000, so an unwanted update of the existing vehicle would
    // show in the last check.
    editor.SeTara->setValue(9100);
    editor.BtnOk->click();
    // The plate's uniqueness is checked on storing, and the editor stays open with the typed plate
    // so that it can be corrected.
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("WE 1")));
    EXPECT_EQ(editor.EdtCarNbr->text(), QStringLiteral("WE 1"));
    EXPECT_EQ(scalar(QStringLiteral("select TARA from SAMOCHODY where NR_REJESTRACYJNY = 'WE 1'")).toDouble(), 9000);
}

// A change of the maximum mass or the plate never re-dates the stored tare; a changed
// tare is dated anew and marked as typed by hand.
TEST_F(VehicleWindows, EditNeverRedatesAnUnchangedTare)
{
    const int id = vehicles->AddTare(QStringLiteral("GD 10"), false, 11000, 30000);
    // The date is moved to the past and the hand mark cleared, because a tare dated just now could
    // not be told from one dated again.
    exec(QStringLiteral("update SAMOCHODY set DATA_TAROWANIA = '2020-01-02 03:04:05', TARA_Z_REKI = 0 where ID = %1").arg(id));
    TVehicleData data;
    // The data carries the values of the stored row, so the editor can tell a changed tare from an
    // unchanged one.
    data.Id = id;
    data.CarNumber = QStringLiteral("GD 10");
    data.Tare = 11000;
    data.MaxLoad = 30000;
    {
        TFormVehicle editor(nullptr, TFormVehicle::ModeFullEdit, true, &data, &opt(), vehicles.get());
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.show();
        editor.EdtCarNbr->setText(QStringLiteral("GD 11"));
        editor.SeMaxLoad->setValue(42000);
        editor.BtnOk->click();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
    }
    EXPECT_EQ(scalar(QStringLiteral("select MAX_LADOWNOSC from SAMOCHODY where ID = %1").arg(id)).toDouble(), 42000);
    // The plate and the maximum mass were changed but the tare was not, so its date and its mark
    // stay.
    EXPECT_TRUE(scalar(QStringLiteral("select DATA_TAROWANIA from SAMOCHODY where ID = %1").arg(id)).startsWith("2020-01-02"));
    EXPECT_EQ(scalar(QStringLiteral("select TARA_Z_REKI from SAMOCHODY where ID = %1").arg(id)), QStringLiteral("0"));
    {
        TFormVehicle editor(nullptr, TFormVehicle::ModeEdit, true, &data, &opt(), vehicles.get());
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.show();
        // In this mode the plate and the maximum mass are closed, which leaves the tare as the one
        // value to change.
        EXPECT_FALSE(editor.EdtCarNbr->isEnabled());
        EXPECT_FALSE(editor.SeMaxLoad->isEnabled());
        editor.SeTara->setValue(11500);
        editor.BtnOk->click();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(scalar(QStringLiteral("select DATA_TAROWANIA from SAMOCHODY where ID = %1").arg(id)).startsWith("2020"));
    EXPECT_EQ(scalar(QStringLiteral("select TARA_Z_REKI from SAMOCHODY where ID = %1").arg(id)), QStringLiteral("1"));
}

// The tare window rounds the picked tare to whole kilograms (halves to even); the tare
// picker returns it as stored.
TEST_F(VehicleWindows, PickersReturnPlateAndTare)
{
    const int a = vehicles->AddTare(QStringLiteral("LU 1"), false, 0, 0);
    const int b = vehicles->AddTare(QStringLiteral("LU 2"), false, 0, 0);
    // The half kilograms are written with SQL, past the module and the editors, to get exact
    // halves into the column.
    exec(QStringLiteral("update SAMOCHODY set TARA = 12345.5 where ID = %1").arg(a));
    exec(QStringLiteral("update SAMOCHODY set TARA = 12344.5 where ID = %1").arg(b));
    struct
    {
        QString Search;
        double Window;
        // Both halves go to the even neighbour in the tare window: 12345.5 becomes 12346 and
        // 12344.5 becomes 12344. Rounding halves up would give 12345 for the second, so this pair
        // tells the two rules apart.
        double Picker;
    } cases[] = {{QStringLiteral("LU 1"), 12346, 12345.5}, {QStringLiteral("LU 2"), 12344, 12344.5}};
    for (const auto &c : cases) {
        TTareItem target;
        {
            // The window gets a target, and that is what makes it show the picker panel;
            // TareWindowAddsAndDeletes passes null and expects none.
            TFormVehTara w(nullptr, &target, &opt(), vehicles.get());
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            // The window is not shown yet, so isVisible() would be false in any case.
            // isVisibleTo() tells whether the panel will appear with it.
            EXPECT_TRUE(w.PnlPicker->isVisibleTo(&w));
            w.show();
            w.EdtSearch->setText(c.Search);
            w.SearchBox()->Fire();
            w.AkcOk->trigger();
            EXPECT_EQ(w.result(), QDialog::Accepted);
        }
        EXPECT_EQ(target.VehicleNumber, c.Search);
        EXPECT_EQ(target.Tare, TDecimal::FromDouble(c.Window));
        TTareItem picked;
        {
            TFormTara p(nullptr, &picked, &opt(), vehicles.get());
            p.setAttribute(Qt::WA_DeleteOnClose, false);
            p.show();
            p.EdtSearch->setText(c.Search);
            p.SearchBox()->Fire();
            EXPECT_TRUE(p.BtnOk->isEnabled());
            p.BtnOk->click();
            EXPECT_EQ(p.result(), QDialog::Accepted);
        }
        EXPECT_EQ(picked.VehicleNumber, c.Search);
        EXPECT_EQ(picked.Tare, TDecimal::FromDouble(c.Picker));
    }
    // A search that finds nothing: the picker's OK is off and does nothing.
    TTareItem none;
    TFormTara p(nullptr, &none, &opt(), vehicles.get());
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    p.show();
    p.EdtSearch->setText(QStringLiteral("NOPE"));
    p.SearchBox()->Fire();
    EXPECT_FALSE(p.BtnOk->isEnabled());
    // A click on a disabled button does nothing, so the handler is called directly to prove that
    // it refuses an empty list by itself.
    p.AkcOkExecute();
    EXPECT_NE(p.result(), QDialog::Accepted);
    EXPECT_TRUE(none.VehicleNumber.isEmpty());
}

TEST_F(VehicleWindows, MaximumMassPromptTruncatesAndRefusesZero)
{
    // The fraction is cut off before the check for zero: 0.9 becomes 0 and is refused, 1.9 is
    // stored as 1 and 40000.7 as 40000. The -1 is not read, since that case stores nothing.
    struct
    {
        double Typed;
        bool Closes;
        int Stored;
    } cases[] = {{0.9, false, -1}, {1.9, true, 1}, {40000.7, true, 40000}};
    for (const auto &c : cases) {
        // The cases share one fixture, so the warning of the first must not be counted in the
        // next.
        warnings.clear();
        TFormEditCarMaxLoad prompt(nullptr, QStringLiteral("SZ 9"), &opt(), vehicles.get());
        prompt.setAttribute(Qt::WA_DeleteOnClose, false);
        prompt.show();
        EXPECT_TRUE(prompt.windowTitle().contains(QStringLiteral("SZ 9")));
        prompt.SeMaxLoad->setValue(c.Typed);
        prompt.BtnOk->click();
        EXPECT_EQ(prompt.result() == QDialog::Accepted, c.Closes) << c.Typed;
        if (!c.Closes) {
            EXPECT_EQ(warnings, QStringList{strtxtMaxLoadWrong});
            // The empty register can be expected because the refused case comes first; the cases
            // after it store the vehicle.
            EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 0);
        } else {
            EXPECT_TRUE(prompt.Stored);
            // The last case finds the vehicle that the case before it stored, so the prompt is
            // tried on a new plate and on a known one.
            EXPECT_EQ(scalar(QStringLiteral("select MAX_LADOWNOSC from SAMOCHODY where NR_REJESTRACYJNY = 'SZ 9'")).toDouble(),
                      c.Stored);
        }
    }
}

// Adding from the tare window: the editor opens in add mode and the list comes back on
// the new vehicle; deleting the last vehicle of a search leaves only Add.
TEST_F(VehicleWindows, TareWindowAddsAndDeletes)
{
    vehicles->AddTare(QStringLiteral("AA 1"), false, 8000, 0);
    TFormVehTara w(nullptr, nullptr, &opt(), vehicles.get());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(w.PnlPicker->isVisibleTo(&w));
    w.show();
    EXPECT_TRUE(w.AkcEdit->isEnabled());
    EXPECT_TRUE(w.PnlSearch->isVisible()); // the search opens at once
    // The callback is registered before the action, because trigger() does not return until the
    // modal editor has closed.
    OnNextModal<TFormVehicle>([](TFormVehicle *e) {
        EXPECT_EQ(e->Mode(), TFormVehicle::ModeAdd);
        e->EdtCarNbr->setText(QStringLiteral("BB 2"));
        e->SeTara->setValue(9000);
        e->BtnOk->click();
    });
    w.AkcAdd->trigger();
    // The new vehicle must become the current row, so that the next action works on it and not on
    // AA 1.
    EXPECT_EQ(w.Vehicles()->CurrentText(QStringLiteral("NR_REJESTRACYJNY")), QStringLiteral("BB 2"));

    // The search narrows the list to the one vehicle that is deleted next, so the list becomes
    // empty while the register does not.
    w.EdtSearch->setText(QStringLiteral("BB"));
    w.SearchBox()->Fire();
    EXPECT_EQ(w.Vehicles()->CurrentText(QStringLiteral("NR_REJESTRACYJNY")), QStringLiteral("BB 2"));
    answer = true;
    w.AkcDel->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("BB 2")));
    // Zero means that the row is gone from the table, not just hidden from the list.
    EXPECT_EQ(idOf(QStringLiteral("BB 2")), 0);
    EXPECT_TRUE(w.Vehicles()->IsEmpty());
    // These actions need a current row; adding does not, so it stays enabled below.
    for (QAction *a : {w.AkcEdit, w.AkcDel, w.AkcFind, w.AkcShowHistory, w.AkcFirst, w.AkcExport})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.AkcAdd->isEnabled());
    EXPECT_GT(idOf(QStringLiteral("AA 1")), 0);
}

TEST_F(VehicleWindows, HistoryOfTheCurrentVehicle)
{
    const int id = vehicles->AddTare(QStringLiteral("HH 1"), false, 8000, 0);
    vehicles->EditTare(id, QStringLiteral("HH 1"), true, 8100, 0);
    // This plate begins with the same text as HH 1. Its entry would make three if the history were
    // searched by the beginning of the plate.
    vehicles->AddTare(QStringLiteral("HH 10"), false, 7000, 0);
    TFormVehTara w(nullptr, nullptr, &opt(), vehicles.get());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.EdtSearch->setText(QStringLiteral("HH 1"));
    w.SearchBox()->Fire();
    // The search may match both plates, so the first row is made current and its plate is checked
    // before the history is opened.
    w.Vehicles()->Move(0);
    ASSERT_EQ(w.Vehicles()->CurrentText(QStringLiteral("NR_REJESTRACYJNY")), QStringLiteral("HH 1"));
    w.AkcShowHistory->trigger();
    EXPECT_EQ(w.PageStack->currentIndex(), 1);
    EXPECT_EQ(w.EdtHistorySearch->text(), QStringLiteral("HH 1"));
    w.Module()->QTaraHistory->FetchAll();
    // The two entries of HH 1 come from the add and from the later edit.
    EXPECT_EQ(w.Module()->QTaraHistory->RecordCount(), 2); // exact plate only
    EXPECT_TRUE(w.AkcHistExport->isEnabled());
}

TEST_F(VehicleWindows, MissingRightsChangeNothing)
{
    current.Level = 2; // an operator without stored rights
    // The module stores the vehicle even at this level: the rights are checked in the window, not
    // in the module.
    vehicles->AddTare(QStringLiteral("RR 1"), false, 8000, 0);
    TFormVehTara w(nullptr, nullptr, &opt(), vehicles.get());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_FALSE(w.AkcAdd->isEnabled());
    EXPECT_FALSE(w.AkcEdit->isEnabled());
    EXPECT_FALSE(w.AkcDel->isEnabled());
    // The actions are disabled and would ignore trigger(), so the handlers are called directly;
    // each has to refuse with its own warning.
    w.AkcAddExecute();
    w.AkcEditExecute();
    w.AkcDelExecute();
    EXPECT_EQ(warnings, QStringList({strtxtAccessError01, strtxtAccessError01, strtxtAccessError01}));
    EXPECT_TRUE(questions.isEmpty());
    // The one vehicle from the preparation is still there and none was added.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from SAMOCHODY")), 1);
}

// The register holds masses no double holds (DECIMAL(18, 2) up to 9999999999999999.99)
// and more than the editor shows (whole kilograms up to 100000): an edit left as it
// was shown stores the vehicle's own value exactly, a changed one what it holds.
TEST_F(VehicleWindows, EditorKeepsStoredMassesExactly)
{
    const TDecimal largest = TDecimal::FromString(QStringLiteral("9999999999999999.99"));
    const TDecimal odd = TDecimal::FromString(QStringLiteral("9007199254740993.01"));
    // These two lines prove that the values are fit for the test: if they survived a trip through
    // a double, an editor that rounds would pass unnoticed. 9007199254740993 is 2 to the power 53
    // plus 1, the first whole number a double cannot hold.
    ASSERT_NE(TDecimal::FromDouble(largest.ToDouble()), largest);
    ASSERT_NE(TDecimal::FromDouble(odd.ToDouble()), odd);
    const int id = vehicles->AddTare(QStringLiteral("EX 1"), false, largest, odd);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("update SAMOCHODY set DATA_TAROWANIA = '2020-01-02 03:04:05' where ID = %1").arg(id));

    // The cases run in this order on one vehicle, and each finds what the last one stored. The
    // typed tare has to come last, because it replaces the large value and the 2020 date that the
    // other two rely on.
    struct
    {
        const char *Name;
        int Level;          // 0: the service user's full edit
        QString Plate;      // typed into the editor (full edit only)
        double TypedTare;   // below 0: the tare edit left as shown
        TDecimal Tare, MaxLoad; // stored after OK
        bool Redated;
    } cases[] = {
        {"UnchangedEdit", 1, QString(), -1, largest, odd, false},
        {"PlateChanged", 0, QStringLiteral("EX 2"), -1, largest, odd, false},
        {"TareTyped", 0, QStringLiteral("EX 2"), 9000, 9000, odd, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The level decides the mode in which the editor opens, so it is set before the window is
        // built.
        current.Level = c.Level;
        TFormVehTara w(nullptr, nullptr, &opt(), vehicles.get());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        ASSERT_EQ(w.Vehicles()->CurrentInt(QStringLiteral("ID")), id);
        // Without this flag the test would pass if the editor never opened, since the expectations
        // inside the callback would not run.
        bool opened = false;
        OnNextModal<TFormVehicle>([&](TFormVehicle *e) {
            opened = true;
            EXPECT_EQ(e->Mode(), c.Level == 0 ? TFormVehicle::ModeFullEdit : TFormVehicle::ModeEdit);
            // The edit can show no more than its bound, so it differs from the stored tare
            // although nobody has typed anything. Storing what the edit shows would cut the tare
            // to 100000.
            EXPECT_EQ(e->SeTara->value(), 100000); // the edit's bound
            if (!c.Plate.isEmpty())
                e->EdtCarNbr->setText(c.Plate);
            // In the other cases the edit is not touched, so the vehicle's own value has to be
            // stored.
            if (c.TypedTare >= 0)
                e->SeTara->setValue(c.TypedTare);
            e->BtnOk->click();
            EXPECT_EQ(e->result(), QDialog::Accepted);
        });
        w.AkcEdit->trigger();
        ASSERT_TRUE(opened);
        EXPECT_EQ(column("TARA", id), c.Tare);
        EXPECT_EQ(column("MAX_LADOWNOSC", id), c.MaxLoad);
        const QString dated = scalar(QStringLiteral("select DATA_TAROWANIA from SAMOCHODY where ID = %1").arg(id));
        // The date moves with the tare alone: a changed plate keeps the one from 2020.
        EXPECT_EQ(!dated.startsWith("2020"), c.Redated);
        // The mark for a tare typed by hand follows the same rule as the date.
        EXPECT_EQ(scalar(QStringLiteral("select TARA_Z_REKI from SAMOCHODY where ID = %1").arg(id)),
                  c.Redated ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A new vehicle for a plate with a tare known already (the data set's editor), the
    // tare locked: stored as it came.
    TVehicleData data;
    data.CarNumber = QStringLiteral("EX 3");
    // The tare is far above the edit's bound, so storing the edit's value would show here as well.
    data.Tare = odd;
    TFormVehicle editor(nullptr, TFormVehicle::ModeAdd, true, &data, &opt(), vehicles.get());
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    editor.BtnOk->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    // The caller's data must keep the exact value too, not just the row in the register.
    EXPECT_EQ(data.Tare, odd);
    EXPECT_EQ(column("TARA", data.Id), odd);
    // No maximum mass was given, so zero is stored.
    EXPECT_EQ(column("MAX_LADOWNOSC", data.Id), 0);
}
