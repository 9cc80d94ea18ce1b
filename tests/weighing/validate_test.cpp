// Checks of a weighing record before it is stored.
#include <gtest/gtest.h>

#include "core/vykResources.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/support/WeighingFixture.h"

// Exercises Validate on a record that SetUp makes valid; a test then breaks it and reads the field
// code, the part index and the message. The codes seen here are -1 for valid, 0 for the customer,
// the table's number for a dictionary, 19 plus the field's number for an info field, 30 for the
// split, 50 for the declared mass and -2 for a missing number. Part index -1 means that the fault
// belongs to no single part. Validate also changes the record: it fills empty optional entries
// with the "- - -" entry.
class ValidateTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        opt().CustomerTable->Active = true;
        opt().CustomerTable->Name = QStringLiteral("Kontrahent");
        for (int i = 0; i < 11; ++i) {
            // Three of the eleven tables are in use. The options count from 0 and Tab() from 1, so
            // Tab(2) belongs to DictionaryTables[1].
            opt().DictionaryTables[i]->Active = i < 3;
            opt().DictionaryTables[i]->Name = QStringLiteral("Tab%1").arg(i + 1);
        }
        for (int i = 0; i < 8; ++i) {
            opt().InfoFields[i]->Active = true;
            opt().InfoFields[i]->Name = QStringLiteral("Info%1").arg(i + 1);
        }
        w = std::make_unique<TWeighingItem>(&opt());
        w->Reset(true);
        w->Parts[0]->InitTitlesFromOptions(opt());
        // The ids 5 and 7 are above 1 on purpose, because id 1 is the "- - -" entry and counts as
        // empty.
        w->Parts[0]->CustomerId = 5;
        w->Parts[0]->Tab(1).TabId = 7;
    }
    // This index counts the deleted parts too, unlike the PartIndex that Validate returns.
    TWeighingSingleItem &part(int i) { return *w->Parts[i]; }
    void addPart()
    {
        ASSERT_TRUE(w->AddPartFromLast(false));
    }
    std::unique_ptr<TWeighingItem> w;
};

TEST_F(ValidateTest, ValidRecord)
{
    const TWeighingValidation v = w->Validate(false);
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(v.PartIndex, -1);
    EXPECT_EQ(v.FieldCode, -1);
}

TEST_F(ValidateTest, DeclaredMassFirst)
{
    opt().IsMassDeclNeeded = true;
    // Two faults are present at once, so the code shows which check runs first.
    part(0).CustomerId = 0;
    opt().CustomerTable->Obligatory = true;
    TWeighingValidation v = w->Validate(false);
    EXPECT_EQ(v.FieldCode, 50);
    EXPECT_EQ(v.PartIndex, -1);
    EXPECT_EQ(v.Message, strtxtValidateDeclMass);
    EXPECT_FALSE(v.Message.isEmpty());
    w->DeclaredMass = 20000;
    // With the mass declared, the customer fault that was hidden behind it comes out.
    EXPECT_EQ(w->Validate(false).FieldCode, 0);
}

TEST_F(ValidateTest, CustomerRequiredOrNormalised)
{
    part(0).CustomerId = 0;
    opt().CustomerTable->Obligatory = true;
    TWeighingValidation v = w->Validate(false);
    EXPECT_EQ(v.FieldCode, 0);
    EXPECT_EQ(v.PartIndex, 0);
    EXPECT_TRUE(v.Message.contains(QStringLiteral("Kontrahent")));
    opt().CustomerTable->Obligatory = false;
    EXPECT_TRUE(w->Validate(false).IsValid());
    // The record passes because the empty id 0 was replaced by 1 and the name by the filler.
    EXPECT_EQ(part(0).CustomerId, 1);
    EXPECT_EQ(part(0).CustomerName, QStringLiteral("- - -"));
}

TEST_F(ValidateTest, OneOffCustomerKeepsItsNameOnlyWhenAllowed)
{
    for (bool incident : {true, false}) {
        part(0).CustomerId = 1;
        // The name is set again on each pass because Validate may overwrite it.
        part(0).CustomerName = QStringLiteral("Jan Kowalski");
        opt().ElemCustIncident = incident;
        EXPECT_TRUE(w->Validate(false).IsValid());
        EXPECT_EQ(part(0).CustomerName, incident ? QStringLiteral("Jan Kowalski") : QStringLiteral("- - -"));
    }
}

TEST_F(ValidateTest, DictionaryIdOneCountsAsEmpty)
{
    // The id 1 is a stored value and yet fails the obligatory check, just as 0 would.
    part(0).Tab(2).TabId = 1;
    opt().DictionaryTables[1]->Obligatory = true;
    TWeighingValidation v = w->Validate(false);
    EXPECT_EQ(v.FieldCode, 2);
    EXPECT_TRUE(v.Message.contains(QStringLiteral("Tab2")));
    opt().DictionaryTables[1]->Obligatory = false;
    part(0).Tab(3).TabId = 0;
    EXPECT_TRUE(w->Validate(false).IsValid());
    EXPECT_EQ(part(0).Tab(2).TabId, 1);
    // An empty optional entry in an active table is turned from 0 into 1 and gets the filler text.
    EXPECT_EQ(part(0).Tab(3).TabId, 1);
    EXPECT_EQ(part(0).Tab(3).TabValue, QStringLiteral("- - -"));
    EXPECT_EQ(part(0).Tab(4).TabId, 0); // not in use: untouched
}

