// Every money and stored-mass editor is the one exact decimal edit: an amount typed with
// a comma and the same amount typed with a point are the same exact value in what the
// editor stores (the record it fills, or the database row it writes), shown with the
// station's separator.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <functional>

#include "core/vykPlatform.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "dictionaries/cManagerDictionary.h"
#include "dictionaries/windows/frmProdLineRecipe.h"
#include "invoices/cash/frmKpLine.h"
#include "invoices/cash/modKp.h"
#include "invoices/contracts/frmContractLine.h"
#include "invoices/contracts/uContract.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/model/uInvoice.h"
#include "invoices/prices/frmPriceEdit.h"
#include "invoices/prices/frmPriceList.h"
#include "shell/vykWeightClasses.h"
#include "stock/concrete/frmPompWork.h"
#include "stock/concrete/modVelmok.h"
#include "support/WindowDriver.h"
#include "waste/frmQuartetSpr.h"
#include "waste/support/WasteFixture.h"
#include "waste/uWasteSprQuartet.h"
#include "weighing/axles/frmAxleType.h"

namespace {

// A record's number as the exact decimal, whether the record keeps a double or a decimal.
TDecimal exact(double v) { return TDecimal::FromDouble(v); }
// The attribute keeps the compiler quiet when no case happens to pass a decimal, as an unused
// function in an unnamed namespace draws a warning. Keeping both overloads lets a record's field
// change its type without touching the cases.
[[maybe_unused]] TDecimal exact(const TDecimal &v) { return v; }

// A query that finds no row gives empty text, which becomes 0. The stored-row cases all expect
// another value, so a row that was not written shows up as a wrong amount instead of a failed
// conversion.
TDecimal dbDecimal(const QString &text) { return TDecimal::FromString(text.isEmpty() ? QStringLiteral("0") : text); }

// Types the text into the box as an operator would, over what it held.
void type(TDecimalSpinBox *box, const QString &text)
{
    // ASSERT returns from this helper alone; the calling case goes on with its own steps.
    ASSERT_NE(box, nullptr);
    // With the old text selected, the first key replaces it; otherwise the digits would be added
    // to the value already shown.
    box->selectAll();
    // Keys are sent one by one, so the box's own input checks see the comma or the point. Setting
    // the value directly would pass by the very thing under test.
    QTest::keyClicks(box, text);
    // Turns the typed text into the box's value now, as leaving the field would, so the text read
    // next is what the box made of it.
    box->interpretText();
}

// Opt and Scalar are public because the case lambdas hold the fixture as a plain MoneyEditors
// reference and need the options and the database through it.
class MoneyEditors : public WasteDbTest
{
public:
    TWeightOpt &Opt() { return opt(); }
    static QString Scalar(const QString &sql) { return scalar(sql); }

protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        // Fixes the comma as the station's separator whatever the machine's locale, and must be
        // done before a window is built.
        FormatSettings() = TFormatSettings::Polish();
        // The cases count on kilograms; one that switches the unit has to switch it back.
        opt().MassUnitIdx = 0; // kilograms
        // The invoice units the line editor offers.
        TManagerDictionary::GetInstance()->Options = &opt();
        // Loaded after the options are set. The invoice cases look up "usł." in the unit list, and
        // findText gives -1 for a unit that is not there.
        TManagerDictionary::GetInstance()->LoadItems();
    }
};

// One editor: opens on a fresh record, types the text into its money or mass box, ends
// with OK and gives back what was stored and what the box showed.
struct TEditorCase
{
    const char *Name;
    // Also the source of the second spelling: the test swaps the comma for a point, so the amount
    // is written once.
    const char *Comma; // the amount with a comma
    // Not always the typed number: a gross price of 123,00 stores a net of 100.00, and a limit of
    // 2,505 Mg stores 2505 kg.
    const char *Exact; // the value stored, with a point
    // Called twice per case, with the comma and then with the point, so it must build a new record
    // and window on each call and leave no option changed.
    std::function<TDecimal(MoneyEditors &, const QString &Typed, QString &Shown)> Run;
};

} // namespace

