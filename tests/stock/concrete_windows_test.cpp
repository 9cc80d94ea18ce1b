// The concrete plant's windows offscreen, as an operator uses them, over a real station
// database: the order editor (customer and site required, products added and removed,
// quantities typed with either separator) and list, the pump job editor (the default
// VAT rate for new jobs only, the time order, the price taken from the price details,
// the accounting mark) and list, and the declarations window (deliveries searched and
// ticked, only the ticked ones covered, a number issued once, deletion).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "core/ModuleCommonDB.h"
#include "core/vykDbModel.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "stock/concrete/frmCompatibilityDeclaration.h"
#include "stock/concrete/frmOrder.h"
#include "stock/concrete/frmPompWork.h"
#include "stock/concrete/frmPriceDetailVelmok.h"
#include "stock/concrete/modVelmok.h"
#include "stock/support/StockFixture.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;

namespace {

// Drives the concrete windows through clicks and typed text, then checks with SQL what they
// stored. SetUp empties the concrete tables, stores one customer (7), site (11) and pump (21), and
// puts hooks in place of the pickers, the input box and the report preview. The hooks read
// products, typed and product when they are called, so a test sets these before the click.
// Pickers, preview hook, number format and ModuleVelmok live outside the test object, so TearDown
// restores or removes them. Message boxes are answered by a TBoxAnswer living in a block around
// the click.
class ConcreteWindows : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        // Detail tables come before the tables their rows belong to, so no step leaves rows
        // pointing at a deleted head.
        for (const char *t : {"VL_DEKLARACJA_WAZENIE", "VL_DEKLARACJA", "ZAMOWIENIA_TAB_1", "ZAMOWIENIA",
                              "VL_PRACA_POMPY", "VL_UMOWY_CENY", "VL_UMOWY"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        exec(QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY, USUNIETY) "
                            "values (7, 'BUD', 'Budimex S.A.', 0) matching (ID)"));
        exec(QStringLiteral("update or insert into TAB_2 (ID, KOD, WARTOSC) values (11, 'B1', 'Osiedle Zielone') "
                            "matching (ID)"));
        exec(QStringLiteral("update or insert into TAB_5 (ID, KOD, WARTOSC) values (21, 'P1', 'Pompa 36 m') "
                            "matching (ID)"));
        opt().CmpId = 1;
        // Copied before the first hook is set; afterwards the originals would be lost.
        saved = concrete::Pickers();
        concrete::Pickers().Customer = [](QWidget *, TWeightOpt *, QLineEdit *e) {
            concrete::SetTag(e, 7, QStringLiteral("Budimex S.A."));
            return true;
        };
        // The table number decides the answer: 2 gives the site, 5 the pump, and others the
        // product the test has set by then.
        concrete::Pickers().Tab = [this](QWidget *, TWeightOpt *, int table, QLineEdit *e) {
            if (table == 2)
                concrete::SetTag(e, 11, QStringLiteral("Osiedle Zielone"));
            else if (table == 5)
                concrete::SetTag(e, 21, QStringLiteral("Pompa 36 m"));
            else
                concrete::SetTag(e, product, QStringLiteral("Beton"));
            return true;
        };
        concrete::Pickers().Products = [this](QWidget *, TWeightOpt *, QList<TSimpleItem> &chosen) {
            chosen = products;
            return !chosen.isEmpty();
        };
        concrete::Pickers().Input = [this](QWidget *, const QString &, QString &text) {
            text = typed;
            return true;
        };
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &) { ++previews; };
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        EnsureModuleVelmok(&opt());
    }
    void TearDown() override
    {
        // Deleting one dialog can delete another one from this list as its child. The QPointer
        // then turns null and the delete does nothing, where a plain pointer would be deleted
        // twice.
        QList<QPointer<QDialog>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w))
                open << d;
        for (const QPointer<QDialog> &d : open)
            delete d.data();
        // Comes after the dialogs, so none of them is left open without its module.
        delete ModuleVelmok;
        // The hooks hold a pointer to this test object and must not outlive it.
        concrete::Pickers() = saved;
        vykreport::TFormReportPreview::ShowHook = nullptr;
        PrinterTemplateFolderOverride.clear();
        // Also needed when a failed ASSERT leaves a test while the point is still the separator.
        FormatSettings() = TFormatSettings::Polish();
        StockDbTest::TearDown();
    }
    static void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    static TSimpleItem item(int id, const char *code, const char *name)
    {
        TSimpleItem p;
        p.Id = id;
        p.Code = QString::fromLatin1(code);
        p.Name = QString::fromLatin1(name);
        return p;
    }
    // Adds a delivery for customer 7 and site 11, the ones the hooks choose, so the declaration
    // search can find it. The volume goes into the SQL as it stands and needs a decimal point, not
    // a comma.
    int delivery(const QString &number, int productId, const QDateTime &exit, const char *volume)
    {
        // Taken from the table's generator, so the id does not meet one drawn from it later.
        const int id = scalarInt(QStringLiteral("select gen_id(GEN_WAZENIA_ID, 1) from RDB$DATABASE"));
        exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, DATA_WYJAZD, NETTO, "
                            "ID_KLIENT, ID_TAB_1, ID_TAB_2, TYP_KWITU, ID_FIRMA_LICENCJA, OBJETOSC, USUNIETY) "
                            "values (%1, '%2', 2, '%3', '%3', 24000, 7, %4, 11, 1, 1, %5, 0)")
                 .arg(id)
                 .arg(number, exit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 .arg(productId)
                 .arg(QLatin1String(volume)));
        return id;
    }

    concrete::TPickers saved;
    QList<TSimpleItem> products;
    QString typed;
    int product = 0;
    int previews = 0;
};