TEST_F(ValidateTest, PartIndexCountsActivePartsOnly)
{
    addPart();
    part(0).Id = 10;
    // Part 0 is deleted, so the part at index 1 becomes the first active one and is reported as 0.
    part(0).Deleted = true;
    part(1).Tab(3).TabId = 0;
    opt().DictionaryTables[2]->Obligatory = true;
    TWeighingValidation v = w->Validate(false);
    EXPECT_EQ(v.FieldCode, 3);
    EXPECT_EQ(v.PartIndex, 0);
    part(1).Tab(3).TabId = 9;
    part(1).Number.clear();
    // Passing true brings in the check of the weighing number; the dictionary entry was repaired
    // first because it would have been reported instead.
    v = w->Validate(true);
    EXPECT_EQ(v.FieldCode, -2);
    EXPECT_EQ(v.PartIndex, 0);
    EXPECT_EQ(v.Message, strtxtNoWgtNumber);
}

TEST_F(ValidateTest, InfoFields)
{
    // The length limits are tried on both sides: field 2 takes 250 characters and field 1 takes
    // 500. Blanks pass the numbers-only check but count as empty in an obligatory field, and
    // "12,5" is accepted as a number.
    struct Case
    {
        int info;
        QString value;
        bool obligatory, numbersOnly;
        int code; // -1 valid
    } cases[] = {
        {2, QString(250, QLatin1Char('x')), false, false, -1},
        {2, QString(251, QLatin1Char('x')), false, false, 21},
        {1, QString(500, QLatin1Char('x')), false, false, -1},
        {1, QString(501, QLatin1Char('x')), false, false, 20},
        {3, QStringLiteral("   "), false, true, -1},
        {3, QStringLiteral("12,5"), false, true, -1},
        {3, QStringLiteral("12a"), false, true, 22},
        {8, QStringLiteral("  "), true, false, 27},
        {8, QStringLiteral("x"), true, false, -1},
    };
    for (const Case &c : cases) {
        // SetUp is run again so that each case starts from a fresh, valid record.
        SetUp();
        opt().InfoFields[c.info - 1]->Obligatory = c.obligatory;
        opt().InfoFields[c.info - 1]->NumbersOnly = c.numbersOnly;
        part(0).Info(c.info).InfoValue = c.value;
        const TWeighingValidation v = w->Validate(false);
        EXPECT_EQ(v.FieldCode, c.code) << c.info << " " << c.value.left(5).toStdString();
        if (c.code == 21)
            EXPECT_TRUE(v.Message.contains(QStringLiteral("250")));
    }
}

TEST_F(ValidateTest, SplitValues)
{
    // By mass (split kind 1) one part may stay at zero, but two may not. 5000 + 3000 fits a net of
    // 8000 and is too much for 7999. By percent (split kind 0) the values must add up to 100, so
    // 50 + 40 fails, and a zero is reported with its part.
    struct Case
    {
        int kind, splitKind;
        std::vector<double> values;
        double net;
        int code, partIndex;
        // It is null where the case expects no message.
        QString *message;
    } cases[] = {
        {2, 1, {5000, 0, 0}, 8000, 30, -1, &strtxtValidateDivide2},
        {2, 1, {5000, 0, 3000}, 8000, -1, -1, nullptr},
        {2, 1, {5000, 0, 3000}, 7999, 30, -1, &strtxtValidateDivide4},
        {2, 0, {50, 30, 20}, 8000, -1, -1, nullptr},
        {2, 0, {50, 0}, 8000, 30, 1, &strtxtValidateDivide1},
        {3, 0, {50, 40}, 8000, 30, -1, &strtxtValidateDivide3},
        {1, 0, {0, 0}, 8000, -1, -1, nullptr}, // first weighing: not checked yet
    };
    for (const Case &c : cases) {
        SetUp();
        for (size_t i = 1; i < c.values.size(); ++i)
            addPart();
        for (size_t i = 0; i < c.values.size(); ++i)
            part(int(i)).SplitValue = TDecimal::FromDouble(c.values[i]);
        w->WeighingKind = c.kind;
        w->SplitKind = c.splitKind;
        w->EntryMass = 10000;
        // The same net comes out of either pair of masses. For 8000 the exit mass is 18000 against
        // an entry of 10000, and the tare is 2000 against that entry, so kinds 2 and 3 can share
        // this code.
        w->ExitMass = TDecimal::FromDouble(10000 + c.net);
        w->VehicleTare = TDecimal::FromDouble(10000 - c.net);
        const TWeighingValidation v = w->Validate(false);
        EXPECT_EQ(v.FieldCode, c.code) << c.values.size();
        EXPECT_EQ(v.PartIndex, c.partIndex);
        if (c.message)
            EXPECT_EQ(v.Message, *c.message);
    }
}
