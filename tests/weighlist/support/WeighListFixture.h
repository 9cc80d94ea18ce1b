#pragma once
// The weighing list tests' set-up: the weighing tests' texts, options and temporary
// station database, the list's data module over it, and a small register of sample
// weighings that the query tables are written against.
#include "weighing/support/WeighingFixture.h"
#include "weighlist/modWeighList.h"

#include <QList>

#include <functional>
#include <initializer_list>
#include <utility>

class WeighListDbTest : public WeighingDbTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The ids of the rows of an open list, in list order (reads the list to its end).
    static QList<int> ids(TDbQuery *q);
    // Stores one sample weighing row with the given columns (names and SQL literals).
    static void insertWeighing(int id, const QString &columns, const QString &values);
    // The sample register: rows 1..8 (see the .cpp).
    static void insertSampleRegister();

    // A user's rights as a set of (category, right type).
    static std::function<bool(int, int)> rights(std::initializer_list<std::pair<int, int>> held);

    std::unique_ptr<TModuleWeighList> list;
};