TEST_F(ConcreteWindows, AnOrderIsEnteredAsTheOperatorTypesIt)
{
    const int a = AddProduct(QStringLiteral("C20"), QStringLiteral("Beton C20/25"));
    const int b = AddProduct(QStringLiteral("C25"), QStringLiteral("Beton C25/30"));
    const int c = AddProduct(QStringLiteral("C30"), QStringLiteral("Beton C30/37"));
    TOrderItem order;
    // Not deleted here: a saved order closes and frees the window, which guard checks below.
    auto *w = new TFormOrder(nullptr, &order, &opt());
    w->show();
    // Customer first, then the site.
    {
        vyktest::TBoxAnswer boxes;
        // Each click stops at the first thing missing, and the customer is asked for before the
        // site: a site alone still brings the customer message. Tag 0 clears the site again, so
        // the third click asks for it.
        click(w->btnOk);
        concrete::SetTag(w->edtTab2, 11, QStringLiteral("Osiedle Zielone"));
        click(w->btnOk);
        concrete::SetTag(w->edtTab2, 0, QString());
        click(w->btnCustomer);
        click(w->btnOk);
        EXPECT_EQ(boxes.Texts, QStringList({QStringLiteral("Wybierz kontrahenta!"), QStringLiteral("Wybierz kontrahenta!"),
                                            QStringLiteral("Wybierz budowę!")}));
    }
    // Three products at once: the last one is selected.
    products = {item(a, "C20", "Beton C20/25"), item(b, "C25", "Beton C25/30"), item(c, "C30", "Beton C30/37")};
    click(w->btnLineAdd);
    ASSERT_EQ(w->lvOrderLines->topLevelItemCount(), 3);
    EXPECT_EQ(w->lvOrderLines->currentItem()->text(1), QStringLiteral("C30"));
    // Quantities: a point and a comma both read as the decimal separator, on a station
    // writing a point as well; a text that is no number keeps the quantity and says so.
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    typed = QStringLiteral(" 2.5 ");
    // The text comes from the Input hook, which hands back typed; spaces around the number are
    // ignored.
    w->EditOrdered(w->lvOrderLines->topLevelItem(0));
    typed = QStringLiteral("2,5");
    w->EditOrdered(w->lvOrderLines->topLevelItem(1));
    EXPECT_EQ(order.Lines[0]->Ordered, 2.5_d);
    EXPECT_EQ(order.Lines[1]->Ordered, 2.5_d);
    FormatSettings() = TFormatSettings::Polish();
    typed = QStringLiteral("12,75");
    w->EditOrdered(w->lvOrderLines->topLevelItem(2));
    // The list shows one decimal place, 12,8, while the line keeps the exact 12.75 checked below.
    EXPECT_EQ(w->lvOrderLines->topLevelItem(2)->text(3), QStringLiteral("12,8"));
    {
        vyktest::TBoxAnswer boxes;
        typed = QStringLiteral("dwa");
        w->EditOrdered(w->lvOrderLines->topLevelItem(2));
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("dwa")));
    }
    EXPECT_EQ(order.Lines[2]->Ordered, 12.75_d);
    // The middle line removed (asked first), never sent.
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        w->lvOrderLines->setCurrentItem(w->lvOrderLines->topLevelItem(1));
        click(w->btnLineDel);
    }
    EXPECT_EQ(w->lvOrderLines->topLevelItemCount(), 2);
    click(w->btnTab2);
    w->dtpDateStart->setDate(QDate(2026, 5, 4));
    QPointer<TFormOrder> guard(w);
    click(w->btnOk);
    ASSERT_GT(order.Id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZAMOWIENIA_TAB_1 where ID_ZAMOWIENIA = %1").arg(order.Id)),
              QStringLiteral("2"));
    // One date picked covers the whole day, from 00:00 to its last millisecond.
    EXPECT_EQ(order.DateFrom, QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
    EXPECT_EQ(order.DateTo, QDateTime(QDate(2026, 5, 4), QTime(23, 59, 59, 999)));
    // Runs the event loop, so that a delayed delete of the window can take place.
    QTest::qWait(1);
    EXPECT_TRUE(guard.isNull()); // closed and freed

    // The list of that day shows it; deleting asks and removes it.
    auto *list = new TFormOrderList(nullptr, &opt());
    list->dtpFrom->setDate(QDate(2026, 5, 3));
    list->dtpTo->setDate(QDate(2026, 5, 5));
    list->actSearch->trigger();
    ASSERT_EQ(list->Grid->model()->rowCount(), 1);
    EXPECT_EQ(list->CurrentId(), order.Id);
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        list->actDel->trigger();
    }
    EXPECT_EQ(list->Grid->model()->rowCount(), 1);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        list->actDel->trigger();
    }
    EXPECT_EQ(list->Grid->model()->rowCount(), 0);
    // Deleting only marks the row; the order remains in the table.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from ZAMOWIENIA where ID = %1").arg(order.Id)), QStringLiteral("1"));
    delete list;
}

