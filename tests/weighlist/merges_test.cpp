// Merging two single weighings into one two-pass weighing and undoing it, and
// pairing weighings, over the sample register: the data module's operations with
// their refusals and all-or-none links, and the weighing list's merge menu with the
// pictures merged and split and the refusals of "Anuluj połączenie ważeń".
#include "weighlist/support/WeighListFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

#include "core/vykResources.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighlist/frmWeighList.h"

class WeighListMerges : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        exec(QStringLiteral("delete from WAZENIA_POLACZONE"));
        exec(QStringLiteral("delete from WAZENIA_LACZENIE"));
        current.Level = 1;
        // Two single weighings of one vehicle on the vehicle scale.
        const QString cols = QStringLiteral("NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, "
                                            "NR_WAGI, CIEZAR_WJAZD, TARA_SAMOCHODU, NETTO, NETTO_BEZ_ZANIECZYSZCZEN, "
                                            "USUNIETY, TYP_WAGI, ID_FIRMA_LICENCJA, CZY_ZAKSIEGOWANO");
        insertWeighing(20, cols, QStringLiteral("'20/2026', 3, 'WX 20', '2026-03-01 08:00', '2026-03-01 08:00', 1, "
                                                "30000, 11000, 19000, 19000, 0, 1, 1, 0"));
        insertWeighing(21, cols, QStringLiteral("'21/2026', 3, 'WX 20', '2026-03-01 09:00', '2026-03-01 09:00', 2, "
                                                "12000, 11000, 1000, 1000, 0, 1, 1, 0"));
    }
    QString row(int id)
    {
        return scalar(QStringLiteral("select RODZ_WAZENIA || '/' || coalesce(cast(CIEZAR_WYJAZD as integer), '-') || '/' "
                                     "|| cast(NETTO as integer) || '/' || USUNIETY from WAZENIA where ID = %1")
                          .arg(id));
    }
};

TEST_F(WeighListMerges, TwoSingleWeighingsBecomeOneAndComeApartAgain)
{
    int scale = -1;
    const int merged = list->MergeWeighings(nullptr, 20, 21, QStringLiteral("WX 20"), scale);
    ASSERT_EQ(merged, 20) << list->LastError.toStdString();
    EXPECT_EQ(scale, 1);
    // The second pass is the second weighing's gross; the net their difference.
    EXPECT_EQ(row(20), QStringLiteral("2/12000/18000/0"));
    EXPECT_EQ(row(21), QStringLiteral("3/-/1000/1"));
    EXPECT_EQ(scalar(QStringLiteral("select DATA_WYJAZD from WAZENIA where ID = 20")).left(16),
              QStringLiteral("2026-03-01 09:00"));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from LOGS where TYP = 4 and ID_WAZENIA in (20, 21)")), 2);

    ASSERT_TRUE(list->UnlinkWeighing(20)) << list->LastError.toStdString();
    EXPECT_EQ(row(20), QStringLiteral("3/-/19000/0"));
    EXPECT_EQ(row(21), QStringLiteral("3/-/1000/0"));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from LOGS where TYP = 4 and ID_WAZENIA = 20")), 2);
    // Taken apart once only; a two-pass weighing that was never merged cannot be.
    EXPECT_FALSE(list->UnlinkWeighing(20));
    EXPECT_FALSE(list->LastError.isEmpty());
    EXPECT_FALSE(list->UnlinkWeighing(1));
    EXPECT_EQ(row(1), QStringLiteral("2/14000/1000/0"));
}

TEST_F(WeighListMerges, MergesThatAreRefusedChangeNothing)
{
    int scale = 0;
    // Booked (2), deleted (3), of another kind (4 is an open first weighing), itself.
    for (const auto &[a, b] : std::vector<std::pair<int, int>>{{20, 2}, {20, 3}, {20, 4}, {20, 20}}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(list->MergeWeighings(nullptr, a, b, QStringLiteral("WX 20"), scale), 0);
        EXPECT_EQ(row(20), QStringLiteral("3/-/19000/0"));
    }
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_POLACZONE")), 0);
    // A weighing booked after its merge is not taken apart.
    ASSERT_EQ(list->MergeWeighings(nullptr, 20, 21, QStringLiteral("WX 20"), scale), 20);
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 1 where ID = 20"));
    EXPECT_FALSE(list->UnlinkWeighing(20));
    EXPECT_EQ(row(20), QStringLiteral("2/12000/18000/0"));
    // An operator without the right merges nothing.
    current.Level = 2;
    list->HasRight = rights({});
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 0, RODZ_WAZENIA = 3 where ID in (20, 21)"));
    EXPECT_EQ(list->MergeWeighings(nullptr, 20, 21, QStringLiteral("WX 20"), scale), 0);
    EXPECT_EQ(list->LastError, strtxtAccessError01);
}

