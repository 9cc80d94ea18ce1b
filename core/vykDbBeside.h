#pragma once
// Attaching a connection beside the calling thread, for a start that builds its
// windows meanwhile (the station attaches its database while its main window is
// made).
//
// BeginOpen attaches on a thread of its own with the connection's Params of now and
// returns at once. Until FinishOpen takes the attachment nothing of the connection
// is used: Connected() stays false and any operation fails as on a connection that
// is not open. Close() gives the attach up (the thread then detaches what it got),
// so does Open() when the Params changed meanwhile; with the same Params Open()
// waits for it as FinishOpen does. The attachment is made on that thread and used
// by the connection's own thread alone once handed over (under a lock), so no two
// calls on it ever run at once.
#include <QStringList>

class TDbConnection;

void BeginOpen(TDbConnection &Connection);
// The same, and once attached the thread prepares (and frees) these statements, in
// their order, until FinishOpen asks for the attachment: what they name is then read
// by the time the connection's thread prepares them. A statement that fails is
// passed over.
void BeginOpen(TDbConnection &Connection, const QStringList &WarmUp);
// True from BeginOpen until FinishOpen, Open or Close.
bool OpenPending(const TDbConnection &Connection);
// Waits for the attach BeginOpen started and takes its attachment, or raises the
// error Open would have raised (the same message, SQLCODE and SQLSTATE). Without one
// begun it opens as Open does.
void FinishOpen(TDbConnection &Connection);

// Closes the connection as Close() does, except that the detach itself (for the
// last attachment of a local database, the engine's closing of the file) runs on a
// thread of its own: for the program's last close, beside the teardown of its
// windows. JoinDetachesBeside waits for every such detach, at most TimeoutMs
// each; the program's end calls it (an exit handler that runs before the engine's
// own shutdown), and so does every Open and CreateDatabase of a connection.
void CloseBeside(TDbConnection &Connection);
void JoinDetachesBeside(int TimeoutMs = 10000);

// For a program that ends without its exit handlers: from now on the detach beside
// that leaves no attachment of the process open ends the database engine as well
// (its threads stopped, its shared files in the lock folder removed), beside the
// teardown. EndDatabaseEngine ends it at once when that has not happened; the program
// calls it once every detach is joined. The engine takes no attachment after either.
void EndEngineWithLastDetachBeside();
void EndDatabaseEngine();