TEST_F(ConcreteWindows, APumpJobTakesTheDefaultRateOnlyWhenNew)
{
    // Matched on KLUCZ, so a rate already stored is replaced and not doubled. It has to be there
    // before the window is created, which shows it at once.
    exec(QStringLiteral("update or insert into KONFIGURACJA (ID, KLUCZ, WARTOSC) values "
                        "((select coalesce(max(ID), 0) + 1 from KONFIGURACJA), 'STAWKA_VAT', '23') matching (KLUCZ)"));
    TPompWorkItem job;
    auto *w = new TFormPompWork(nullptr, &job, &opt());
    w->show();
    EXPECT_EQ(w->seVat->value(), 23);
    EXPECT_TRUE(w->chbWyslijOptima->isVisible());
    {
        vyktest::TBoxAnswer boxes;
        // The checks run in the order pump, customer, site, times. Each gap is filled after its
        // message, so the next click gets one check further. Equal times are refused too, as 22:30
        // is not later than 22:30.
        click(w->btnOk);
        click(w->btnPompa);
        click(w->btnOk);
        click(w->btnCustomer);
        click(w->btnOk);
        click(w->btnBudowa);
        w->dtpDateStart->setDate(QDate(2026, 5, 4));
        w->dtpTimeStart->setTime(QTime(22, 30));
        w->dtpDateStop->setDate(QDate(2026, 5, 4));
        w->dtpTimeStop->setTime(QTime(22, 30));
        click(w->btnOk);
        EXPECT_EQ(boxes.Texts, QStringList({QStringLiteral("Wybierz pompę!"), QStringLiteral("Wybierz kontrahenta!"),
                                            QStringLiteral("Wybierz budowę!"),
                                            QStringLiteral("Data wyjazdu musi być większa niż data przyjazdu!")}));
    }
    // Across midnight; the gross price follows net and rate.
    w->dtpDateStop->setDate(QDate(2026, 5, 5));
    // 01:10 is earlier on the clock than 22:30; the stay is valid because the date counts along
    // with the time.
    w->dtpTimeStop->setTime(QTime(1, 10));
    w->seAmount->setValue(18);
    w->seCenaNetto->setValue(1000.5);
    // 1000.5 x 1.23 = 1230.615, rounded up to two places.
    EXPECT_EQ(w->lblCenaBrutto->text(), QStringLiteral("1230,62 zł"));
    w->chbWyslijOptima->setChecked(true);
    click(w->btnOk);
    ASSERT_GT(job.Id, 0);
    ASSERT_TRUE(job.SentFlag.has_value());
    // A ticked mark stores 0, still to be sent; 1 means sent and shows as * in the list.
    EXPECT_EQ(*job.SentFlag, 0);
    EXPECT_EQ(scalar(QStringLiteral("select VAT from VL_PRACA_POMPY where ID = %1").arg(job.Id)), QStringLiteral("23"));

    // The default changes; the stored job keeps its own rate and offers no mark.
    exec(QStringLiteral("update KONFIGURACJA set WARTOSC = '8' where KLUCZ = 'STAWKA_VAT'"));
    TPompWorkItem stored;
    ASSERT_EQ(EnsureModuleVelmok(&opt())->LoadPumpWork(job.Id, stored), job.Id);
    auto *e = new TFormPompWork(nullptr, &stored, &opt());
    e->show();
    EXPECT_EQ(e->seVat->value(), 23);
    EXPECT_FALSE(e->chbWyslijOptima->isVisible());
    EXPECT_EQ(e->dtpTimeStart->time(), QTime(22, 30));
    e->seRuruciagStalowy->setValue(6);
    // Saving with the mark hidden must not clear the flag. The query joins three values with ||,
    // so a NULL in one of them would make the whole text NULL and fail the comparison.
    click(e->btnOk);
    EXPECT_EQ(scalar(QStringLiteral("select VAT || '/' || RUROCIAG_STALOWY || '/' || CZY_WYSLANO from VL_PRACA_POMPY "
                                    "where ID = %1")
                         .arg(job.Id)),
              QStringLiteral("23/6/0"));
}

