-- Fewer index pages per stock operation. Every operation a weighing books is written in
-- the weighing's own transaction, and each index of MAGAZYN_OPERACJE is one more page the
-- commit writes synchronously. An operation keeps two indexes besides its key: its store
-- product by date (lists, levels, a store's operations) and its weighing by date (the
-- weighing's triggers; the operations of no weighing in a period). The links of process
-- operations (their process record and the result they feed) are kept in
-- MAGAZYN_OPERACJE_PROCESY, which only process operations have a row in; the store of an
-- operation is reached through its store products, a period of all operations by reading
-- them in order.

CREATE TABLE MAGAZYN_OPERACJE_PROCESY (
    ID_OPERACJI        INTEGER NOT NULL,
    ID_MAGAZYN_PROCES  INTEGER,
    ID_CHILD           INTEGER,
    CONSTRAINT PK_MAGAZYN_OPERACJE_PROCESY PRIMARY KEY (ID_OPERACJI)
);
CREATE INDEX IX_MAG_OPER_PROC_PROCES ON MAGAZYN_OPERACJE_PROCESY (ID_MAGAZYN_PROCES);
CREATE INDEX IX_MAG_OPER_PROC_CHILD ON MAGAZYN_OPERACJE_PROCESY (ID_CHILD);

INSERT INTO MAGAZYN_OPERACJE_PROCESY (ID_OPERACJI, ID_MAGAZYN_PROCES, ID_CHILD)
SELECT O.ID, O.ID_MAGAZYN_PROCES, O.ID_CHILD FROM MAGAZYN_OPERACJE O
 WHERE O.ID_MAGAZYN_PROCES IS NOT NULL OR O.ID_CHILD IS NOT NULL;

DROP INDEX IX_MAG_OPER_CHILD;
DROP INDEX IX_MAG_OPER_PROCES;
DROP INDEX IX_MAG_OPER_MAGAZYN;
DROP INDEX IX_MAG_OPER_DATA;
DROP INDEX IX_MAG_OPER_WAZENIE;
CREATE INDEX IX_MAG_OPER_WAZENIE_DATA ON MAGAZYN_OPERACJE (ID_WAZENIA, DATA_OPERACJI);
