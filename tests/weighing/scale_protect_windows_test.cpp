// The vehicle-position protection windows over a station database: the question
// before a weighing of a badly placed vehicle (weigh anyway, abandon, or only a
// refusal when the station denies it) as the weighing window asks it, with the
// record of the override, and the list of such weighings opened from the main menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "devices/vykScaleProtect.h"
#include "shell/MainActions.h"
#include "station/StationAssembly.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/station/frmScaleProtect.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

// The options, the override table and the remembered window frames outlive a single test, so this
// fixture puts them back around each one. A test that opens the weighing window keeps it in the
// window member, so that it is freed even when a failed ASSERT leaves the test early.
class ScaleProtectWindows : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        exec(QStringLiteral("delete from KONTROLA_POLOZENIA"));
        DoubleWeightFrames() = TDoubleWeightFrames();
    }
    void TearDown() override
    {
        // The window goes first, because it was created with the options that are reset next and
        // the base fixture is torn down last. Deleting a null pointer does nothing, so tests that
        // open no window need no check.
        delete window;
        *opt().ScaleProtect = TScaleProtect();
        WeighingWindowTest::TearDown();
    }
    // Scale 1 protected, its first sensor reporting the vehicle out of place.
    void badPosition(bool deny)
    {
        // Protection as a whole, scale 1 and its first input are switched on together with the
        // input's state. The deny flag does not affect whether the position is bad, only whether
        // the operator may weigh in spite of it.
        TScaleProtect &p = *opt().ScaleProtect;
        p.Active = true;
        p.DNAWgt = deny;
        p.Scales[0].Scl = true;
        p.Scales[0].Inputs[0].InS = true;
        p.Scales[0].Inputs[0].State = 1;
    }
    TFormDoubleWeight *window = nullptr;
};

} // namespace