TEST_F(ConcreteWindows, ThePumpPriceComesFromTheTickedSurcharges)
{
    exec(QStringLiteral("insert into VL_UMOWY (ID, NR_UMOWY, ID_KLIENT, FORMA_PLATNOSCI) values (5, 'UM/5', 7, 1)"));
    // Travel 150, a lump sum of 900 under 20 m3, 3 free minutes for each m3 and standing at 100 an
    // hour counted in quarters, all at 8% VAT.
    exec(QStringLiteral("insert into VL_UMOWY_CENY (ID, ID_UMOWY, LP, TYP_CENY, NAZWA, VAT_PROCENT, CENA_DOJAZD, "
                        "RYCZALT_CENA, RYCZALT_ILOSC, CZAS_ROZLADUNKU, CENA_POSTOJU, TYP_POSTOJU) "
                        "values (1, 5, 1, 100, 'Pompa', 8, 150, 900, 20, 3, 100, 1)"));
    TPompWorkItem job;
    auto *w = new TFormPompWork(nullptr, &job, &opt());
    w->show();
    // Nothing happens until pump, customer and site are chosen.
    click(w->btnCenaList);
    EXPECT_TRUE(FormPriceDetailVelmok.isNull());
    click(w->btnPompa);
    click(w->btnCustomer);
    click(w->btnBudowa);
    w->dtpDateStart->setDate(QDate(2026, 5, 4));
    w->dtpTimeStart->setTime(QTime(8, 0));
    w->dtpDateStop->setDate(QDate(2026, 5, 4));
    w->dtpTimeStop->setTime(QTime(9, 0));
    w->dtpDodatkowyPostoj->setTime(QTime(0, 10));
    // 10 m3 is under 20, so the lump sum applies. 30 of the 60 minutes are free; the other 30 and
    // the 10 extra are charged as 3 quarters of 25, so standing costs 75.
    w->seAmount->setValue(10);
    QStringList names, sums;
    // Has to be set up before the click that opens the window, because that click returns only
    // when the modal window is closed. Names and sums are copied out while the window still
    // exists.
    vyktest::OnNextModal<TFormPriceDetailVelmok>([&](TFormPriceDetailVelmok *d) {
        EXPECT_EQ(d->lblUmowaNazwa->text(), QStringLiteral("Nr umowy/oferty: UM/5"));
        for (int r = 0; r < d->lvDetails->topLevelItemCount(); ++r)
            names << d->lvDetails->topLevelItem(r)->text(1);
        sums << d->lblNettoSum->text();
        // The lump sum left out.
        d->lvDetails->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        sums << d->lblNettoSum->text() << d->lblBruttoSum->text();
        click(d->btnOk);
    });
    click(w->btnCenaList);
    EXPECT_EQ(names, QStringList({QStringLiteral("Pompa - dojazd"), QStringLiteral("Pompa - ryczałt"),
                                  QStringLiteral("Pompa - postój")}));
    // 150 + 900 + 75 = 1125; without the lump sum 225, and 225 x 1.08 = 243. Unticking a line
    // updates the sums at once, before OK.
    EXPECT_EQ(sums, QStringList({QStringLiteral("1125,00"), QStringLiteral("225,00"), QStringLiteral("243,00")}));
    EXPECT_DOUBLE_EQ(w->seCenaNetto->value(), 225);
    EXPECT_EQ(w->seVat->value(), 8);

    // Cancel keeps what the editor had.
    vyktest::OnNextModal<TFormPriceDetailVelmok>([](TFormPriceDetailVelmok *d) { click(d->btnCancel); });
    // Moved away from 225, so that a cancel which still wrote the price back would show.
    w->seCenaNetto->setValue(1);
    click(w->btnCenaList);
    EXPECT_DOUBLE_EQ(w->seCenaNetto->value(), 1);
}

