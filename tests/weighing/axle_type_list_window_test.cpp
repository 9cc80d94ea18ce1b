// The vehicle-class list as a window: its keys move through the list, refresh it and
// toggle the search bar (open with the list), and its size, place and columns come
// back from "axletypes.ini" when it is opened again.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/ModuleCommonDB.h"
#include "core/vykPlatform.h"
#include "core/widgets/FormStorage.h"
#include "support/TestFolders.h"
#include "weighing/axles/frmAxleTypesGrid.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/WeighingFixture.h"

namespace {

QString ReadText(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

class AxleTypeListWindow : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        current.Level = 1;
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        exec(QStringLiteral("update OSIE_TYPY set USUNIETY = 1"));
        for (const char *name : {"Ciągnik", "Przyczepa", "Wywrotka"})
            ids << store(QString::fromUtf8(name));
    }
    void TearDown() override
    {
        common.reset();
        WeighingDbTest::TearDown();
    }
    int store(const QString &name)
    {
        TItemAxleType t;
        t.CountryId = 3;
        t.AxleCount = 2;
        t.Name = name;
        t.LimitKg = 18000;
        auto g = std::make_unique<TItemAxleTypeDetail>();
        g->AxleList = QStringLiteral("1,2");
        g->PermittedMass = 18000;
        t.Groups.push_back(std::move(g));
        return common->SaveAxleType(t);
    }
    vyktest::TempStation station; // the position files go to its folder
    std::unique_ptr<TModuleCommonDB> common;
    QList<int> ids; // in name order
};

TEST_F(AxleTypeListWindow, KeysMoveRefreshAndToggleTheSearch)
{
    TFormAxleTypesGrid w(nullptr, nullptr, &opt());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // The search bar opens with the list.
    EXPECT_TRUE(w.EdtSearch->isVisibleTo(&w));
    EXPECT_TRUE(w.AkcSearch->isChecked());
    struct TKey
    {
        QAction *Action;
        QKeySequence Key;
        int Row; // -1: not a move
    } keys[] = {{w.AkcLast, QKeySequence(Qt::CTRL | Qt::Key_4), 2}, {w.AkcPrior, QKeySequence(Qt::CTRL | Qt::Key_2), 1},
                {w.AkcFirst, QKeySequence(Qt::CTRL | Qt::Key_1), 0}, {w.AkcNext, QKeySequence(Qt::CTRL | Qt::Key_3), 1},
                {w.AkcRefresh, QKeySequence(Qt::CTRL | Qt::Key_R), -1}, {w.AkcClose, QKeySequence(Qt::Key_Escape), -1},
                {w.AkcSearch, QKeySequence(Qt::CTRL | Qt::Key_F), -1}};
    for (const TKey &k : keys) {
        EXPECT_EQ(k.Action->shortcut(), k.Key) << k.Action->objectName().toStdString();
        if (k.Row < 0)
            continue;
        k.Action->trigger();
        EXPECT_EQ(w.CurrentId(), ids[k.Row]) << k.Action->objectName().toStdString();
    }

    // A class stored elsewhere shows after "Odśwież".
    store(QStringLiteral("Zestaw"));
    EXPECT_EQ(w.RowCount(), 3);
    w.AkcRefresh->trigger();
    EXPECT_EQ(w.RowCount(), 4);

    // Searching narrows the list; hiding the bar empties it and the list is whole again.
    w.EdtSearch->setText(QStringLiteral("wyw"));
    ASSERT_TRUE(vyktest::waitUntil([&] { return w.RowCount() == 1; }, 2000));
    w.AkcSearch->trigger();
    EXPECT_FALSE(w.EdtSearch->isVisibleTo(&w));
    EXPECT_FALSE(w.AkcSearch->isChecked());
    EXPECT_TRUE(w.EdtSearch->text().isEmpty());
    ASSERT_TRUE(vyktest::waitUntil([&] { return w.RowCount() == 4; }, 2000));

    w.AkcClose->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(AxleTypeListWindow, SizePlaceAndColumnsComeBack)
{
    {
        TFormAxleTypesGrid w(nullptr, nullptr, &opt());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QHeaderView *h = w.Grid->horizontalHeader();
        h->moveSection(2, 0); // "Ilość osi" first
        h->resizeSection(h->logicalIndex(0), 90);
        w.move(30, 40);
        w.resize(700, 400);
        w.close();
    }
    const QString text = ReadText(JoinPath(TFormStorage::PositionFolder(), QStringLiteral("axletypes.ini")));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("[FormAxleTypesGrid]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NormPos=30,40,730,440"))) << text.toStdString();

    TFormAxleTypesGrid again(nullptr, nullptr, &opt());
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    again.show();
    QHeaderView *h = again.Grid->horizontalHeader();
    EXPECT_EQ(again.Grid->model()->headerData(h->logicalIndex(0), Qt::Horizontal).toString(),
              QStringLiteral("Ilość osi"));
    EXPECT_EQ(h->sectionSize(h->logicalIndex(0)), 90);
    EXPECT_EQ(again.size(), QSize(700, 400));
    EXPECT_EQ(again.pos(), QPoint(30, 40));
}

} // namespace

// The limits are stored with two decimals; the list shows them as kilograms, as the
// editor takes them ("18000", never "18000,00"), whatever the station's mass unit.
TEST_F(AxleTypeListWindow, TheLimitsReadAsKilograms)
{
    for (int unit : {0, 1}) {
        opt().MassUnitIdx = unit;
        TFormAxleTypesGrid w(nullptr, nullptr, &opt());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QAbstractItemModel *m = w.Grid->model();
        ASSERT_GT(m->rowCount(), 0);
        for (int column : {3, 4}) {
            const QModelIndex at = m->index(0, column);
            auto *paint = qobject_cast<QStyledItemDelegate *>(w.Grid->itemDelegateForIndex(at));
            ASSERT_TRUE(paint);
            const QString shown = paint->displayText(m->data(at), QLocale());
            if (column == 3)
                EXPECT_EQ(shown, QStringLiteral("18000")) << "unit " << unit;
            EXPECT_FALSE(shown.endsWith(FormatSettings().DecimalSeparator + QStringLiteral("00"))) << shown.toStdString();
        }
    }
    opt().MassUnitIdx = 0;
}
