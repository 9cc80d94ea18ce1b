// The packaging data module over a real station database: kinds added, changed and
// found by code or name, a code or name taken by another kind, a kind that weighings
// use refused for deletion (others deleted), a missing kind told to the operator, and
// the container of a weighing.
#include <gtest/gtest.h>

#include "core/vykResources.h"
#include "stock/packaging/modBox.h"
#include "stock/support/StockFixture.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;

namespace {

// Every test starts from empty packaging tables, and the link rows of weighings are cleared before
// the kinds they refer to. The counts and lists a test expects therefore hold only the kinds it
// saved itself.
class BoxModule : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        exec(QStringLiteral("delete from WAZENIA_OPAKOWANIA"));
        exec(QStringLiteral("delete from OPAKOWANIA"));
        box = std::make_unique<TModuleBox>(nullptr, &opt(), &Connection());
    }
    void TearDown() override
    {
        // The module was given the fixture's options and connection by pointer, so it goes before
        // the base class takes them down.
        box.reset();
        StockDbTest::TearDown();
    }
    // Returns the codes in the order the query gives them, so comparing the list checks the
    // sorting too. It leaves the cursor past the last row: a caller that wants a field must search
    // again.
    QStringList found(const QString &text)
    {
        box->Search(text);
        QStringList out;
        for (box->QQuery->First(); !box->QQuery->Eof(); box->QQuery->Next())
            out << box->QQuery->FieldByName(QStringLiteral("KOD")).AsString();
        return out;
    }
    std::unique_ptr<TModuleBox> box;
};

} // namespace

TEST_F(BoxModule, KindsAreAddedChangedAndFoundByCodeOrName)
{
    // Id 0 asks for a new kind, and the result is the id it was given.
    const int pallet = box->SavePackaging(0, QStringLiteral("EUR"), TDecimal::FromString(QStringLiteral("25.5")),
                                          QStringLiteral("Paleta EUR"));
    const int crate = box->SavePackaging(0, QStringLiteral("SKR"), 2, QStringLiteral("Skrzynka"));
    ASSERT_GT(pallet, 0);
    ASSERT_GT(crate, pallet);
    EXPECT_EQ(found(QString()), (QStringList{QStringLiteral("EUR"), QStringLiteral("SKR")}));
    EXPECT_EQ(found(QStringLiteral("paleta")), QStringList{QStringLiteral("EUR")}) << "by name, any letter case";
    EXPECT_EQ(found(QStringLiteral("kr")), QStringList{QStringLiteral("SKR")}) << "by part of the code";

    // Either match is enough: the name "Nowa" is free, but " eur " equals the stored "EUR" once
    // spaces and letter case are ignored.
    EXPECT_TRUE(box->IsCodeOrNameTaken(0, QStringLiteral(" eur "), QStringLiteral("Nowa")));
    EXPECT_TRUE(box->IsCodeOrNameTaken(0, QStringLiteral("X"), QStringLiteral("skrzynka")));
    // Passing the kind's own id leaves its row out of the comparison, so a kind can be saved again
    // unchanged.
    EXPECT_FALSE(box->IsCodeOrNameTaken(pallet, QStringLiteral("EUR"), QStringLiteral("Paleta EUR")))
        << "its own code and name";
    EXPECT_FALSE(box->IsCodeOrNameTaken(0, QStringLiteral("X"), QStringLiteral("Y")));

    // With an existing id the row is changed in place and the same id comes back.
    EXPECT_EQ(box->SavePackaging(crate, QStringLiteral("SKR"), 3, QStringLiteral("Skrzynka duża")), crate);
    TBoxRec r;
    ASSERT_TRUE(box->GetPackaging(crate, r));
    EXPECT_EQ(r.Name, QStringLiteral("Skrzynka duża"));
    EXPECT_EQ(r.Mass, 3_d);
    // A kind needs its name; its code may stay empty.
    EXPECT_GT(box->SavePackaging(0, QString(), 1, QStringLiteral("Bez kodu")), 0) << box->LastError.toStdString();
    EXPECT_EQ(box->SavePackaging(0, QStringLiteral("BN"), 1, QString()), 0) << "a kind needs a name";
    EXPECT_FALSE(box->LastError.isEmpty());
}

TEST_F(BoxModule, AKindThatWeighingsUseIsNotDeleted)
{
    const int used = box->SavePackaging(0, QStringLiteral("EUR"), 25, QStringLiteral("Paleta EUR"));
    const int spare = box->SavePackaging(0, QStringLiteral("SKR"), 2, QStringLiteral("Skrzynka"));
    const int weighing = Weigh(AddProduct(QStringLiteral("PB"), QStringLiteral("Piasek")), 0, 3000, 1000);
    // The use is written by the database procedure directly, so the refusal below rests on stored
    // rows and not on anything the module remembers.
    exec(QStringLiteral("execute procedure PR_OPAK_WAZ_ZAPISZ(%1, %2, 4, 1)").arg(weighing).arg(used));
    EXPECT_EQ(box->DeletePackaging(used), TModuleBox::drRefused);
    EXPECT_EQ(box->DeletePackaging(spare), TModuleBox::drDeleted);
    EXPECT_EQ(found(QString()), QStringList{QStringLiteral("EUR")});
    // The cursor ran off the end in found(), so a new search puts it on the one kind left.
    box->Search(QString());
    EXPECT_FALSE(box->QQuery->FieldByName(QStringLiteral("DATA_WAZENIA")).IsNull())
        << "the last weighing that used it";

    // Must exist before the failing read, because it collects the message the operator would see.
    vyktest::TBoxAnswer boxes;
    TBoxRec r;
    EXPECT_FALSE(box->GetPackaging(spare, r));
    EXPECT_EQ(r.Id, 0);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], strtxtBoxGetError);

    exec(QStringLiteral("execute procedure PR_OPAK_DODAJ_KONTENER(%1, 'KP7', 'Kontener 7')").arg(weighing));
    // The procedure call hands back no id here, so the container is looked up by its code.
    const int container = scalarInt(QStringLiteral("select ID_OPAKOWANIA from OPAKOWANIA where KOD = 'KP7'"));
    exec(QStringLiteral("execute procedure PROC_DODAJ_1_WAZENIE_KONTENER(%1, %2, 1)").arg(weighing).arg(container));
    QString code, name;
    EXPECT_EQ(box->GetWeighingContainer(weighing, code, name), container);
    EXPECT_EQ(code, QStringLiteral("KP7"));
    // No weighing has this id, and 0 stands for no container.
    EXPECT_EQ(box->GetWeighingContainer(weighing + 100, code, name), 0);
}