TEST_F(ConcreteWindows, TheAccountingMarkAsksBeforeSendingAgain)
{
    TPompWorkItem j;
    j.PumpId = 21;
    j.CustomerId = 7;
    j.SiteId = 11;
    // Today, because the test sets no period and relies on the one the list opens with.
    j.ArrivalTime = QDateTime(QDate::currentDate(), QTime(8, 0));
    j.DepartureTime = QDateTime(QDate::currentDate(), QTime(9, 0));
    const int id = EnsureModuleVelmok(&opt())->SavePumpWork(j);
    ASSERT_GT(id, 0);
    auto *list = new TFormPompWorkList(nullptr, &opt());
    ASSERT_EQ(list->Grid->model()->rowCount(), 1);
    EXPECT_EQ(list->Grid->model()->data(list->Grid->model()->index(0, 0)).toString(), QString());
    {
        vyktest::TBoxAnswer boxes;
        // A job not marked yet gets one notice and no question, and its flag becomes 0.
        list->actOptima->trigger();
        EXPECT_EQ(boxes.Texts, QStringList({QStringLiteral("Rekord zostanie wysłany do OPTIMY!")}));
    }
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from VL_PRACA_POMPY where ID = %1").arg(id)), QStringLiteral("0"));
    // Stands for the transfer to the accounting program, which the test does not run. The list is
    // then searched again to read the new flag.
    exec(QStringLiteral("update VL_PRACA_POMPY set CZY_WYSLANO = 1 where ID = %1").arg(id));
    list->actSearch->trigger();
    EXPECT_EQ(list->Grid->model()->data(list->Grid->model()->index(0, 0)).toString(), QStringLiteral("*"));
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        list->actOptima->trigger();
        ASSERT_EQ(no.Texts.size(), 1);
        EXPECT_TRUE(no.Texts[0].startsWith(QStringLiteral("Rekord został już wysłany")));
    }
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from VL_PRACA_POMPY where ID = %1").arg(id)), QStringLiteral("1"));
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        list->actOptima->trigger();
        // The question, then the notice; the flag goes back to 0 and the job waits to be sent
        // again.
        EXPECT_EQ(yes.Texts.size(), 2);
    }
    EXPECT_EQ(scalar(QStringLiteral("select CZY_WYSLANO from VL_PRACA_POMPY where ID = %1").arg(id)), QStringLiteral("0"));
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        list->actDel->trigger();
    }
    EXPECT_EQ(list->Grid->model()->rowCount(), 0);
    delete list;
}