TEST_F(WeighListMerges, AnOpenFirstWeighingIsClosedOnce)
{
    ASSERT_TRUE(list->FinishFirstWeighing(4)) << list->LastError.toStdString();
    EXPECT_EQ(row(4), QStringLiteral("2/12000/0/0"));
    EXPECT_FALSE(list->FinishFirstWeighing(4));
    EXPECT_EQ(list->LastError, strtxtWgtFirstAlreadyClosed);
    EXPECT_FALSE(list->FinishFirstWeighing(20)); // a single weighing is no open first weighing
}

TEST_F(WeighListMerges, PairsNameEachOtherAndAreStoredAllOrNone)
{
    const auto link = [&](int id) { return scalarInt(QStringLiteral("select coalesce(LACZ_ID_WAZENIA, 0) from WAZENIA where ID = %1").arg(id)); };
    ASSERT_TRUE(list->SaveWeighingLinks(1, {7}, true, false, false)) << list->LastError.toStdString();
    EXPECT_EQ(link(1), 7);
    EXPECT_EQ(link(7), 1);
    EXPECT_TRUE(list->CheckWeighingsLinked({1, 7}, true));
    // A new partner: the old one is let go.
    ASSERT_TRUE(list->SaveWeighingLinks(1, {8}, true, false, false));
    EXPECT_EQ(link(1), 8);
    EXPECT_EQ(link(8), 1);
    EXPECT_EQ(link(7), 0);
    // Several assigned to one, with its data; a failure on the last takes all back.
    EXPECT_FALSE(list->SaveWeighingLinks(7, {20, 21, 999}, false, true, false));
    EXPECT_EQ(link(20), 0);
    EXPECT_EQ(link(21), 0);
    ASSERT_TRUE(list->SaveWeighingLinks(7, {20, 21}, false, true, false));
    EXPECT_EQ(link(20), 7);
    EXPECT_EQ(link(21), 7);
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC1 from WAZENIA where ID = 21")), QStringLiteral("Piasek"));
    // Taken out of their pairs.
    ASSERT_TRUE(list->SaveWeighingLinks(0, {8, 20}, false, true, true));
    EXPECT_EQ(link(8), 0);
    EXPECT_EQ(link(1), 0);
    EXPECT_EQ(link(20), 0);
    EXPECT_EQ(link(21), 7);
    EXPECT_TRUE(list->SaveWeighingLinks(1, {}, true, false, false)); // nothing to store
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_LACZENIE")), 6);
}

