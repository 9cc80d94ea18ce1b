// The classic client handle of a connection: it reaches the connection's own
// attachment (a row written through it is there for the connection), and there is
// none once the connection is closed.
#include <gtest/gtest.h>

#include <ibase.h>

#include "core/support/TempDatabase.h"
#include "core/vykDbNative.h"

TEST(NativeHandle, ReachesTheConnectionsOwnAttachmentWhileConnected)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Empty);
    db.exec(QStringLiteral("create table T (ID integer)"));
    const std::intptr_t native = NativeConnectionHandle(db.connection());
    ASSERT_NE(native, 0);

    isc_db_handle handle = isc_db_handle(native);
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status = {};
    ASSERT_EQ(isc_start_transaction(status, &tr, 1, &handle, 0, nullptr), 0);
    ASSERT_EQ(isc_dsql_execute_immediate(status, &handle, &tr, 0, "insert into T (ID) values (42)", 3, nullptr), 0);
    ASSERT_EQ(isc_commit_transaction(status, &tr), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select ID from T")), QStringLiteral("42"));

    db.connection().Close();
    EXPECT_EQ(NativeConnectionHandle(db.connection()), 0);
}