TEST_F(ScaleProtectWindows, TheQuestionWeighsAnywayOrAbandons)
{
    // AskOverride is called directly, with no sensor set up, so this option alone decides which
    // form the window takes.
    opt().ScaleProtect->DNAWgt = false;
    // Closing the window with Esc has to count as No, so that a badly placed vehicle is not
    // weighed without an explicit yes.
    struct Case
    {
        const char *Name;
        std::function<void(TFormScaleProtect *)> Answer;
        bool Weighs;
    } cases[] = {
        {"Yes", [](TFormScaleProtect *q) { q->BtnYes->click(); }, true},
        {"No", [](TFormScaleProtect *q) { q->BtnNo->click(); }, false},
        {"Esc", [](TFormScaleProtect *q) { q->reject(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        bool shown = false;
        // The answer is registered before AskOverride because that call is modal and returns after
        // the window has closed. The shown flag is checked afterwards, since the expectations in
        // here would be skipped silently if no window appeared.
        OnNextModal<TFormScaleProtect>([&](TFormScaleProtect *q) {
            shown = true;
            EXPECT_EQ(q->windowTitle(), QStringLiteral("Kontrola położenia pojazdu na wadze"));
            EXPECT_EQ(q->LblInfo_1->text(), QStringLiteral("Pozycja pojazdu na wadze jest nieprawidłowa !!!"));
            EXPECT_EQ(q->LblInfo_2->text(), QStringLiteral("Czy mimo to chcesz wykonać ważenie ?"));
            EXPECT_TRUE(q->BtnYes->isVisible());
            EXPECT_EQ(q->BtnYes->text(), QStringLiteral("TAK"));
            EXPECT_EQ(q->BtnNo->text(), QStringLiteral("NIE"));
            c.Answer(q);
        });
        EXPECT_EQ(TFormScaleProtect::AskOverride(nullptr, &opt()), c.Weighs);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(FormScaleProtect.isNull()); // it frees itself
    }
}

TEST_F(ScaleProtectWindows, ADeniedOverrideOnlyRefuses)
{
    opt().ScaleProtect->DNAWgt = true;
    bool shown = false;
    OnNextModal<TFormScaleProtect>([&](TFormScaleProtect *q) {
        shown = true;
        EXPECT_FALSE(q->BtnYes->isVisible());
        EXPECT_FALSE(q->AkcYes->isEnabled());
        EXPECT_FALSE(q->AkcNo->isEnabled());
        EXPECT_EQ(q->BtnNo->text(), QStringLiteral("ZAMKNIJ"));
        EXPECT_EQ(q->LblInfo_2->text(), strtxtFrmScaleProtect1);
        // One button, centred.
        const QWidget *row = q->BtnNo->parentWidget();
        // Dividing by 2.0 keeps the half pixel for qRound: a row of 301 and a button of 100 give
        // 100.5 and so 101, where integer division would give 100.
        EXPECT_EQ(q->BtnNo->x(), qRound((row->width() - q->BtnNo->width()) / 2.0));
        // Hiding the button does not stop its action from being triggered in another way, so the
        // action has to be disabled as well. The window must still be open after this.
        q->AkcYes->trigger(); // disabled: nothing
        EXPECT_TRUE(q->isVisible());
        q->BtnNo->click();
    });
    EXPECT_FALSE(TFormScaleProtect::AskOverride(nullptr, &opt()));
    EXPECT_TRUE(shown);
}

TEST_F(ScaleProtectWindows, TheWeighingWindowAsksAndRecordsTheOverride)
{
    badPosition(false);
    window = TFormDoubleWeight::Create(nullptr, &opt());
    // The fixture deletes the window in TearDown, so it must not also delete itself when it
    // closes.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    window->show();
    int starts = 0;
    // The hook stands in for the measurement: it counts the calls and returns true, as if the
    // measurement had started.
    window->Controller().Hooks.StartMeasurement = [&](int, int) { return ++starts > 0; };

    // Abandoned: nothing measured, nothing recorded.
    window->EdtCarNbr->setText(QStringLiteral("PO 30"));
    OnNextModal<TFormScaleProtect>([](TFormScaleProtect *q) { q->BtnNo->click(); });
    window->DoMeasure(RequestScale);
    EXPECT_EQ(starts, 0);
    // Abandoning is the operator's own choice, so it must not raise a warning on top of the
    // question.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();

    // Weighed anyway: the weighing and its override record.
    window->EdtCarNbr->setText(QStringLiteral("PO 30"));
    OnNextModal<TFormScaleProtect>([](TFormScaleProtect *q) { q->BtnYes->click(); });
    window->DoMeasure(RequestScale);
    ASSERT_EQ(starts, 1);
    // The mass is set after the start because saving takes the current mass, which is what the
    // override record must show as 18200.
    opt().CurrentMass = 18200;
    ASSERT_TRUE(window->Controller().SaveMeasuredWeighing(window->Controller().MeasureKind(), 0, 0, false))
        << errors.join('|').toStdString();
    const int id = window->Controller().StoredId();
    ASSERT_GT(id, 0);
    // Joining the columns checks the whole override record in one comparison, and the cast to
    // integer drops any decimals from the mass. The first value ties the record to the weighing
    // just stored.
    EXPECT_EQ(scalar(QStringLiteral("select ID_WAZENIA || '/' || TYP_WAZENIA || '/' || cast(MASA_BRUTTO as integer) "
                                    "|| '/' || NR_POJAZDU from KONTROLA_POLOZENIA")),
              QStringLiteral("%1/1/18200/PO 30").arg(id));
    // The first request is ended before the next one, so that the unchanged count below is due to
    // the refusal and not to a request still open.
    window->Controller().FinishRequest();

    // Denied: only the refusal, never a weighing.
    opt().ScaleProtect->DNAWgt = true;
    window->EdtCarNbr->setText(QStringLiteral("PO 31"));
    OnNextModal<TFormScaleProtect>([](TFormScaleProtect *q) { q->BtnNo->click(); });
    window->DoMeasure(RequestScale);
    // The count still stands at 1 from the overridden weighing above, so the denied vehicle added
    // nothing.
    EXPECT_EQ(starts, 1);
}

TEST_F(ScaleProtectWindows, TheListShowsTheLastFiveDaysFromMidnight)
{
    // These two names become the captions of the customer and goods columns, so they are set
    // before the list is created.
    opt().CustomerTable->Name = QStringLiteral("Dostawca");
    opt().DictionaryTables[0]->Name = QStringLiteral("Towar");
    // Update or insert lets the test run again when a run that ended early has left row 901
    // behind.
    exec(QStringLiteral("update or insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, NAZWA_FIRMY, WARTOSC1, "
                        "DATA_WJAZD, USUNIETY) values (901, '901/2026', 2, 'Agro', 'Pszenica', current_timestamp, 0)"));
    // The time is passed as an SQL expression and inserted unquoted, so the server works it out
    // relative to today and the test does not age. The plate is quoted as text.
    const auto add = [&](int id, int weighing, int kind, const QString &when, const char *plate) {
        exec(QStringLiteral("insert into KONTROLA_POLOZENIA (ID, ID_WAZENIA, ID_USER, DATA_WYSTAPIENIA, TYP_WAZENIA, "
                            "MASA_BRUTTO, NR_POJAZDU) values (%1, %2, 1, %3, %4, 20000, '%5')")
                 .arg(id)
                 .arg(weighing)
                 .arg(when)
                 .arg(kind)
                 .arg(QString::fromLatin1(plate)));
    };
    add(1, 901, 2, QStringLiteral("dateadd(-1 day to current_timestamp)"), "WX 1");
    add(2, 0, 4, QStringLiteral("dateadd(-2 day to current_timestamp)"), "WX 2");
    add(3, 902, 1, QStringLiteral("dateadd(-7 day to current_timestamp)"), "WX 3"); // too old
    // This row lies exactly on the lower limit of the default range, so it shows that the limit
    // itself is included. The test inserts no weighing 903, and the row must be listed all the
    // same.
    add(4, 903, 1, QStringLiteral("cast(dateadd(-5 day to current_date) as timestamp)"), "WX 4"); // at midnight

    AssembleStation();
    ASSERT_TRUE(WindowRegistry().IsRegistered(QStringLiteral("AkcScaleProtect")));
    auto *view = new TFormScaleProtectView(nullptr, &opt());
    // The view deletes itself on closing, and this guarded pointer turns null when that happens,
    // which a plain pointer could not show.
    QPointer<TFormScaleProtectView> guard(view);
    EXPECT_EQ(view->DT_From->date(), QDate::currentDate().addDays(-5));
    EXPECT_EQ(view->DTH_From->time(), QTime(0, 0, 0));
    EXPECT_EQ(view->DT_To->date(), QDate::currentDate());
    QList<int> previewed;
    view->PreviewReceipt = [&](int id) { previewed << id; };
    bool suspended = false;
    // The export hook notes whether the grid's data set is suspended while the rows are exported;
    // the checks below require it to be active again afterwards.
    view->ExportRows = [&] { suspended = view->Grid()->DataSet()->ControlsDisabled(); };
    view->show(); // runs the search

    TDbGridModel *m = view->Grid()->Model();
    ASSERT_EQ(m->rowCount(), 3);
    QStringList captions;
    for (int c = 0; c < m->columnCount(); ++c)
        captions << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Nr ważenia"), QStringLiteral("Data wystąpienia"),
                                     QStringLiteral("Operator"), QStringLiteral("Nr pojazdu"),
                                     QStringLiteral("Masa brutto"), QStringLiteral("Dostawca"), QStringLiteral("Towar"),
                                     QStringLiteral("Typ ważenia")}));
    QStringList kinds, plates;
    for (int r = 0; r < m->rowCount(); ++r) {
        kinds << m->Value(r, QStringLiteral("TYP_WAZENIA_TXT")).AsString();
        plates << m->Value(r, QStringLiteral("NR_POJAZDU")).AsString();
    }
    // The oldest entry comes first: five days back, then two, then one. The entry from seven days
    // ago is outside the range, which leaves three rows.
    EXPECT_EQ(plates, (QStringList{QStringLiteral("WX 4"), QStringLiteral("WX 2"), QStringLiteral("WX 1")}));
    EXPECT_EQ(kinds, (QStringList{strtxtFrmScaleProtectView1, strtxtFrmScaleProtectView4, strtxtFrmScaleProtectView2}));
    EXPECT_EQ(m->Value(2, QStringLiteral("NAZWA_FIRMY")).AsString(), QStringLiteral("Agro"));

    // A taring opens no receipt; a weighing does.
    view->AkcLast->trigger();
    view->AkcPrior->trigger();
    EXPECT_EQ(view->Grid()->CurrentInt(QStringLiteral("ID")), 2);
    view->AkcPrintPrev->trigger();
    EXPECT_TRUE(previewed.isEmpty());
    view->AkcLast->trigger();
    view->AkcPrintPrev->trigger();
    // The preview receives the weighing's id, 901, and not the id of the list entry, which is 1.
    EXPECT_EQ(previewed, QList<int>{901});
    view->AkcExport->trigger();
    EXPECT_TRUE(suspended);
    EXPECT_FALSE(view->Grid()->DataSet()->ControlsDisabled());

    // A narrower range.
    view->DT_From->setDate(QDate::currentDate().addDays(-1));
    view->DTH_From->setTime(QTime(0, 0));
    view->AkcFind->trigger();
    EXPECT_EQ(m->rowCount(), 1);
    view->AkcClose->trigger();
    // Closing merely schedules the deletion, and no event loop is running here to carry it out, so
    // the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    exec(QStringLiteral("delete from WAZENIA where ID = 901"));
}