TEST_F(ConcreteWindows, ADeclarationCoversTheTickedDeliveriesAndItsNumberOnce)
{
    product = AddProduct(QStringLiteral("BC25"), QStringLiteral("Beton C25/30"));
    // Relative to today, as the search runs with the period the window opens with.
    const QDate day = QDate::currentDate().addDays(-1);
    // The volumes 8, 6.5 and 4 make 18.5, and 12 without the middle one. The first and last ids
    // are kept, as these two end up on the declaration.
    const int w1 = delivery(QStringLiteral("WZ/41"), product, QDateTime(day, QTime(8, 0)), "8");
    delivery(QStringLiteral("WZ/42"), product, QDateTime(day, QTime(9, 0)), "6.5");
    const int w3 = delivery(QStringLiteral("WZ/43"), product, QDateTime(day, QTime(10, 0)), "4");

    auto *w = new TFormCompatibilityDeclaration(nullptr, &opt(), 2);
    w->show();
    EXPECT_EQ(w->Pages->currentWidget(), w->tsNew);
    {
        vyktest::TBoxAnswer boxes;
        click(w->btnSearch);
        click(w->btnDokCreate);
        EXPECT_EQ(boxes.Texts, QStringList({QStringLiteral("Wybierz kontrahenta"), QStringLiteral("Brak ważeń na liście!")}));
    }
    // Found by object name: after renaming a button in the form, this still compiles and then
    // fails on a null pointer.
    w->findChild<QPushButton *>(QStringLiteral("btnCustomerChoose"))->click();
    w->findChild<QPushButton *>(QStringLiteral("btnProductChoose"))->click();
    w->findChild<QPushButton *>(QStringLiteral("btnTab2Choose"))->click();
    // The net in the station's unit, converted once: 24000 kg is "24,000" Mg.
    const int unit = opt().MassUnitIdx;
    opt().MassUnitIdx = 1;
    // The unit is read on each search, so the window follows the change without being reopened.
    // Index 1 gives 24000 / 1000 with three places, index 0 plain kg.
    click(w->btnSearch);
    ASSERT_EQ(w->lvWeighings->topLevelItemCount(), 3);
    EXPECT_EQ(w->lvWeighings->topLevelItem(0)->text(3), QStringLiteral("24,000"));
    opt().MassUnitIdx = 0;
    click(w->btnSearch);
    ASSERT_EQ(w->lvWeighings->topLevelItemCount(), 3);
    EXPECT_DOUBLE_EQ(w->seIloscM3->value(), 18.5);
    EXPECT_EQ(w->lvWeighings->topLevelItem(0)->text(3), QStringLiteral("24000"));
    opt().MassUnitIdx = unit;
    // The search also proposes the number, starting at 1 because SetUp emptied the table. It is
    // kept here to be tried a second time below.
    const QString number = w->edtNumberNew->text();
    EXPECT_TRUE(number.startsWith(QStringLiteral("1/"))) << number.toStdString();
    EXPECT_TRUE(number.endsWith(QStringLiteral("/I")));
    // A click on a header sorts by that column; the second click turns the order round.
    QHeaderView *header = w->lvWeighings->header();
    // The click goes to the header's viewport, which receives the mouse events, 5 pixels into the
    // first column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(w->lvWeighings->topLevelItem(0)->text(0), QStringLiteral("WZ/41"));
    // Without the pause the second press would count as a double click and not as another click on
    // the header.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(w->lvWeighings->topLevelItem(0)->text(0), QStringLiteral("WZ/43"));
    // The middle delivery left out.
    for (int r = 0; r < 3; ++r)
        if (w->lvWeighings->topLevelItem(r)->text(0) == QLatin1String("WZ/42"))
            w->lvWeighings->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
    // The row was looked up by its number, as sorting has moved the rows. Left are 8 + 4 = 12.
    EXPECT_DOUBLE_EQ(w->seIloscM3->value(), 12);
    click(w->btnDokCreate);
    const int id = scalarInt(QStringLiteral("select max(ID) from VL_DEKLARACJA"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select NR_DEKLARACJI from VL_DEKLARACJA where ID = %1").arg(id)), number);
    EXPECT_EQ(scalar(QStringLiteral("select ILOSC from VL_DEKLARACJA where ID = %1").arg(id)), QStringLiteral("12.00"));
    // The inner select sorts the ids before they are joined, so the text is w1,w3, with the middle
    // delivery missing.
    EXPECT_EQ(scalar(QStringLiteral("select list(ID_WAZENIE) from (select ID_WAZENIE from VL_DEKLARACJA_WAZENIE "
                                    "where ID_VL_DEKLARACJA = %1 order by ID_WAZENIE)")
                         .arg(id)),
              QStringLiteral("%1,%2").arg(w1).arg(w3));
    EXPECT_EQ(previews, 1);
    // Creating empties the list and the number, so a second click cannot declare the same
    // deliveries again.
    EXPECT_EQ(w->lvWeighings->topLevelItemCount(), 0);
    EXPECT_TRUE(w->edtNumberNew->text().isEmpty());

    // The left-out delivery is offered again; the number typed over is one another
    // declaration has: refused, nothing stored.
    click(w->btnSearch);
    // The two covered deliveries are no longer offered, and the number proposed moves on to 2.
    ASSERT_EQ(w->lvWeighings->topLevelItemCount(), 1);
    EXPECT_TRUE(w->edtNumberNew->text().startsWith(QStringLiteral("2/")));
    w->edtNumberNew->setText(number);
    {
        vyktest::TBoxAnswer boxes;
        click(w->btnDokCreate);
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].contains(number));
    }
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from VL_DEKLARACJA")), 1);
    // The delivery stays in the list, so the operator can correct the number and try again.
    EXPECT_EQ(w->lvWeighings->topLevelItemCount(), 1);

    // The list: found, previewed, deleted after the question.
    w->Pages->setCurrentWidget(w->tsList);
    w->actDokSearch->trigger();
    ASSERT_EQ(w->gridDocs->model()->rowCount(), 1);
    EXPECT_EQ(w->CurrentId(), id);
    w->actDokPreview->trigger();
    EXPECT_EQ(previews, 2);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        w->actDokDel->trigger();
    }
    EXPECT_EQ(w->gridDocs->model()->rowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from VL_DEKLARACJA where ID = %1").arg(id)), QStringLiteral("1"));
}

} // namespace

