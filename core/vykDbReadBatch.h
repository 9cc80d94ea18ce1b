#pragma once
// Read batches of a database connection: while one is open, the read-only
// transactions of the connection share one transaction of the database instead of
// each starting its own (every start writes the database's header page, which with
// forced writes waits for the disk). The shared one is read committed like the rest
// and ends when the last batch has ended and its last reader committed, or when the
// connection closes. Batches nest.
#include <QPointer>

#include "core/vykDb.h"

void BeginReadBatch(TDbConnection *Connection);
void EndReadBatch(TDbConnection *Connection);

// A read batch on the connection for the life of the object (nothing for a null one).
class TDbReadBatch
{
public:
    explicit TDbReadBatch(TDbConnection *Connection);
    ~TDbReadBatch();
    TDbReadBatch(const TDbReadBatch &) = delete;
    TDbReadBatch &operator=(const TDbReadBatch &) = delete;

private:
    QPointer<TDbConnection> m_connection;
};
