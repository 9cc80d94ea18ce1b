-- A stored weighing (completed or single) is changed or removed by the database's own
-- checks for the user this attachment logged in as, whatever client asks, as
-- invoices are (the triggers TR_WAZENIA_USUN_PRAWO and TR_WAZENIA_ZMIANA_PRAWO):
--   removed (deleted, or USUNIETY 0 -> 1): right 14/3; restored (1 -> 0): 14/2
--   its masses changed: 14/11, its dates 14/6, its number 14/12, the rest of what the
--   list's edit changes (customer, products, vehicle, prices, type, scale): 14/2;
--   of an open first weighing, its entry mass (14/11) and time (14/6)
-- and such a change leaves its trace as the list's edit does (an event-log row of
-- category 4 with the old and new value of every changed field in LOGS_ZMIANY).
-- The station's own roads are not corrections: a weighing stored in this transaction
-- (made, or completed by its second weighing) is still being stored, and the
-- procedures that check their own rights and write their own trace (the list's edit,
-- merges and their undoing, pairs, the rest of a divided weighing) let their rows
-- through for as long as they run. Which rows those are is kept in
-- VYK_WAZENIA_ZAPIS, private to the attachment and emptied at every commit, written
-- by those procedures and triggers alone: a client cannot write it. The database's
-- owner (SYSDBA, as a local station connects) is not checked.
--
-- The event log (LOGS, LOGS_ZMIANY) is only ever added to: the station role may read
-- and add rows, not change or remove them (PR_VYK_ROLA_STACJI).

CREATE GLOBAL TEMPORARY TABLE VYK_WAZENIA_ZAPIS (
    ID_WAZENIA  INTEGER NOT NULL,
    RODZAJ      CHAR(1) NOT NULL)
ON COMMIT DELETE ROWS;

CREATE INDEX IX_VYK_WAZENIA_ZAPIS ON VYK_WAZENIA_ZAPIS (ID_WAZENIA);