namespace {

class WeighListMergeMenu : public WeighListMerges
{
protected:
    void SetUp() override
    {
        WeighListMerges::SetUp();
        opt().MergeIsFinishWgt = true;
        opt().JoinIsFinishWgt = true;
        opt().WeighKindOnList = true; // deleted weighings listed too
        opt().VideoFolder = pictures.path();
        form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->RefreshList(0, false);
    }
    void TearDown() override
    {
        form.reset();
        WeighListMerges::TearDown();
    }
    void stand(int id)
    {
        form->RefreshList(id, false);
        ASSERT_EQ(form->CurrentId(), id);
    }
    void picture(int id, const char *name, const QByteArray &content)
    {
        QDir().mkpath(pictures.filePath(QString::number(id)));
        QFile f(pictures.filePath(QStringLiteral("%1/%2").arg(id).arg(QLatin1String(name))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray pictureOf(int id, const char *name)
    {
        QFile f(pictures.filePath(QStringLiteral("%1/%2").arg(id).arg(QLatin1String(name))));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pictures;
    std::unique_ptr<TFormWeighList> form;
};

} // namespace

TEST_F(WeighListMergeMenu, MergedWithItsPicturesThenSplitAgain)
{
    picture(20, "2.jpg", "first weighing");
    picture(21, "2.jpg", "second weighing");
    EXPECT_FALSE(form->AkcMerge2Wgt->isVisible());
    stand(20);
    form->AkcMerge1Wgt->trigger();
    EXPECT_EQ(form->MergeState().FirstId, 20);
    form->PopMnMergePopup();
    EXPECT_TRUE(form->AkcMerge2Wgt->isVisible());
    EXPECT_EQ(form->AkcMerge2Wgt->text(), QStringLiteral("Połącz jako drugie ważenie : 20/2026"));
    // The same row as its own second: nothing.
    form->AkcMerge2Wgt->trigger();
    EXPECT_EQ(row(20), QStringLiteral("3/-/19000/0"));
    stand(21);
    form->AkcMerge2Wgt->trigger();
    EXPECT_EQ(row(20), QStringLiteral("2/12000/18000/0"));
    EXPECT_EQ(form->MergeState().FirstId, 0);
    EXPECT_EQ(form->CurrentId(), 20);
    // The merged weighing's pictures: its own as the entry, the other's as the exit.
    EXPECT_EQ(pictureOf(20, "1.jpg"), QByteArray("first weighing"));
    EXPECT_EQ(pictureOf(20, "2.jpg"), QByteArray("second weighing"));

    vyktest::TBoxAnswer yes(QMessageBox::Yes);
    form->PopMnMergePopup();
    ASSERT_TRUE(form->AkcMergeCancel->isVisible());
    form->AkcMergeCancel->trigger();
    EXPECT_EQ(yes.Texts, QStringList{strtxtWeighList_009});
    EXPECT_EQ(row(20), QStringLiteral("3/-/19000/0"));
    EXPECT_EQ(row(21), QStringLiteral("3/-/1000/0"));
    // Each weighing has its own pictures again.
    EXPECT_EQ(pictureOf(20, "2.jpg"), QByteArray("first weighing"));
    EXPECT_FALSE(QFile::exists(pictures.filePath(QStringLiteral("20/1.jpg"))));
    EXPECT_EQ(pictureOf(21, "2.jpg"), QByteArray("second weighing"));
}

TEST_F(WeighListMergeMenu, UndoingAMergeIsRefusedWithItsReason)
{
    exec(QStringLiteral("update WAZENIA set ID_WAZENIA_NAD = 12 where ID = 7"));
    exec(QStringLiteral("update WAZENIA set CZY_WYSLANO = 1 where ID = 8"));
    struct Case
    {
        int Id;
        QString Text;
    } cases[] = {
        {3, strtxtDeletedWeight},
        {2, strtxtWeighList_004},
        {7, FormatText(strtxtWeighList_001, {12})},
        {8, strtxtWeighingIsSend},
    };
    form->RefreshList(0, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Id);
        stand(c.Id);
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        const QString before = row(c.Id);
        form->AkcMergeCancelExecute();
        EXPECT_EQ(boxes.Texts, QStringList{c.Text});
        EXPECT_EQ(row(c.Id), before);
    }
}

TEST_F(WeighListMergeMenu, PairingAcceptsTwoPassAndSingleWeighings)
{
    stand(4); // an open first weighing: not offered, nothing said
    form->AkcJoin1Wgt->trigger();
    EXPECT_EQ(form->PairState().FirstId, 0);
    stand(1);
    form->AkcJoin1Wgt->trigger();
    EXPECT_EQ(form->PairState().FirstId, 1);
    form->PopMnMergePopup(); // the second step is offered once a first is chosen
    EXPECT_TRUE(form->AkcJoin2Wgt->isVisible());
    stand(20);
    form->AkcJoin2Wgt->trigger();
    EXPECT_EQ(form->PairState().FirstId, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select LACZ_ID_WAZENIA from WAZENIA where ID = 20")), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select LACZ_ID_WAZENIA from WAZENIA where ID = 1")), 20);
    // A deleted weighing is refused with its text.
    vyktest::TBoxAnswer boxes;
    stand(3);
    form->AkcJoin1Wgt->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{strtxtWeightListWeightingIsDeleted});
}

// "Tranzyt - połącz jako pierwsze/drugie ważenie" hand a single weighing to the transit
// list for its connection; a deleted or booked weighing is refused with its reason and
// a weighing of another kind is ignored.
TEST_F(WeighListMergeMenu, TheTransitListTakesSingleWeighingsOnly)
{
    opt().MergeIsFirstWgt = true;
    form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->RefreshList(0, false);
    struct Case
    {
        int Id;
        QString Text;
    } refused[] = {{1, QString()}, {3, strtxtWeightListWeightingIsDeleted}, {2, strtxtWeighList_004}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.Id);
        stand(c.Id);
        vyktest::TBoxAnswer boxes;
        form->AkcFirstWgt->trigger();
        EXPECT_EQ(boxes.Texts, c.Text.isEmpty() ? QStringList() : QStringList{c.Text});
        EXPECT_TRUE(FormTranzyt.isNull());
    }
    stand(20);
    form->AkcFirstWgt->trigger();
    ASSERT_FALSE(FormTranzyt.isNull());
    EXPECT_TRUE(FormTranzyt->isVisible());
    EXPECT_FALSE(FormTranzyt->isModal());
    stand(21);
    form->AkcSecondWgt->trigger();
    EXPECT_EQ(FormTranzyt->MergeId1, 20);
    EXPECT_EQ(FormTranzyt->LblMerge1->text(), QStringLiteral("20/2026 | WX 20"));
    EXPECT_EQ(FormTranzyt->MergeId2, 21);
    delete FormTranzyt.data();
}