TEST_F(MoneyEditors, ACommaOrAPointTypedStoresTheSameExactValue)
{
    // Created once and captured by the cases whose records refer to a real customer or product.
    const int customer = AddCustomer(QStringLiteral("K1"), QStringLiteral("Klient"));
    const int product = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    const TEditorCase cases[] = {
        {"cash slip line, net amount", "1234,56", "1234.56",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             // The window works on this record through a pointer, so the record is declared first
             // and outlives it; the result is read after the window is gone, which shows that OK
             // moved the value out of the box.
             TItemKpLine line;
             line.Description = QStringLiteral("Piasek");
             auto *w = new TFormKpLine(nullptr, &t.Opt(), &line);
             // At 0 % VAT net and gross are the same 1234.56, so no tax rounding can enter the
             // result.
             w->seVat->setValue(0);
             type(w->seValueNet, typed);
             shown = w->seValueNet->text();
             w->actOkExecute();
             delete w;
             return line.Net;
         }},
        {"invoice line, unit price", "12,34", "12.34",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TInvoiceLine line;
             auto *w = new TFormInvoiceLine(nullptr, &line, &t.Opt());
             w->edtProductName->setText(QStringLiteral("Transport"));
             // A service unit with an amount of 1 leaves the typed price as the one number that
             // matters in this line.
             w->cmbJm->setCurrentIndex(w->cmbJm->findText(QStringLiteral("usł.")));
             w->seAmount->setValue(1);
             type(w->sePrice, typed);
             shown = w->sePrice->text();
             w->actOkExecute();
             delete w;
             return line.UnitPrice;
         }},
        {"invoice line, gross price gives the net", "123,00", "100.00",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TInvoiceLine line;
             auto *w = new TFormInvoiceLine(nullptr, &line, &t.Opt());
             w->edtProductName->setText(QStringLiteral("Transport"));
             w->cmbJm->setCurrentIndex(w->cmbJm->findText(QStringLiteral("usł.")));
             w->seAmount->setValue(1);
             // 123.00 gross at 23 % is 123.00 / 1.23 = 100.00 net.
             w->seVat->setValue(23);
             type(w->sePriceGross, typed);
             // Keeps "123,00" and drops whatever the box shows after it, such as further decimals.
             shown = w->sePriceGross->text().left(6);
             w->actOkExecute();
             delete w;
             // The net worked out from a gross price may carry more decimals than the two compared
             // here.
             return line.UnitPrice.Round(2);
         }},
        {"price list entry, net price (stored row)", "12,34", "12.34000",
         [product](MoneyEditors &t, const QString &typed, QString &shown) {
             TSimpleItem entry;
             entry.RefId = product;
             entry.Name = QStringLiteral("Piasek");
             entry.VatRate = 23;
             auto *w = new TFormPriceLimitEdit(nullptr, &t.Opt(), &entry);
             type(w->sePriceNet, typed);
             shown = w->sePriceNet->text().left(5);
             w->AkcOkExecute();
             delete w;
             // The record is checked apart from the row, so a failure tells whether the value was
             // lost in the editor or on its way to the database.
             EXPECT_EQ(exact(entry.Price), TDecimal::FromString(QStringLiteral("12.34")));
             // The case runs twice for the same product and the first run's row may still be
             // there, so the highest ID picks the row this run wrote.
             return dbDecimal(t.Scalar(QStringLiteral("select first 1 CENA_JEDN from TAB_1_CENA where ID_TAB_1 = %1 "
                                                      "order by ID desc")
                                           .arg(product)));
         }},
        {"price list entry, upper limit in Mg, stored in kg", "2,505", "2505",
         [product](MoneyEditors &t, const QString &typed, QString &shown) {
             // Must be set before the window is built, which then works in Mg: 2,505 typed is
             // 2.505 × 1000 = 2505 kg in the record. It is set back once the window is deleted.
             t.Opt().MassUnitIdx = 1; // Mg: three decimals
             TSimpleItem entry;
             entry.RefId = product;
             entry.Name = QStringLiteral("Piasek");
             auto *w = new TFormPriceLimitEdit(nullptr, &t.Opt(), &entry);
             type(w->seLimitTo, typed);
             shown = w->seLimitTo->text();
             w->AkcOkExecute();
             delete w;
             t.Opt().MassUnitIdx = 0;
             return exact(entry.LimitTo);
         }},
        {"weighing's own price", "12,34", "12.34",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TItemPrice price;
             price.Name = QStringLiteral("Piasek");
             price.VatRate = 8;
             auto *w = new TFormPriceEdit(nullptr, &t.Opt(), &price, QString());
             type(w->sePriceNet, typed);
             shown = w->sePriceNet->text().left(5);
             w->AkcOkExecute();
             delete w;
             return exact(price.UnitPrice);
         }},
        {"contract line, unit price", "0,125", "0.125",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TContractLineItem line;
             line.ProductId = 201;
             line.ByMass = true;
             auto *w = new TFormContractLine(nullptr, &line, false, false, &t.Opt());
             type(w->sePrice, typed);
             shown = w->sePrice->text().left(5);
             w->actOkExecute();
             delete w;
             return line.UnitPrice;
         }},
        {"pump job, net price (stored row)", "1000,55", "1000.55",
         [customer](MoneyEditors &t, const QString &typed, QString &shown) {
             // OK writes a row here, so the job gets a pump, a customer, a site and both times,
             // not just the price under test.
             TPompWorkItem job;
             job.PumpId = 2;
             job.PumpName = QStringLiteral("Pompa");
             job.CustomerId = customer;
             job.CustomerName = QStringLiteral("Klient");
             job.SiteId = 2;
             job.SiteName = QStringLiteral("Budowa");
             job.ArrivalTime = QDateTime(QDate(2026, 5, 4), QTime(8, 0));
             job.DepartureTime = QDateTime(QDate(2026, 5, 4), QTime(9, 0));
             auto *w = new TFormPompWork(nullptr, &job, &t.Opt());
             type(w->seCenaNetto, typed);
             shown = w->seCenaNetto->text();
             w->btnOk->click();
             delete w;
             // An ID above 0 shows that the row was inserted; the query below uses it to read
             // exactly that row.
             EXPECT_GT(job.Id, 0);
             EXPECT_EQ(job.NetPrice, TDecimal::FromString(QStringLiteral("1000.55")));
             return dbDecimal(t.Scalar(QStringLiteral("select CENA_NETTO from VL_PRACA_POMPY where ID = %1").arg(job.Id)));
         }},
        {"pump job, quantity", "12,5", "12.5",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TPompWorkItem job;
             auto *w = new TFormPompWork(nullptr, &job, &t.Opt());
             type(w->seAmount, typed);
             shown = w->seAmount->text();
             // No OK in this case: the job is blank, and the exact value is taken from the box
             // itself before the window is deleted.
             const TDecimal value = w->seAmount->DecimalValue();
             delete w;
             return value;
         }},
        {"recipe line, share", "12,5", "12.50",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TRecipeLine line;
             line.Id = 5;
             auto *w = new TFormProdLineRecipe(nullptr, &t.Opt(), &line);
             type(w->seAmount, typed);
             shown = w->seAmount->text();
             w->actOkExecute();
             delete w;
             return line.Percent;
         }},
        {"quarterly statement line, mass in Mg", "12,345", "12.345",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             // Unlike the price list's limit, this mass stays in Mg in the record: 12,345 typed is
             // stored as 12.345, not as 12345 kg.
             TWasteQuartetLine line;
             line.ProductId = 7;
             auto *w = new TFormWasteSprQMainLine(nullptr, false, &line, &t.Opt());
             type(w->seMass, typed);
             shown = w->seMass->text();
             w->actOkExecute();
             delete w;
             return line.MassCollected;
         }},
        {"axle type, tolerance in percent (stored row)", "2,5", "2.5",
         [](MoneyEditors &t, const QString &typed, QString &shown) {
             TItemAxleType axle;
             axle.Name = QStringLiteral("Wywrotka");
             axle.AxleCount = 2;
             auto g = std::make_unique<TItemAxleTypeDetail>();
             g->AxleList = QStringLiteral("1,2");
             g->PermittedMass = 18000;
             // The group now belongs to the axle type, and g is empty after the move.
             axle.Groups.push_back(std::move(g));
             auto *w = new TFormAxleType(nullptr, &axle, &t.Opt());
             // Percent is chosen before typing, so the tolerance is the one from the percent box.
             w->RbPercent->setChecked(true);
             type(w->EdtTolerancePercent, typed);
             shown = w->EdtTolerancePercent->text();
             w->OkExecute();
             delete w;
             EXPECT_GT(axle.Id, 0);
             // Shows that the percent was also calculated with correctly: 40000 × 1.025 = 41000,
             // while a lost separator, 25 %, would give 50000.
             EXPECT_EQ(t.Scalar(QStringLiteral("select LIMIT_KG_MAX from OSIE_TYPY where ID = %1").arg(axle.Id)),
                       QStringLiteral("41000.00")); // 40000 + 2.5 %
             return dbDecimal(
                 t.Scalar(QStringLiteral("select TOLERANCJA_PROC from OSIE_TYPY where ID = %1").arg(axle.Id)));
         }},
    };
    for (const TEditorCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString comma = QString::fromLatin1(c.Comma);
        QString point = comma;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        QString shownComma, shownPoint;
        // Covers both runs. An editor that refuses an amount says so in a box, so any text caught
        // here means one of the two spellings was not accepted.
        vyktest::TBoxAnswer boxes;
        const TDecimal a = c.Run(*this, comma, shownComma);
        const TDecimal b = c.Run(*this, point, shownPoint);
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(a, TDecimal::FromString(QString::fromLatin1(c.Exact))) << "typed " << c.Comma;
        // Compared with the first result rather than with the constant, so a wrong expected value
        // fails once and a difference between the two separators stands out by itself.
        EXPECT_EQ(b, a) << "typed with a point";
        EXPECT_EQ(shownComma, shownPoint);
        // Compares up to and including the comma, for example "1234,". This catches a point left
        // in the display and a thousands separator, but not the number of decimals shown.
        EXPECT_TRUE(shownComma.startsWith(comma.left(comma.indexOf(QLatin1Char(',')) + 1)))
            << shownComma.toStdString() << ": the station's separator is shown";
    }
}
