// The edit window of a stored weighing over the sample register: the plate and info
// rules as tables, what each kind shows and lets the operator change, the rounding
// to the scale division, the confirmation, and a save the database refuses.
#include "weighlist/support/WeighListFixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QDateEdit>
#include <QTest>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "support/WindowDriver.h"
#include "weighing/record/WeighingItem.h"
#include "weighlist/frmWeighListEdit.h"

// Works on stored weighings through the real edit window: a test opens one, types into its fields,
// runs AkcOkExecute and then reads the database to see what was written. SetUp switches on the
// date, mass and number edits and selects kilograms, and single tests narrow that before opening.
// Message boxes are answered by a TBoxAnswer, which must exist before OK is executed and which
// collects the texts it saw. The two rule tables use plain TEST, since they call static functions
// and need no register.
class WeighListEditWindow : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
        opt().ElemWgtDateActive = true;
        opt().ElemWgtMassActive = true;
        opt().ElemWgtNbrActive = true;
        opt().ScaleDivisionIdx = 0;
        opt().MassUnitIdx = 0;
    }
    std::unique_ptr<TFormWeightListEdit> open(int id)
    {
        auto w = std::make_unique<TFormWeightListEdit>(nullptr, false, &opt(), id, list.get());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // A child widget counts as visible only when its window is shown. Without this the
        // isVisible checks for hidden fields would pass whatever the window did.
        w->show();
        return w;
    }
    // Reads the saved value from the database, not from the window. The field goes into the
    // statement as plain text, so it has to be a column name.
    double stored(int id, const char *field)
    {
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(QLatin1String(field)).arg(id)).toDouble();
    }
    // A save that went through leaves one such row; a declined or refused one leaves none.
    int logRows() { return scalarInt(QStringLiteral("select count(*) from LOGS where TYP = 4")); }
};

TEST(WeighListEditRules, PlateByScaleKind)
{
    const QString s25(25, QLatin1Char('A')), s26(26, QLatin1Char('A')), s30(30, QLatin1Char('A')),
        s31(31, QLatin1Char('A'));
    // The limits are tried from both sides: kind S takes 25 characters and refuses 26, kind K
    // takes 30 and refuses 31 with a text of its own. Both refuse an empty plate, while P accepts
    // an empty one and one of 31.
    struct
    {
        const char *Kind;
        QString Plate;
        const QString *Expected; // null: accepted
    } cases[] = {
        {"S", s25, nullptr},          {"S", s26, &strtxtCarNbrTooLong}, {"O", s26, &strtxtCarNbrTooLong},
        {"S", QString(), &strtxtNoCarNbr}, {"K", s30, nullptr},     {"K", s31, &strtxtTrainNbrTooLong},
        {"K", QString(), &strtxtNoTrainNbr}, {"P", QString(), nullptr}, {"P", s31, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " " + std::to_string(c.Plate.size()));
        // A null Expected becomes an empty string, which is what CheckCarNumber returns for an
        // accepted plate.
        EXPECT_EQ(TFormWeightListEdit::CheckCarNumber(QLatin1String(c.Kind), c.Plate), c.Expected ? *c.Expected : QString());
    }
}

TEST(WeighListEditRules, InfoTextsAreTrimmedAndCut)
{
    // 602 characters with the two blanks in front. Info 1 keeps 500 of them, info 2 only 250.
    const QString long600 = QStringLiteral("  ") + QString(600, QLatin1Char('x'));
    // 249 letters, a blank and a z make 251 characters. Cutting to 250 leaves the blank at the
    // end, and it has to go too, which gives 249. Trimming only before the cut would return 250.
    const QString cutWithBlank = QString(249, QLatin1Char('y')) + QStringLiteral(" z");
    struct
    {
        int Info;
        QString Text;
        int Length;
    } cases[] = {{1, long600, 500}, {2, long600, 250}, {8, QStringLiteral("  ab  "), 2}, {3, cutWithBlank, 249}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Info);
        EXPECT_EQ(TFormWeightListEdit::TrimInfo(c.Info, c.Text).size(), c.Length);
    }
}

