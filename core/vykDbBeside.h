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
class TDbConnection;

void BeginOpen(TDbConnection &Connection);
// True from BeginOpen until FinishOpen, Open or Close.
bool OpenPending(const TDbConnection &Connection);
// Waits for the attach BeginOpen started and takes its attachment, or raises the
// error Open would have raised (the same message, SQLCODE and SQLSTATE). Without one
// begun it opens as Open does.
void FinishOpen(TDbConnection &Connection);