// What the database refuses is told with its reason and the editor stays open with what
// was typed; a list action without a chosen row asks for one instead of doing nothing.
TEST_F(ConcreteWindows, RefusedSavesAndDeletesAreToldAndEmptyListsAskForARow)
{
    {
        // Five messages from six actions: searching an empty list is no error, while editing,
        // deleting and sending need a row.
        auto *orders = new TFormOrderList(nullptr, &opt());
        auto *pumps = new TFormPompWorkList(nullptr, &opt());
        vyktest::TBoxAnswer boxes;
        orders->actEdit->trigger();
        orders->actDel->trigger();
        pumps->actSearch->trigger();
        pumps->actEdit->trigger();
        pumps->actDel->trigger();
        pumps->actOptima->trigger();
        EXPECT_EQ(boxes.Texts, QStringList(5, QStringLiteral("Wybierz pozycję na liście")));
        delete orders;
        delete pumps;
    }

    // An order and a pump job stored; the list and the editors show them, then another
    // station deletes both.
    TOrderItem order;
    order.CustomerId = 7;
    order.SiteId = 11;
    order.DateFrom = QDateTime(QDate(2026, 5, 4), QTime(0, 0));
    order.DateTo = QDateTime(QDate(2026, 5, 4), QTime(23, 59, 59, 999));
    // Saved directly; the id it gives to order makes the editor below open a stored order and not
    // a new one.
    ASSERT_GT(EnsureModuleVelmok(&opt())->SaveOrder(order), 0);
    auto *list = new TFormOrderList(nullptr, &opt());
    list->dtpFrom->setDate(QDate(2026, 5, 3));
    list->dtpTo->setDate(QDate(2026, 5, 5));
    list->actSearch->trigger();
    ASSERT_EQ(list->CurrentId(), order.Id);
    auto *w = new TFormOrder(nullptr, &order, &opt());
    w->show();
    TPompWorkItem job;
    auto *p = new TFormPompWork(nullptr, &job, &opt());
    p->show();
    click(p->btnPompa);
    click(p->btnCustomer);
    click(p->btnBudowa);
    p->dtpDateStart->setDate(QDate(2026, 5, 4));
    p->dtpTimeStart->setTime(QTime(8, 0));
    p->dtpDateStop->setDate(QDate(2026, 5, 4));
    p->dtpTimeStop->setTime(QTime(9, 0));
    click(p->btnOk);
    ASSERT_GT(job.Id, 0);
    p = new TFormPompWork(nullptr, &job, &opt());
    p->show();
    // Both editors and the list still hold the ids of rows now marked as deleted.
    exec(QStringLiteral("update ZAMOWIENIA set USUNIETY = 1 where ID = %1").arg(order.Id));
    exec(QStringLiteral("update VL_PRACA_POMPY set USUNIETY = 1 where ID = %1").arg(job.Id));

    // An ASSERT inside the lambda leaves only the lambda, but it does prevent reading texts[at]
    // beyond the end. The text must be longer than the fixed sentence, because the reason is added
    // after it.
    const auto refused = [](const QStringList &texts, int at, const QString &what) {
        ASSERT_GT(texts.size(), at);
        EXPECT_TRUE(texts[at].startsWith(what)) << texts[at].toStdString();
        EXPECT_GT(texts[at].size(), what.size()) << "the database's reason";
    };
    {
        vyktest::TBoxAnswer boxes;
        click(w->btnOk);
        refused(boxes.Texts, 0, QStringLiteral("Zamówienie nie zostało zapisane."));
        click(p->btnOk);
        refused(boxes.Texts, 1, QStringLiteral("Praca pompy nie została zapisana."));
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(p->isVisible());
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        list->actDel->trigger();
        // Index 0 holds the question whether to delete, index 1 the refusal.
        refused(yes.Texts, 1, QStringLiteral("Zamówienie nie zostało usunięte."));
    }
    delete w;
    delete p;
    delete list;
}