TEST_F(WeighListEditWindow, FirstWeighingShowsNoTareNetOrExitAndKeepsItsDates)
{
    auto w = open(4);
    EXPECT_EQ(w->LblKindOfWeight->text(), strWGT_FIRST_TXT);
    // Tare, net and exit date belong to a second weighing, so they are hidden here and not merely
    // disabled.
    EXPECT_FALSE(w->EdtTara->isVisible());
    EXPECT_FALSE(w->LblNettoValue->isVisible());
    EXPECT_FALSE(w->dtpDateOut->isVisible());
    EXPECT_FALSE(w->dtpDateIn->isEnabled()); // even with the date right
    EXPECT_TRUE(w->EdtBrutto->isEnabled());
    EXPECT_DOUBLE_EQ(w->EdtBrutto->value(), 12000);
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("GD11111"));
}

TEST_F(WeighListEditWindow, WhatTheOperatorMayChangeFollowsRightsAndSettings)
{
    // The booking mark is cleared so that the closed fields below follow from the rights and
    // settings alone.
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 0 where ID = 2"));
    current.Level = 2;
    list->HasRight = rights({{14, 2}});
    struct
    {
        bool TaraBlock;
        // Just the tare field changes between the two cases, opposite to TaraBlock. Gross, number
        // and entry date stay closed in both.
        bool TareOpen;
    } cases[] = {{false, true}, {true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.TaraBlock);
        opt().TaraBlock = c.TaraBlock;
        auto w = open(2);
        EXPECT_EQ(w->LblKindOfWeight->text(), strWGT_SINGLE_TXT);
        EXPECT_FALSE(w->EdtBrutto->isEnabled());
        EXPECT_EQ(w->EdtTara->isEnabled(), c.TareOpen);
        EXPECT_FALSE(w->edtWgtNbr->isEnabled());
        EXPECT_FALSE(w->dtpDateIn->isEnabled());
    }
    // The rights alone are not enough: the station switches each edit on as well.
    list->HasRight = rights({{14, 2}, {14, 6}, {14, 11}, {14, 12}});
    // Only the mass edit is switched off. Date and number keep the setting from SetUp, so the
    // wider rights open those two while the gross stays closed.
    opt().ElemWgtMassActive = false;
    auto w = open(1);
    EXPECT_TRUE(w->dtpDateIn->isEnabled());
    EXPECT_TRUE(w->edtWgtNbr->isEnabled());
    EXPECT_FALSE(w->EdtBrutto->isEnabled());
}

TEST_F(WeighListEditWindow, GrossIsRoundedToTheScaleDivisionOnceThenSaved)
{
    opt().ScaleDivisionIdx = 5; // 20 kg
    auto w = open(1);
    // 12345 / 20 is 617.25, so the nearest division is 617 * 20 = 12340. The first OK puts that in
    // the field, tells the operator and returns false without saving. The second finds a value
    // that already fits and saves it.
    w->EdtBrutto->setValue(12345);
    vyktest::TBoxAnswer answers(QMessageBox::Yes);
    EXPECT_FALSE(w->AkcOkExecute());
    EXPECT_DOUBLE_EQ(w->EdtBrutto->value(), 12340);
    ASSERT_EQ(answers.Texts.size(), 2);
    EXPECT_EQ(answers.Texts[0], QStringLiteral("Czy na pewno chcesz zmodyfikować ważenie nr: 1/2026 ?"));
    EXPECT_EQ(answers.Texts[1], strtxtValCorrectionFirstWgt);
    // The database still has the old gross after the first OK, although the field already shows
    // the rounded one.
    EXPECT_EQ(stored(1, "CIEZAR_WJAZD"), 15000);
    EXPECT_TRUE(w->AkcOkExecute());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(stored(1, "CIEZAR_WJAZD"), 12340);
    // The net must match the rounded gross of 12340. Computed from the typed 12345 it would be off
    // by 5.
    EXPECT_EQ(stored(1, "NETTO"), 1660);
    // Two executions of OK but one log row: the pass that only rounded wrote none.
    EXPECT_EQ(logRows(), 1);
}

