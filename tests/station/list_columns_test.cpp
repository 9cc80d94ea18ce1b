// The lists of the assembled station keep the column order and widths the operator
// left: columns moved and widened, the list closed and opened again from the menu,
// the columns stand as they were left and the list's position file holds them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <iterator>

#include "core/vykFieldRoles.h"
#include "core/widgets/FormStorage.h"
#include "shell/frmMainVyk.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "waste/frmKPOSummary.h"
#include "waste/frmWasteSprList.h"
#include "weighlist/frmWeighList.h"

using vyktest::AssembledStation;

namespace {

struct TListCase
{
    const char *Name;
    const char *Action;   // the main window's action that opens the list
    const char *FileName; // its position file
    const char *Section;
    bool Modal;
    std::function<QTableView *(QWidget *)> Grid;
    std::function<QWidget *()> Open; // the list window that stays open (not modal)
};

const TListCase kCases[] = {
    {"WeighingList", "AkcWeighList", "weighinglist.ini", "FormWeighList", false,
     [](QWidget *w) { return static_cast<TFormWeighList *>(w)->DBGrid; },
     [] { return static_cast<QWidget *>(FormWeighList); }},
    {"KpoCardList", "AkcWasteTransferCards", "kpolist.ini", "FormKpoSummary", true,
     [](QWidget *w) {
         auto *s = qobject_cast<TFormKPOSummary *>(w);
         return s ? s->gridKPOList : nullptr;
     },
     nullptr},
    {"StatementList", "AkcWasteSpraw", "electrolist.ini", "FormElectroList", true,
     [](QWidget *w) {
         auto *s = qobject_cast<TFormWasteSprList *>(w);
         return s ? s->gridList : nullptr;
     },
     nullptr},
};

QStringList fieldOrder(QTableView *Grid)
{
    QStringList out;
    QHeaderView *h = Grid->horizontalHeader();
    for (int i = 0; i < h->count(); ++i)
        out << ModelFieldName(Grid->model(), h->logicalIndex(i));
    return out;
}

int widthAt(QTableView *Grid, int Position)
{
    QHeaderView *h = Grid->horizontalHeader();
    return h->sectionSize(h->logicalIndex(Position));
}

// Opens the list from the menu, runs Body on its grid and closes the list; false when
// no list came up.
bool withList(AssembledStation &Station, const TListCase &c, const std::function<void(QTableView *)> &Body)
{
    bool ran = false;
    auto run = [&](QWidget *w) {
        ran = true;
        QTableView *grid = c.Grid(w);
        EXPECT_NE(grid, nullptr);
        if (grid)
            Body(grid);
        w->close();
    };
    if (c.Modal)
        vyktest::OnNextModal<QDialog>([&](QDialog *d) { run(d); });
    Station.Main().ExecuteAction(QString::fromLatin1(c.Action));
    if (!c.Modal) {
        QPointer<QWidget> w = c.Open();
        if (w) {
            run(w);
            delete w.data();
        }
    }
    // The closed list is freed before it is asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ran;
}

class ListColumns : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(ListColumns, StandAsTheOperatorLeftThemWhenTheListOpensAgain)
{
    const TListCase &c = kCases[GetParam()];
    AssembledStation station;
    station.WriteConfig({}, "KPO_En=1\r\n");
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();

    QStringList designed, left;
    ASSERT_TRUE(withList(station, c, [&](QTableView *grid) {
        QHeaderView *h = grid->horizontalHeader();
        ASSERT_GE(h->count(), 3);
        designed = fieldOrder(grid);
        // The third column goes first and gets wider.
        h->moveSection(2, 0);
        h->resizeSection(h->logicalIndex(0), 173);
        left = fieldOrder(grid);
    }));
    ASSERT_NE(left, designed);

    const QString file = TFormStorage::PositionFolder() + QLatin1Char('/') + QLatin1String(c.FileName);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(f.readAll().contains(QByteArray("[") + c.Section + "]"));

    QStringList again;
    int width = 0;
    ASSERT_TRUE(withList(station, c, [&](QTableView *grid) {
        again = fieldOrder(grid);
        width = widthAt(grid, 0);
    }));
    EXPECT_EQ(again, left);
    EXPECT_EQ(width, 173);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListColumns, ::testing::Range(0, int(std::size(kCases))),
                         [](const auto &i) { return std::string(kCases[i.param].Name); });