// Enter from the first of order's fields lands on each next one in turn, and no Enter on
// the way closes the window.
static void ExpectEnterWalk(QWidget *w, const QList<QWidget *> &order)
{
    w->show();
    // Keyboard focus belongs to the active window; without this focusWidget could give null or a
    // field of another window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    order.first()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus now, not to order[i - 1], so a step that went
        // astray can break the following ones too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, w);
        QWidget *f = QApplication::focusWidget();
        // A spin box or date field may leave the focus to an inner child, so a child of the
        // expected field counts as well.
        const bool there = f == order[i] || (f && order[i]->isAncestorOf(f));
        EXPECT_TRUE(there) << "step " << i << ": " << (f ? f->metaObject()->className() : "none");
    }
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConcreteWindows, EnterWalksThePumpJobsFieldsToZapisz)
{
    TPompWorkItem job;
    auto *w = new TFormPompWork(nullptr, &job, &opt());
    // The last step only reaches the button and does not press it, so nothing is saved and the
    // window is deleted by hand.
    ExpectEnterWalk(w, {w->dtpDateStart, w->dtpTimeStart, w->dtpDateStop, w->dtpTimeStop, w->seAmount,
                        w->seCenaNetto, w->seVat, w->dtpDodatkowyPostoj, w->seRuruciagStalowy, w->seRuruciagGumowy,
                        w->sePrzestawienie, w->seBrakUmycia, w->btnOk});
    delete w;
}

TEST_F(ConcreteWindows, EnterWalksTheOrderAndTheNewDeclarationToTheirButtons)
{
    TOrderItem order;
    auto *o = new TFormOrder(nullptr, &order, &opt());
    ExpectEnterWalk(o, {o->dtpDateStart, o->btnOk});
    delete o;
    auto *d = new TFormCompatibilityDeclaration(nullptr, &opt(), 2);
    ExpectEnterWalk(d, {d->DT_From, d->DT_To, d->btnSearch});
    // Each walk sets the focus itself, so this one does not depend on where the first ended.
    ExpectEnterWalk(d, {d->edtNumberNew, d->btnDokCreate});
    delete d;
}