// A gross typed in Mg with a comma or with a point is stored as the same exact kilograms.
TEST_F(WeighListEditWindow, AGrossTypedWithACommaOrAPointIsStoredExactly)
{
    opt().MassUnitIdx = 1; // Mg, three decimals
    for (const char *typed : {"12,345", "12.345"}) {
        // Puts the old gross back on each pass. Otherwise the second one would find 12345 from the
        // first and succeed without having saved anything.
        exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 15000 where ID = 1"));
        auto w = open(1);
        ASSERT_NE(qobject_cast<TDecimalSpinBox *>(w->EdtBrutto), nullptr);
        w->EdtBrutto->selectAll();
        // Keys are sent one by one instead of calling setValue, so the separator passes through
        // the box's own input handling.
        QTest::keyClicks(w->EdtBrutto, QString::fromLatin1(typed));
        // Turns the typed text into the value at once, without waiting for Enter or a change of
        // focus.
        w->EdtBrutto->interpretText();
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        EXPECT_TRUE(w->AkcOkExecute()) << typed;
        // 12.345 Mg * 1000 is 12345 kg. The value is compared as text with its two decimals, so
        // even a small conversion error would show.
        EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD from WAZENIA where ID = 1")), QStringLiteral("12345.00"))
            << typed;
    }
}

TEST_F(WeighListEditWindow, NoToTheQuestionChangesNothing)
{
    auto w = open(1);
    w->EdtCarNbr->setText(QStringLiteral("INNY"));
    vyktest::TBoxAnswer answers(QMessageBox::No);
    EXPECT_FALSE(w->AkcOkExecute());
    // The typed plate stays in the field only. After No, the record in memory and the database row
    // both keep the old one.
    EXPECT_EQ(w->GetWeighingItem()->CarNumber, QStringLiteral("WA12345"));
    EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("INNY"));
    EXPECT_EQ(scalar(QStringLiteral("select REJESTRACJA_SAMOCHODU from WAZENIA where ID = 1")), QStringLiteral("WA12345"));
    EXPECT_EQ(logRows(), 0);
}

// A save the database refuses is reported and the window stays open with what was
// typed, instead of closing as if it had been stored.
TEST_F(WeighListEditWindow, ARefusedSaveIsReportedAndTheWindowStaysOpen)
{
    // Kind S is the one whose plate is limited to 25 characters and may not be empty, which the
    // second half of the test needs.
    exec(QStringLiteral("update WAZENIA set RODZAJ_WAGI = 'S' where ID = 1"));
    auto w = open(1);
    w->edtWgtNbr->setText(QStringLiteral("12/2026")); // held by weighing 7
    w->EdtCarNbr->setText(QStringLiteral("NOWY"));
    vyktest::TBoxAnswer answers(QMessageBox::Yes);
    EXPECT_FALSE(w->AkcOkExecute());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(answers.Texts.size(), 2);
    // Texts[0] is the confirmation question. Only the start of the second text is compared,
    // because the reason that follows varies.
    EXPECT_TRUE(answers.Texts[1].startsWith(QStringLiteral("Zmian nie zapisano: "))) << answers.Texts[1].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select REJESTRACJA_SAMOCHODU from WAZENIA where ID = 1")), QStringLiteral("WA12345"));
    EXPECT_EQ(w->edtWgtNbr->text(), QStringLiteral("12/2026"));
    // A road scale's plate is limited to 25 characters as typed, and an empty one is
    // refused before anything is written.
    w->EdtCarNbr->setText(QString(26, QLatin1Char('W')));
    EXPECT_EQ(w->EdtCarNbr->text().size(), 25);
    // The weighing gets its own number back, so the refusal below can only come from the plate.
    w->edtWgtNbr->setText(QStringLiteral("1/2026"));
    // A plate of nothing but blanks counts as empty.
    w->EdtCarNbr->setText(QStringLiteral("  "));
    EXPECT_FALSE(w->AkcOkExecute());
    EXPECT_EQ(answers.Texts.last(), strtxtNoCarNbr);
    EXPECT_EQ(logRows(), 0);
}
